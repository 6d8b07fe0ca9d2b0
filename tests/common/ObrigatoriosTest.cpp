// A field the Guia marks obligatory that no source fills stops the EFD run with a message naming
// the line and its parents, and leaves no file; a field obligatory only under conditions does not.
#include "Golden.h"
#include "GuiaEfd.h"
#include "TestDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

TEST(CamposObrigatorios, AnEmptyObligatoryFieldStopsTheRun) {
  struct Caso {
    const char* nome;
    const char* sql;  // on the fixture month of an industry (company 601, March 2024)
    QStringList mensagem;  // empty: the file is written
  } casos[] = {
      {"fixture", "", {}},
      // 0150 NUM is obligatory only when there is a number
      {"sem_numero", "UPDATE norva_ven.entidade SET numero = NULL WHERE id_entidade = 96801", {}},
      {"sem_rua", "UPDATE norva_ven.entidade SET endereco = NULL WHERE id_entidade = 96801",
       {"Registro 0150: o campo END é obrigatório e está vazio", "|0150|96801|Máquinas Paraná S.A.|"}},
      {"ajuste_sem_codigo", "UPDATE norva_fis.apuracao_icms_item SET codigo_ajuste = NULL WHERE id_apuracao_icms_item = 96011",
       {"Registro E111: o campo COD_AJ_APUR é obrigatório e está vazio", "|E111||Outros débitos|120|", ", sob |E110|",
        ", sob |E100|01032024|31032024|"}},
  };
  const QString tool = QCoreApplication::applicationDirPath() + "/efd_export";
  ASSERT_TRUE(QFile::exists(tool));
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    testdb::FreshDatabase banco;
    banco.load("efd_blocos/fixture.sql");
    if (*c.sql) banco.exec(QString::fromUtf8(c.sql));
    const QString saida = golden::Artifact("guia_efd_tests/CamposObrigatorios", QStringLiteral("%1.txt").arg(c.nome));
    QFile::remove(saida);
    QProcess p;
    p.start(tool, {QStringLiteral("host=%1 user=postgres dbname=%2").arg(testdb::socketDir(), banco.name()), "018", saida, "601", "9601"});
    ASSERT_TRUE(p.waitForFinished(120000));
    const QString erro = QString::fromUtf8(p.readAllStandardError());
    if (c.mensagem.isEmpty()) {
      EXPECT_EQ(p.exitCode(), 0) << erro.toStdString();
      QFile f(saida);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      const auto regras = guia::PorRegra(guia::Verifica(f.readAll()));
      for (auto it = regras.begin(); it != regras.end(); ++it) EXPECT_FALSE(it.key().startsWith("obrigatorio.")) << it.key().toStdString();
    } else {
      EXPECT_NE(p.exitCode(), 0);
      for (const QString& m : c.mensagem) EXPECT_TRUE(erro.contains(m)) << erro.toStdString();
      EXPECT_FALSE(QFile::exists(saida));
    }
  }
}

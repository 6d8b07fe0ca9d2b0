// The EFD run without widgets: the bytes of the layout's form, and its refusals and errors as an
// outcome with their messages, no dialog and no widget made.
#include "Dialogs.h"
#include "EfdHarness.h"
#include "ExecucaoEfd.h"
#include "U_Datamodule_Library.h"
#include "U_ExportacaoEFD316.h"
#include "U_ExportacaoEFDPrimeiros.h"

#include <QApplication>
#include <QFile>

namespace {
using namespace efdteste;

void grava(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// The lines of each register in a file, as block 9 counts them.
std::map<QString, int> contaLinhas(const QByteArray& bytes) {
  std::map<QString, int> r;
  for (const QStringList& l : linhas(bytes)) ++r[l[0]];
  return r;
}
}  // namespace

class ExecucaoEfdTest : public EfdHarness {
 protected:
  // the fixtures load their month in 2024 (tests/efd_018's January)
  ExecucaoEfdTest() : EfdHarness(QStringLiteral("efd_018"), {}, efdteste::parametrosDoMes(2024, 1)) {}
  void carregaMes(const char* fixture) {
    carrega(QString::fromLatin1(fixture));
    sync();
  }
  // The run without a form: no widget made, no dialog shown.
  efd::ResultadoExecucao executa(const efd::PedidoExecucao& p) {
    const qsizetype widgets = QApplication::allWidgets().size();
    efd::ResultadoExecucao r = efd::ExecutaEfd(p);
    EXPECT_EQ(QApplication::allWidgets().size(), widgets);
    EXPECT_EQ(Dialogs().ShownTexts(), QStringList());
    return r;
  }
  // The file written without a form is the form's, and its counts are the file's lines.
  void comparaComForm(const efd::PedidoExecucao& p, const QByteArray& doForm) {
    ASSERT_GT(doForm.size(), 100);
    Dialogs().Clear();
    const efd::ResultadoExecucao r = executa(p);
    ASSERT_TRUE(r.Gerado()) << r.mensagens.join(" / ").toStdString();
    const QByteArray semForm = lerEfd(p.caminhoArquivo);
    EXPECT_EQ(semForm, doForm);
    EXPECT_EQ(r.contagens, contaLinhas(semForm));
  }
};

// 3.1.6's fixture month, block H asked for, against the form's run.
TEST_F(ExecucaoEfdTest, WritesTheBytesOfTheForm018) {
  carregaMes("efd_018/fixture.sql");
  const QString doForm = artefato("efd018-form.txt");
  auto* f = TForm::Create<TF_ExportacaoEFD316>(nullptr, 501, 9001, 0, QDate(2024, 1, 1), QDate(2024, 1, 31), doForm,
                                               db::Variant::null());
  f->CheckBox2->setChecked(true);
  f->CheckBox2Click(nullptr);
  Dialogs().QueueAnswer(mrNo);  // the inconsistency report, when offered
  f->B_ImprimeClick(nullptr);
  EXPECT_TRUE(f->ArquivoGerado());
  f->Free();
  efd::PedidoExecucao p = efd::PedidoPadrao(DataModule_Library->Database1, "018", 501, 9001, QDate(2024, 1, 1),
                                            QDate(2024, 1, 31), artefato("efd018-sem-form.txt"));
  p.geraBlocoH = true;
  comparaComForm(p, lerEfd(doForm));
}

// 2.0.3's form takes its companies from the memo (key 1) and finds the period's assessment itself;
// the run without it takes the company of the request.
TEST_F(ExecucaoEfdTest, WritesTheBytesOfTheForm004) {
  carregaMes("efd_002_004/fixture.sql");
  const QString doForm = artefato("efd004-form.txt");
  TF_ExportacaoEFD* f = criaExportadorPrimeiros("004");
  f->Prepara(701, QDate(2011, 3, 1), QDate(2011, 3, 31), doForm);
  Dialogs().QueueAnswer(mrNo);
  f->B_ImprimeClick(nullptr);
  EXPECT_TRUE(f->ArquivoGerado());
  f->Free();
  comparaComForm(efd::PedidoPadrao(DataModule_Library->Database1, "004", 701, 0, QDate(2011, 3, 1), QDate(2011, 3, 31),
                                   artefato("efd004-sem-form.txt")),
                 lerEfd(doForm));
}

// A run refused before it starts, or stopped by an error, leaves the file at the path as it was
// and says why in its outcome.
TEST_F(ExecucaoEfdTest, RefusalsAndErrorsAreOutcomes) {
  carregaMes("efd_018/fixture.sql");
  const QString path = artefato("anterior.txt");
  grava(path, "arquivo anterior\r\n");
  const struct {
    const char* caso;
    const char* leiaute;
    int apuracao;
    QDate ini, fim;
    QString caminho;
    efd::Desfecho desfecho;
    const char* mensagem;  // "" for an error's own text
  } casos[] = {
      {"assessment without the fiscal year's accountant", "018", 999999, QDate(2024, 1, 1), QDate(2024, 1, 31), path,
       efd::Desfecho::Recusado,
       "Não existe Configuração do Exercício cadastrada para o Ano relativo ao período selecionado! "},
      // 2.0.0's edition ends with 2010
      {"period of the next edition", "003", 0, QDate(2011, 1, 1), QDate(2011, 1, 31), path, efd::Desfecho::Recusado,
       "Período não permitido nesta versão. Para datas a partir de 01/01/2011 utilizar a nova versão"},
      // 2.0.3's edition is 2011
      {"period of the edition before", "004", 0, QDate(2010, 12, 1), QDate(2010, 12, 31), path, efd::Desfecho::Recusado,
       "Período não permitido nesta versão. Para datas até 31/12/2010 utilizar a versão anterior"},
      {"path in no folder", "018", 9001, QDate(2024, 1, 1), QDate(2024, 1, 31), "/nao-existe/efd018.txt",
       efd::Desfecho::Falhou, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Dialogs().Clear();
    const efd::ResultadoExecucao r =
        executa(efd::PedidoPadrao(DataModule_Library->Database1, c.leiaute, 501, c.apuracao, c.ini, c.fim, c.caminho));
    EXPECT_EQ(r.desfecho, c.desfecho);
    EXPECT_FALSE(r.Gerado());
    ASSERT_EQ(r.mensagens.size(), 1);
    if (*c.mensagem) {
      EXPECT_EQ(r.mensagens[0], QString::fromUtf8(c.mensagem));
      EXPECT_FALSE(r.erro);
    } else {
      EXPECT_FALSE(r.mensagens[0].isEmpty());
      EXPECT_TRUE(r.erro);
    }
    EXPECT_EQ(lerArquivo(path), QByteArray("arquivo anterior\r\n"));
    EXPECT_FALSE(QFile::exists("/nao-existe/efd018.txt"));
  }
}

#pragma once
// The state returns DMA, DIME, PGVAT and DIEF: a fresh database with the small Bahia fixture,
// the library synchronised on it and the exporters reached through the registry as the detail
// screen reaches them.

#include "Dialogs.h"
#include "ExportadoresArquivo.h"
#include "Golden.h"

#include <QDir>
#include "LibraryFixture.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QWidget>

class EstaduaisTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    sync();
    Application().SetOnException(nullptr);
    Dialogs().Clear();
    Application().ClearModalRecord();
    fresh->exec(QString::fromUtf8(golden::ReadBytes(QDir(qEnvironmentVariable("TAVRE_SOURCE"))
                                                        .filePath(QStringLiteral("tests/returns_estaduais/fixture_estaduais.sql")))));
  }
  void TearDown() override {
    Application().ClearModalActions();
    LibraryTest::TearDown();
  }
  exportadores::Pedido pedido(int empresa, const QString& nome, int idApuracao) {
    exportadores::Pedido p;
    p.codigoEmpresa = empresa;
    p.idApuracao = idApuracao;
    p.dataInicial = QDate(2026, 10, 1);
    p.dataFinal = QDate(2026, 10, 31);
    p.caminhoArquivo = QDir(golden::ArtifactDir()).filePath(nome);
    return p;
  }
  // Runs the exporter of a kind for a company and October 2026; returns the file's bytes.
  QByteArray gera(const QString& tipo, int empresa, const QString& nome, int idApuracao) {
    const exportadores::Pedido p = pedido(empresa, nome, idApuracao);
    const exportadores::Exportador* e = exportadores::Busca(tipo);
    EXPECT_NE(e, nullptr) << tipo.toStdString();
    if (!e) return {};
    (*e)(p);
    return golden::ReadBytes(p.caminhoArquivo);
  }
  // Runs an exporter expected to fail over an existing file: the error's text; the old file stays
  // and no success message is shown.
  QString falha(const QString& tipo, int empresa, int idApuracao) {
    const exportadores::Pedido p = pedido(empresa, QStringLiteral("falha.txt"), idApuracao);
    golden::WriteBytes(p.caminhoArquivo, "arquivo anterior\r\n");
    QString erro;
    try {
      (*exportadores::Busca(tipo))(p);
      ADD_FAILURE() << "the run did not fail";
    } catch (const Exception& e) {
      erro = e.Message();
    }
    EXPECT_EQ(golden::ReadBytes(p.caminhoArquivo), QByteArray("arquivo anterior\r\n"));
    EXPECT_FALSE(Dialogs().ShownTexts().contains(QStringLiteral("Processamento Concluído!")));
    return erro;
  }
  // Saves a form's picture as build/screens/<name>.png.
  static void salvaTela(QWidget* form, const char* nome) {
    QDir().mkpath(QStringLiteral(TAVRE_SCREENS_DIR));
    const QString path = QStringLiteral(TAVRE_SCREENS_DIR "/%1.png").arg(QString::fromLatin1(nome));
    EXPECT_TRUE(form->grab().toImage().save(path)) << path.toStdString();
  }
  static QStringList linhas(const QByteArray& bytes) {
    QStringList l = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    return l;
  }
  static int conta(const QStringList& l, const QString& inicio) {
    int n = 0;
    for (const QString& s : l) n += s.startsWith(inicio);
    return n;
  }
};

// The fixture over the demo data, for the checks that read both.
class EstaduaisDemoTest : public EstaduaisTest {
 protected:
  void SetUp() override {
    contents = testdb::Contents::Demo;
    EstaduaisTest::SetUp();
  }
};

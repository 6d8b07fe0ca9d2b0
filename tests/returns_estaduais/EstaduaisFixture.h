#pragma once
// The state returns DMA, DIME, PGVAT and DIEF: the small Bahia fixture (RetornoHarness).

#include "RetornoHarness.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QWidget>

class EstaduaisTest : public RetornoHarness {
 protected:
  EstaduaisTest() : RetornoHarness(QStringLiteral("returns_estaduais/fixture_estaduais.sql")) {}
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

#pragma once
// The returns' tests: a fresh database with the small fixture of the returns, the library
// synchronised on it, a fixed generation clock and the exporters reached through the registry
// as the detail screen reaches them.

#include "Dialogs.h"
#include "ExportadoresArquivo.h"
#include "Gia.h"
#include "Golden.h"

#include <QDir>
#include "LibraryFixture.h"

#include <QFile>

class RetornosTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    sync();
    Application().SetOnException(nullptr);
    Dialogs().Clear();
    Application().ClearModalRecord();
    retornos::RelogioGeracao = [] { return QDateTime(QDate(2026, 11, 10), QTime(9, 30, 15)); };
    if (comFixture)
      fresh->exec(QString::fromUtf8(golden::ReadBytes(
          QDir(qEnvironmentVariable("TAVRE_SOURCE")).filePath(QStringLiteral("tests/returns/fixture_retornos.sql")))));
  }
  void TearDown() override {
    Application().ClearModalActions();
    LibraryTest::TearDown();
  }
  bool comFixture = true;
  // Runs the exporter of a kind for a company and October 2026; returns the file's bytes.
  QByteArray gera(const QString& tipo, int empresa, const QString& nome, int idApuracao = 9001) {
    exportadores::Pedido p;
    p.codigoEmpresa = empresa;
    p.idApuracao = idApuracao;
    p.dataInicial = QDate(2026, 10, 1);
    p.dataFinal = QDate(2026, 10, 31);
    p.caminhoArquivo = QDir(golden::ArtifactDir()).filePath(nome);
    const exportadores::Exportador* e = exportadores::Busca(tipo);
    EXPECT_NE(e, nullptr) << tipo.toStdString();
    if (!e) return {};
    (*e)(p);
    return golden::ReadBytes(p.caminhoArquivo);
  }
  static QStringList linhas(const QByteArray& bytes) {
    QStringList l = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    return l;
  }
};

// The same on the demo data alone.
class RetornosDemoTest : public RetornosTest {
 protected:
  void SetUp() override {
    contents = testdb::Contents::Demo;
    comFixture = false;
    RetornosTest::SetUp();
  }
};

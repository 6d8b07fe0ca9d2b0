#pragma once
// The returns' tests: the small fixture of the returns (RetornoHarness) and a fixed generation
// clock.

#include "Gia.h"
#include "RetornoHarness.h"

#include <QFile>

class RetornosTest : public RetornoHarness {
 protected:
  RetornosTest() : RetornoHarness(QStringLiteral("returns/fixture_retornos.sql")) {}
  void SetUp() override {
    retornos::RelogioGeracao = [] { return QDateTime(QDate(2026, 11, 10), QTime(9, 30, 15)); };
    RetornoHarness::SetUp();
  }
  // Runs the exporter of a kind for a company and October 2026; returns the file's bytes.
  static QByteArray gera(const QString& tipo, int empresa, const QString& nome, int idApuracao = 9001) {
    return RetornoHarness::gera(tipo, empresa, nome, idApuracao);
  }
};

// The same on the demo data alone.
class RetornosDemoTest : public RetornosTest {
 protected:
  RetornosDemoTest() {
    contents = testdb::Contents::Demo;
    fixture_.clear();
  }
};

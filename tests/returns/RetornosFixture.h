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
  // The closed months of the demo group's head office (its main assessments, no partial ones),
  // oldest first: one text a month, the columns given (of "a", the assessment, and of what
  // juncao joins to it) as one text.
  QStringList mesesFechados(const char* colunas, const char* juncao = "") const {
    return fresh
        ->value(QStringLiteral("SELECT string_agg(%1, ';' ORDER BY a.data_inicial) FROM norva_fis.apuracao_icms a %2 "
                               "WHERE a.codigo_empresa = 1 AND a.tipo = 'P' AND a.data_fechamento IS NOT NULL "
                               "AND NOT EXISTS (SELECT 1 FROM norva_fis.relacionamento_apuracao_icms r "
                               "WHERE r.id_apuracao_icms_parcial = a.id_apuracao_icms)")
                    .arg(QLatin1String(colunas), QLatin1String(juncao)))
        .split(QLatin1Char(';'));
  }
  static qint64 centavos(const QString& v) { return qRound64(v.toDouble() * 100); }
};

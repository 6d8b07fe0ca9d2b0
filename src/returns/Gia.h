#pragma once

// The GIA return in its three variants (São Paulo pre-formatted records, Mato Grosso do Sul
// text records, Mato Grosso XML document), for the two exporter forms: the general one and the
// one of layout 0210, which takes the documents of the company group and only the history codes
// marked for the GIA.

#include "ReturnRecords.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

namespace retornos {

class ArquivoRetorno;

// What a GIA run is given: the caller's fields and the texts of the screen's controls.
struct OpcoesGIA {
  int empresa = 0;
  int idApuracao = 0;  // layout 0210
  QDate dataInicial, dataFinal;
  bool layout0210 = false;
  QDateTime geracao;  // generation date and time (the server's clock)
  // Mato Grosso
  QString tipo = QStringLiteral("1 - Normal"), motivo = QStringLiteral("1 - Normal"),
          periodicidade = QStringLiteral("1 - Mensal"), caixaInicio, caixaFinal, funcionariosInicio, funcionariosFinal,
          tipoContabilista = QStringLiteral("1 - para Contabilista"), movimentacaoPeriodo = QStringLiteral("S"),
          movimentacaoExercicio = QStringLiteral("S");
  // Mato Grosso do Sul (substitute return)
  QString tipoSubstituta = QStringLiteral("1 - Normal"), tipoSubstituida = QStringLiteral("1 - Normal"),
          formaEntrSubst = QStringLiteral("1 - Mensal"), justifCodigo, anoSubstituida, mesISubstituida, mesFSubstituida,
          anoMudanca, mesMudanca;
};

// The clock of the generation stamps inside the files (tests fix it).
extern std::function<QDateTime()> RelogioGeracao;

// The three variants; each writes its lines to the file and throws on any failure.
void GeraGiaSP(const OpcoesGIA& o, ArquivoRetorno& arquivo);
void GeraGiaMS(const OpcoesGIA& o, ArquivoRetorno& arquivo);
void GeraGiaMT(const OpcoesGIA& o, ArquivoRetorno& arquivo);

// The record tables, for the width checks of the tests.
struct TabelaRegistro {
  const char* arquivo;  // "GIA-SP", "GIA-MS", "SINTEGRA"
  const char* tipo;     // the record type as it starts the line ("10", "88SME", ...)
  const Record* registro;
};
const std::vector<TabelaRegistro>& TabelasGiaSP(bool layout0210);
const std::vector<TabelaRegistro>& TabelasGiaMS();

}  // namespace retornos

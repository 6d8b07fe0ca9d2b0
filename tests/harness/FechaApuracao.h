#pragma once
// Assessing and closing a month as the assessment screen does, without the screen: the list's
// row of the assessment, the service's run, the payment fields the closing asks for and the
// closing. Shared by the tests and the benchmarks' month.
#include "Query.h"
#include "ServicoApuracao.h"
#include "U_ApuracaoIcmsIPI.h"

#include <QDate>
#include <stdexcept>
#include <utility>
#include <vector>

// Fills the payment fields a closing asks for: own ICMS (revenue code 046-2) on the assessment
// row, and every row of the per-state summaries given with their obligation (revenue code 063-2).
inline void InformaPagamentos(db::TQuery& linha, int obrigacao, const QDate& vencimento,
                              const std::vector<std::pair<db::TQuery*, int>>& resumos, const QDate& vencimentoResumos) {
  linha.FieldByName(QStringLiteral("ID_TABELA_OBRIGACAO_ICMS")).SetAsInteger(obrigacao);
  linha.FieldByName(QStringLiteral("CODIGO_RECEITA_EFD")).SetAsString(QStringLiteral("046-2"));
  linha.FieldByName(QStringLiteral("DATA_VENCIMENTO_RECOLHER")).SetAsDateTime(vencimento.startOfDay());
  for (const auto& [q, obrigacaoResumo] : resumos)
    for (q->First(); !q->Eof(); q->Next()) {
      q->Edit();
      q->FieldByName(QStringLiteral("ID_TABELA_OBRIGACAO_ICMS")).SetAsInteger(obrigacaoResumo);
      q->FieldByName(QStringLiteral("CODIGO_RECEITA_EFD")).SetAsString(QStringLiteral("063-2"));
      q->FieldByName(QStringLiteral("DATA_VENCIMENTO_RECOLHER")).SetAsDateTime(vencimentoResumos.startOfDay());
      q->Post();
    }
}

// Runs "&Apurar" on the company's assessment id and closes it, with the demo's obligations (1 for
// own ICMS, 3 for ST, 4 for DIFAL and FCP) due on the 20th and the 9th of the next month. Raises
// with the refusal or the failure.
inline void ApuraEFecha(int empresa, int id) {
  db::TQuery apuracoes{QStringLiteral("Data_Base")};
  db::TUpdateSQL gravacao;
  PreparaApuracoes(apuracoes, gravacao);
  apuracoes.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(empresa);
  apuracoes.Open();
  if (!apuracoes.Locate(QStringLiteral("ID_APURACAO_ICMS"), db::Variant(id)))
    throw std::runtime_error("no assessment " + std::to_string(id) + " of company " + std::to_string(empresa));
  apuracoes.Edit();
  db::TQuery* linha = &apuracoes;
  ServicoApuracao s(linha);
  if (const auto recusa = s.RecusaApuracao()) throw std::runtime_error(recusa->toStdString());
  s.Apura(QDate());
  const QDate ini = apuracoes.FieldByName(QStringLiteral("DATA_INICIAL")).AsDateTime().date();
  const QDate seguinte = ini.addMonths(1);
  InformaPagamentos(apuracoes, 1, seguinte.addDays(19),
                    {{&s.Q_ResumoIcmsST, 3}, {&s.Q_ResumoDIFAL, 4}, {&s.Q_ResumoFCP, 4}}, seguinte.addDays(8));
  s.Fecha(ini.startOfDay());
}

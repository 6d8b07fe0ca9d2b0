#pragma once
// What the detail screen's widgets (DetalheTela.cpp) share with its handlers
// (U_ApuracaoIcmsIPIDetalhe.cpp): the table of the tax summaries and the colours of the fields.

#include "DetalhesApuracao.h"
#include "U_ApuracaoIcmsIPIDetalhe.h"

#include <QColor>
#include <optional>

namespace detalhe_tela {

using TF = TF_ApuracaoIcmsIPIDetalhe;

// The tax summaries of the tab "Fechamento", one row each: its tab and caption, its panel, grid
// and payment controls with their names, its query and data source, and what its rows hold.
struct ResumoImposto {
  const char* aba;
  const char* titulo;
  QWidget* TF::*tab;
  QWidget* TF::*painel;
  TDBGrid* TF::*grade;
  TDBEdit* TF::*receita;
  TDBDateEdit* TF::*vencimento;
  TDBComboBox* TF::*obrigacao;
  const char* nomes[5];  // panel, grid, revenue code, due date, obligation
  db::TQuery ServicoApuracao::*consulta;
  TQueryDataSource* TF::*fonte;
  const char* imposto;   // the tax of its per-state columns; none: the items of a fund
  const char* tipo;      // the kind of its payment fields (AtivaDesativaCampos); none: shown only
  const char* recolher;  // the column of the amount to pay
  const char* tabela;    // where the payment fields of a per-state row go, by its key
  const char* chave;
  std::optional<ResumoDetalhe> detalhe;  // its "Detalhes" labels
  PassoApuracao passo;                   // the step of the run that reads it again
  bool porParametro;                     // shown when the company's parameters ask for it, not by its rows
  bool frente;                           // comes to the front when it shows and no summary before it does
  bool listaObrigacoes;                  // its obligation list is the table of obligations
};

inline const ResumoImposto kResumos[] = {
    {"tsResumoST",
     "ICMS ST",
     &TF::tsResumoST,
     &TF::pnlResultadoST,
     &TF::dcgICMSST,
     &TF::edtCodigoReceitaSt,
     &TF::ddeDataVencimentoSt,
     &TF::rcbCodigoObrigacaoSt,
     {"pnlResultadoST", "dcgICMSST", "edtCodigoReceitaSt", "ddeDataVencimentoSt", "rcbCodigoObrigacaoSt"},
     &ServicoApuracao::Q_ResumoIcmsST,
     &TF::DS_ResumoIcmsST,
     "ICMS",
     "ST",
     "IMPOSTO_RECOLHER_ICMS",
     "NORVA_FIS.APURACAO_ICMS_ST",
     "ID_APURACAO_ICMS_ST",
     ResumoDetalhe::ST,
     PassoApuracao::IcmsST,
     false,
     true,
     true},
    {"tsResumoDIFAL",
     "DIFAL",
     &TF::tsResumoDIFAL,
     &TF::pnlResultadoDIFAL,
     &TF::DBCtrlGrid1,
     &TF::edtCodigoReceitaDifal,
     &TF::ddeDataVencimentoDifal,
     &TF::cmbCodigoObrigadoDIFAL,
     {"pnlResultadoDIFAL", "DBCtrlGrid1", "edtCodigoReceitaDifal", "ddeDataVencimentoDifal", "cmbCodigoObrigadoDIFAL"},
     &ServicoApuracao::Q_ResumoDIFAL,
     &TF::DS_ResumoDIFAL,
     "DIFAL",
     "DIFAL",
     "IMPOSTO_RECOLHER_DIFAL",
     "NORVA_FIS.APURACAO_DIFAL",
     "ID_APURACAO_DIFAL",
     ResumoDetalhe::DIFAL,
     PassoApuracao::DIFAL,
     false,
     true,
     true},
    {"tsResumoFCP",
     "FCP",
     &TF::tsResumoFCP,
     &TF::pnlResultadoFCP,
     &TF::grdFCP,
     &TF::edtCodigoReceitaFcp,
     &TF::ddeDataVencimentoFcp,
     &TF::cmbCodigoObrigadoFCP,
     {"pnlResultadoFCP", "grdFCP", "edtCodigoReceitaFcp", "ddeDataVencimentoFcp", "cmbCodigoObrigadoFCP"},
     &ServicoApuracao::Q_ResumoFCP,
     &TF::DS_ResumoFCP,
     "DIFAL",
     "FCP",
     "IMPOSTO_RECOLHER_DIFAL",
     "NORVA_FIS.APURACAO_DIFAL",
     "ID_APURACAO_DIFAL",
     ResumoDetalhe::FCP,
     PassoApuracao::DIFAL,
     false,
     false,
     true},
    {"tsResumoFundersul",
     "FUNDERSUL",
     &TF::tsResumoFundersul,
     &TF::pnlResultadoFundersul,
     &TF::DBCtrlGrid2,
     &TF::edtCodigoReceitaFundersul,
     &TF::DBDateEdit1,
     &TF::cmbCodigoObrigacaoFundersul,
     {"pnlResultadoFundersul", "DBCtrlGrid2", "edtCodigoReceitaFundersul", "DBDateEdit1",
      "cmbCodigoObrigacaoFundersul"},
     &ServicoApuracao::Q_ResumoFundersul,
     &TF::DS_ResumoFundersul,
     nullptr,
     "FUNDERSUL",
     "VALOR",
     nullptr,
     nullptr,
     std::nullopt,
     PassoApuracao::Fundersul,
     false,
     false,
     true},
    {"tsResumoFundeinfra",
     "FUNDEINFRA",
     &TF::tsResumoFundeinfra,
     &TF::pnlResultadoFundeinfra,
     &TF::grdFundeinfra,
     &TF::edtCodigoReceitaFundeinfra,
     &TF::ddeDataVencimentoFundeinfra,
     &TF::cmbCodigoObrigacaoFundeinfra,
     {"pnlResultadoFundeinfra", "grdFundeinfra", "edtCodigoReceitaFundeinfra", "ddeDataVencimentoFundeinfra",
      "cmbCodigoObrigacaoFundeinfra"},
     &ServicoApuracao::Q_ResumoFundeinfra,
     &TF::DS_ResumoFundeinfra,
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     std::nullopt,
     PassoApuracao::Fundeinfra,
     true,
     true,
     false},
};

inline const ResumoImposto& ResumoDe(ResumoDetalhe detalhe) {
  for (const ResumoImposto& r : kResumos)
    if (r.detalhe == detalhe) return r;
  throw Exception(QStringLiteral("Resumo sem detalhes."));
}

inline const QColor kJanela(Qt::white);
inline const QColor kBarraRolagem(0xc8, 0xc8, 0xc8);  // the system's scroll-bar grey

inline bool Editando(const db::TQuery& q) {
  return q.State() == db::TDataSetState::dsEdit || q.State() == db::TDataSetState::dsInsert;
}

inline void Cor(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, c);
  w->setPalette(p);
}

inline void SomenteLeitura(TDBEdit* e, bool somenteLeitura) {
  e->setReadOnly(somenteLeitura);
  Cor(e, somenteLeitura ? kBarraRolagem : kJanela);
}

}  // namespace detalhe_tela

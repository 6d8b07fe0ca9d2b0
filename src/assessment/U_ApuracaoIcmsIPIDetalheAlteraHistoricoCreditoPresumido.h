#pragma once
// Changes the presumed/granted credit columns of the selected invoice items at once.

#include "Form.h"
#include "Query.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <functional>

class TNumEdit;

class TF_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito : public TForm {
  Q_OBJECT
 public:
  explicit TF_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito(QWidget* owner);

  QString V_TipoNota;                // "E" or "S"
  std::function<void()> OnAplicado;  // after the procedure, before the dialog closes
  QCheckBox *ckbCodAjusteDocFiscal, *ckbCodAjusteApuracaoICMS, *ckbHistorico, *ckbAliquota, *ckbAtualizaBaseValor;
  QLineEdit *Edt_CodAjusteDocFiscal, *Edt_CodAjusteApuracaoICMS;
  TNumEdit *Edt_Historico, *Edt_Aliquota;
  TSpeedButton* Spb_Historico;
  QLabel* lblDescricaoHistorico;
  TButton *B_Grava, *B_Sair;

  void FormCreate(QObject* Sender);
  void FormShow(QObject* Sender);
  void FormClose(QObject* Sender, TCloseAction& Action);
  void B_GravaClick(QObject* Sender);
  void ckbCodAjusteDocFiscalClick(QObject* Sender);
  void ckbCodAjusteApuracaoICMSClick(QObject* Sender);
  void ckbHistoricoClick(QObject* Sender);
  void ckbAliquotaClick(QObject* Sender);
  void Edt_HistoricoExit(QObject* Sender);
  void Spb_HistoricoClick(QObject* Sender);

 private:
  void AplicaAlteracoes(const QString& tipo);
};

extern TF_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito*
    F_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito;

// Puts the ids of the selected rows (SELECIONADO 1) of an invoice-item query under key 99 of
// the session's scratch list; false when none is selected.
bool GravaSelecaoCreditoPresumido(db::TQuery& itens);

// The grid button: refuses an empty selection, then shows the dialog for "E" or "S";
// aposAplicar runs once the procedure has changed the items.
void AlteraCreditoPresumidoSelecionados(db::TQuery& itens, const QString& tipo,
                                        const std::function<void()>& aposAplicar = {});

// The lookup list of the ICMS history codes (the debit codes alone when soDebitos).
QString SqlHistoricosIcms(bool soDebitos);

#pragma once
// One Anexo III row of the DIEF: a tax due in the reference month with its revenue code, value,
// refund and total, edited on the DIEF form's dataset.

#include "C_DetailGrid5.h"

class TDBEdit;
class QLabel;
class QPushButton;

class TF_ExportarDIEFDetImpostosDevidos : public TF_DetailGrid5 {
  Q_OBJECT
 public:
  explicit TF_ExportarDIEFDetImpostosDevidos(QWidget* owner);
  ~TF_ExportarDIEFDetImpostosDevidos() override;

  QLabel *cxdbReferencia, *dbtReceita, *cxDBLabel1;
  TDBEdit *dbeReceita, *dbeValor, *dbeRessarcimento;
  QPushButton* btnBuscaReceita;

  void btnBuscaReceitaClick(QObject* Sender);
  void dbeReceitaExit(QObject* Sender);
  void dbeValorExit(QObject* Sender) { CalculaTotal(); }
  void dbeRessarcimentoExit(QObject* Sender) { CalculaTotal(); }
  void B_GravaClick(QObject* Sender) override;
  void FormShow(QObject* Sender) override;

 private:
  void CalculaTotal();
  void ValidaReceita();
  void mostra();
};

extern TF_ExportarDIEFDetImpostosDevidos* F_ExportarDIEFDetImpostosDevidos;

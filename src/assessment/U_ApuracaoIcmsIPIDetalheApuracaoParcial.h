#pragma once
// One partial assessment: its period, its own ICMS/IPI result, its run, books and drill-downs.

#include "C_DetailGrid5.h"
#include "DataControls.h"

#include <QLabel>
#include <QMap>

class TF_ApuracaoIcmsIPIDetalhe;

class TF_ApuracaoIcmsIPIDetalheApuracaoParcial : public TF_DetailGrid5 {
  Q_OBJECT
 public:
  TF_ApuracaoIcmsIPIDetalheApuracaoParcial(QWidget* owner, TF_ApuracaoIcmsIPIDetalhe* detalhe);

  ~TF_ApuracaoIcmsIPIDetalheApuracaoParcial() override;

  TF_ApuracaoIcmsIPIDetalhe* Detalhe;
  QLabel *lblApuracaoPrincipal, *lblApuracaoParcial, *lblUltimaApuracao;
  TDBDateEdit *dtpDataInicial, *dtpDataFinal;
  TButton *btnApurar, *btnImprimirApuracao;
  QMap<QString, QLabel*> Valores;  // QryResumo column -> value shown
  db::TQuery QryResumo{QStringLiteral("Data_Base")};

  void FormShow(QObject* Sender) override;
  void btnApurarClick(QObject* Sender);
  void btnImprimirApuracaoClick(QObject* Sender);
  void AbreResumo();

 private:
  db::TField& Parcial(const char* campo) const;
};

extern TF_ApuracaoIcmsIPIDetalheApuracaoParcial* F_ApuracaoIcmsIPIDetalheApuracaoParcial;

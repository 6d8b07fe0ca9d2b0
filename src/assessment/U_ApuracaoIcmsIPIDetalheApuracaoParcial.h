#pragma once
// One partial assessment: its period, its own ICMS/IPI, ICMS ST and DIFAL results with their
// payment fields, its run, books and drill-downs.

#include "C_DetailGrid5.h"
#include "DBGrid.h"
#include "DataControls.h"
#include "QueryDataSource.h"

#include <QLabel>
#include <QMap>
#include <QTabWidget>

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
  QWidget* Panel12;
  QMap<QString, QLabel*> Valores;  // QryResumo column -> value shown
  TDBEdit* dbeCodigoReceita;
  TDBDateEdit* ddeDataVencimentoIcms;
  TDBLookupComboBox* rcbCodigoObrigacaoIcms;
  QTabWidget* cxPageControl1;
  QWidget *tbsICMSST, *tbsDIFAL, *Panel23, *Panel179;
  TDBGrid *dcgICMSST, *dcgDIFAL;
  TDBComboBox *rcbCodigoObrigacaoSt, *cmbCodigoObrigadoDIFAL;
  TDBEdit *dbeCodigoReceitaSt, *edtCodigoReceitaDIFAL;
  TDBDateEdit *ddeDataVencimentoST, *edtDataVencimentoDIFAL;
  QMap<QString, QLabel*> RotulosDetalhe;
  db::TQuery QryResumo{QStringLiteral("Data_Base")}, Q_ResumoIcmsST{QStringLiteral("Data_Base")},
      Q_ResumoDIFAL{QStringLiteral("Data_Base")}, Q_TabelaObrigacaoIcms{QStringLiteral("Data_Base")};
  TQueryDataSource *dsResumo, *DS_ResumoIcmsST, *DS_ResumoDIFAL, *ds_TabelaObrigacaoIcms;

  void FormShow(QObject* Sender) override;
  void btnApurarClick(QObject* Sender);
  void btnImprimirApuracaoClick(QObject* Sender);
  void AtivaDesativaCampos(const QString& Tipo, bool ativa);
  void GravaAtualizaApuracaoIcmsST();
  void GravaAtualizaApuracaoDIFAL();
  void AbreResumo();
  // The partial's totals from its summary (the eleven pairs the post rules copy).
  void CopiaTotais();

 private:
  db::TField& Parcial(const char* campo) const;
  void GravaAtualizaApuracaoIPI(int idCodigoApuracao, const QDateTime& dataApuracao);
  void GerarApuracaoIcmsST(int idCodigoApuracao);
  void GerarApuracaoDIFAL(int idCodigoApuracao);
  void CarregaResumos();
  void AtualizaListTabelaObrigacao(TDBComboBox* comBo);
  void GravaParcialEEdita();
};

extern TF_ApuracaoIcmsIPIDetalheApuracaoParcial* F_ApuracaoIcmsIPIDetalheApuracaoParcial;

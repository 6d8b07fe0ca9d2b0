#pragma once
// Edits one adjustment item and, for ICMS items, its refund rows.

#include "C_DetailGrid5.h"
#include "DataControls.h"
#include "QueryDataSource.h"

#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

class TDBGrid;
class TF_ApuracaoICMSCadHistorico;

// The refund table of a history sub-item times 100 (218 for 2.18): "Q25" to "Q28", empty for none.
QString TabelaRessarcimento(int codSubItem);

class TF_ApuracaoICMSInserirCadHistorico : public TF_DetailGrid5 {
  Q_OBJECT
 public:
  TF_ApuracaoICMSInserirCadHistorico(QWidget* owner, const QString& Tipo, const QString& Detalhe, int CodigoEmpresa,
                                     int IdApuracao);

  TF_ApuracaoICMSCadHistorico* Lista = nullptr;
  // Entering the value or the adjustment code: the list's "Valor" shows plain "0.00;-0.00".
  void edt_ValorEnter(QObject* Sender);

  TDBEdit* edt_Codigo;
  TSpeedButton* b_Historico;
  QLineEdit* edtDescricao;
  QLabel *lblCodigoAjuste, *lblSubItem, *txtSubItem;
  TDBMemo* edtObservacao;
  TDBEdit* edt_Valor;
  TDBEdit* edt_CodigoAjuste;
  QTabWidget* PageControl1;
  QWidget* tsRessarcimento;
  TDBGrid* grdRessarcimento;
  TDBEdit *edtIE, *edtNotaFiscal, *edtDataInicial, *edtDataFinal, *edtCodigoAutorizacao, *edtValorRessarcimento;
  TSpeedButton *B_Adiciona, *B_Exclui, *B_GravaRessarcimento;

  // "Informações Adicionais" and "Documentos"
  QWidget *tsInfoAdicional, *tsDocumentos;
  TDBGrid *CXG_InfoAdicional, *cxGridDocumentos;
  TSpeedButton *B_AddInfo, *B_AlteraInfo, *B_ExcluiInfo, *B_AddDoc, *B_AlteraDoc, *B_RemoveDoc;
  db::TQuery Q_Adicional{QStringLiteral("Data_Base")}, Q_Documentos{QStringLiteral("Data_Base")};
  db::TUpdateSQL UPD_Adicional, UPD_Documentos;
  TQueryDataSource *DS_Adicional, *DS_Documentos;

  db::TQuery Q_Historico{QStringLiteral("Data_Base")};
  db::TQuery Q_Ressarcimento{QStringLiteral("Data_Base")};
  db::TUpdateSQL UPD_Ressarcimento;
  TQueryDataSource* DS_Ressarcimento;

  QString vDetalhe, vTipo, vTipoApuracao, SQLConsulta, SQLHistorico;
  int vEstorno = 0;
  int vCodigoEmpresa = 0, vIdApuracao = 0;
  QString Tipo_Tabela;
  int CodSubItem = 0;

  void FormShow(QObject* Sender) override;
  void edt_CodigoExit(QObject* Sender);
  void b_HistoricoClick(QObject* Sender);
  void Q_RessarcimentoAfterOpen(db::TQuery& DataSet);
  void Q_RessarcimentoAfterInsert(db::TQuery& DataSet);
  void Q_RessarcimentoBeforePost(db::TQuery& DataSet);
  void B_AdicionaClick(QObject* Sender);
  void B_ExcluiClick(QObject* Sender);
  void B_GravaRessarcimentoClick(QObject* Sender);
  bool ItemNaoFundersul(const db::Variant& idItem);
  void B_AddInfoClick(QObject* Sender);
  void B_AlteraInfoClick(QObject* Sender);
  void B_ExcluiInfoClick(QObject* Sender);
  void B_AddDocClick(QObject* Sender);
  void B_AlteraDocClick(QObject* Sender);
  void B_RemoveDocClick(QObject* Sender);
  void Q_AdicionalAfterInsert(db::TQuery& DataSet);
  void Q_DocumentosAfterInsert(db::TQuery& DataSet);
  void Q_DocumentosBeforeOpen(db::TQuery& DataSet);
  void Q_DocumentosBeforePost(db::TQuery& DataSet);

  // The item being inserted or edited is stored (and edited again) before a child row.
  void GravaItemAntesDosFilhos();
  double ValorItem() const;

 private:
  bool Icms() const;
  void CriaAbasApoio();
  db::Variant ItemAtual() const;
  void AbreRessarcimento();
  void MostraColunasRessarcimento(const QString& tabela);
  void HabilitaEdicoesRessarcimento(const QList<QWidget*>& ativas);
};

extern TF_ApuracaoICMSInserirCadHistorico* F_ApuracaoICMSInserirCadHistorico;

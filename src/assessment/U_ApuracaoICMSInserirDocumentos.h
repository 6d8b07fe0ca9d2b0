#pragma once
// One supporting document of an adjustment item, with the materials the adjustment falls on.

#include "C_DetailGrid5.h"
#include "DataControls.h"
#include "QueryDataSource.h"

#include <QLabel>

class TDBGrid;
class TF_ApuracaoICMSInserirCadHistorico;

class TF_ApuracaoICMSInserirDocumentos : public TF_DetailGrid5 {
  Q_OBJECT
 public:
  explicit TF_ApuracaoICMSInserirDocumentos(QWidget* owner);

  TF_ApuracaoICMSInserirCadHistorico* Editor = nullptr;
  TDBRadioGroup* DBRDG_Tipo;
  QLabel* lblEmitente;
  TDBEdit *DBEEmitente, *DBERazaoSocial, *DBEModelo, *DBEModeloDescricao, *DBENumeroDocumento, *DBESerie, *DBESubSerie,
      *DBEEmissao, *DBEChaveAcesso;
  TSpeedButton *B_Emitente, *B_Modelo, *B_Add, *B_Remove;
  TDBGrid* CXG_Itens;
  db::TQuery Q_Itens{QStringLiteral("Data_Base")};
  db::TUpdateSQL UPD_Itens;
  TQueryDataSource* DS_Itens;

  void FormShow(QObject* Sender) override;
  void DBRDG_TipoClick(QObject* Sender);
  void B_EmitenteClick(QObject* Sender);
  void DBEEmitenteExit(QObject* Sender);
  void B_ModeloClick(QObject* Sender);
  void DBEModeloExit(QObject* Sender);
  void Q_ItensBeforeOpen(db::TQuery& DataSet);
  void B_AddClick(QObject* Sender);
  void B_RemoveClick(QObject* Sender);
  // A typed material code, and a typed adjustment value, of the current item row.
  void CXG_ItensDBTableView1Column1PropertiesValidate(const db::Variant& codigo);
  void CXG_ItensDBTableView1Column3PropertiesValidate(const db::Variant& valor);
  void B_GravaClick(QObject* Sender) override;
  void B_SairClick(QObject* Sender) override;

  // Adds a material chosen in the lookup (the document is stored first).
  void AdicionaMaterial(const db::Variant& codigo);
  double SomaItens();

 private:
  void HabilitaChaveAcesso(const db::Variant& modelo);
  void ValidaValoresItens();
  void GravaItens();
  void AbreItens();
  void GravaDocumento();
};

extern TF_ApuracaoICMSInserirDocumentos* F_ApuracaoICMSInserirDocumentos;

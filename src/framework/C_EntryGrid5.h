#pragma once
// List form base of the data-entry screens: owns the screen's main query, shows it under a
// tool bar, filters, re-sorts and prints it, and opens the record-edit form.

#include "C_DetailGrid5.h"
#include "Form.h"
#include "Query.h"
#include "QueryDataSource.h"
#include "Translations.h"

#include <QMenu>
#include <QPointer>

class QHBoxLayout;
class QVBoxLayout;
class TDBGrid;
class TF_EntryGrid5;

class TF_FiltroGlobal2;

class TF_EntryGrid5 : public TForm {
  Q_OBJECT
 public:
  explicit TF_EntryGrid5(QWidget* owner);
  ~TF_EntryGrid5() override;

  QWidget* ToolBar;
  QHBoxLayout* ToolBarLayout;
  TSpeedButton* B_Novo;
  TSpeedButton* B_Altera;
  TSpeedButton* B_Exclui;
  TSpeedButton* B_Localiza;
  TSpeedButton* B_Pesquisa_Principal;
  TSpeedButton* B_Filtro;
  TSpeedButton* B_Print;
  TSpeedButton* B_Sair;
  QWidget* Client;  // descendants place their controls here
  QVBoxLayout* ClientLayout;
  QMenu* PopupMenu1;
  TMenuItem *Novo1, *Altera1, *Exclui1, *N1, *Filtro1, *Imprime1, *N2, *Sair1;

  db::TQuery MainTable{QStringLiteral("Data_Base")};
  db::TUpdateSQL UPD_MainTable;
  TQueryDataSource* DS_MainTable;
  db::TQuery Q_Criterio_Filtro2{QStringLiteral("Data_base")};
  db::TUpdateSQL Upd_Criterio;
  FormTranslations* siLang_F_EntryGrid5;

  // the grid B_PrintClick prints: the first one set
  TDBGrid* Grid = nullptr;
  TDBGrid* cxGridTV = nullptr;
  TDBGrid* cxGridBandTV = nullptr;
  QString Log_Norva;

  bool NO_Insert() const { return NO_Insert_; }
  bool NO_Update() const { return NO_Update_; }
  bool NO_Delete() const { return NO_Delete_; }

  void Ativa_Desativa_Botoes();
  void CliqueTitulo(TDBGrid* grid, int column);
  // Header click of a grid: descending when the column is sorted ascending, else ascending.
  void CliqueTituloCxGrid(TDBGrid* grid, int column);
  static void CopiaCriterios(db::TQuery& Target, db::TQuery& Source);

  virtual void FormCreate(QObject* Sender);
  virtual void FormShow(QObject* Sender);
  virtual void FormClose(QObject* Sender, TCloseAction& Action);
  virtual void FormDestroy(QObject* Sender);
  virtual void FormKeyPress(QObject* Sender, QChar& Key);
  virtual void B_NovoClick(QObject* Sender) {}
  virtual void B_AlteraClick(QObject* Sender) {}
  virtual void B_ExcluiClick(QObject* Sender) {}
  virtual void B_LocalizaClick(QObject* Sender);
  virtual void B_FiltroClick(QObject* Sender);
  virtual void B_PrintClick(QObject* Sender);
  virtual void B_SairClick(QObject* Sender);
  virtual void MainTableAfterOpen(db::TQuery& DataSet);
  virtual void MainTableAfterPost(db::TQuery& DataSet);
  virtual void MainTableAfterDelete(db::TQuery& DataSet);

 protected:
  // Refuses, with the base form's message, an operation the user has no right to.
  void ExigeDireito(bool negado);

 private:
  QPointer<TF_FiltroGlobal2> F_FiltroGlobal2;  // while the criteria dialog is open
  bool NO_Insert_ = false, NO_Update_ = false, NO_Delete_ = false;
};

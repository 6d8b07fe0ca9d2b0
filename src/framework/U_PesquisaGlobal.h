#pragma once
// The first lookup dialog: the caller sets the query's SQL text, whose condition uses the
// parameter WordSearch, and the dialog binds it from the search text.

#include "DBGrid.h"
#include "Form.h"
#include "Query.h"
#include "QueryDataSource.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolBar>

class TF_PesquisaGlobal : public TForm {
  Q_OBJECT
 public:
  explicit TF_PesquisaGlobal(QWidget* owner = nullptr);

  QToolBar* ToolBar1;
  TSpeedButton* B_OK;
  TSpeedButton* B_Cancela;
  TSpeedButton* B_Pesquisa;
  QFrame* Panel1;
  QLabel* Label1;
  QRadioButton* RadioConteudo;
  QRadioButton* RadioIniciado;
  QRadioButton* RadioFinalizado;
  QLineEdit* Edit1;
  TDBGrid* DBGrid1;
  db::TQuery Query{QStringLiteral("Data_Base")};
  TQueryDataSource* DataSource1;
  QMenu* PopupMenu1;
  TMenuItem* Pesquisar1;
  TMenuItem* OK1;
  TMenuItem* Cancela1;
  QMenu* PopupMenu2;
  TMenuItem* Pesquisar2;

  int ResultField = 1;
  bool WordSearch = true;

  // Shows the dialog; on OK the value of column ResultField (from 1) of the chosen row, whose
  // columns GetResults then gives; Null when cancelled.
  db::Variant Open();
  db::Variant GetResults(int coluna) const;

  void FormShow(QObject* Sender);
  void B_OKClick(QObject* Sender);
  void B_CancelaClick(QObject* Sender);
  void B_PesquisaClick(QObject* Sender);
  void DBGrid1DblClick(QObject* Sender);
  // Title click: toggles the order of the clicked column through the SQL text.
  void OrdenaPorColuna(TDBGrid* grid, int column);

 private:
  void ligaParametro();
  std::vector<db::Variant> resultados_;
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;

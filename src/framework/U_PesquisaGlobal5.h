#pragma once
// The lookup dialog: the user picks a row of the result of a caller's SQL text, narrowed by a
// search on one column and sorted by a clicked column title.

#include "DBGrid.h"
#include "Form.h"
#include "Query.h"
#include "QueryDataSource.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolBar>

enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

// Case of a search comparison.
enum class CaixaPesquisa { Maiusculas, Minusculas, Identico };

// The comparison part of a search condition for an operator of the lookup lists. The value,
// trimmed, is never written into the text: it is what :ValorPesquisa is bound to (ligado).
QString PredicadoPesquisa(const QString& operador, const QString& valor, QString& ligado);

// Puts the search condition of a column between the query's WHERE and ORDER BY marker lines
// (replacing any earlier one), with condicaoExtra after it, and binds its value. The column
// name comes from the result's own columns and is quoted.
void AplicaPesquisa(db::TQuery& query, const QString& coluna, CaixaPesquisa caixa, const QString& operador,
                    const QString& valor, const QString& condicaoExtra = {});

// The frame every lookup dialog shares: tool bar with OK and Cancel, search panel, grid over
// the query, the pop-up menus and their keys (Enter in the search field searches, Enter
// elsewhere confirms, Esc cancels, F3 searches).
class LookupFrame : public TForm {
  Q_OBJECT
 public:
  LookupFrame(QWidget* owner, const QString& name, const QString& searchItemName);

  QToolBar* ToolBar1;
  TSpeedButton* B_OK;
  TSpeedButton* B_Cancela;
  QFrame* Panel1;
  TDBGrid* DBGrid1;
  db::TQuery Query{QStringLiteral("Data_Base")};
  TQueryDataSource* DataSource1;
  QMenu* PopupMenu1;
  TMenuItem* Pesquisar1;
  TMenuItem* OK1;
  TMenuItem* Cancela1;
  QMenu* PopupMenu2;  // the search field's menu

 protected:
  TSpeedButton* AddButton(const QString& name, const QString& caption, const QString& hint = {});
  QAction* AddDivider();
  // Shows the dialog: on OK the value of column ResultField (from 1) of the current row, Null
  // when cancelled or empty. The query is closed afterwards.
  db::Variant MostraEEscolhe(int ResultField);
  QWidget* CampoPesquisa = nullptr;  // Enter there runs ItemPesquisa
  TMenuItem* ItemPesquisa;
};

// The word-search panel of three of the dialogs: column, operator, text and case.
class LookupDialog : public LookupFrame {
  Q_OBJECT
 public:
  LookupDialog(QWidget* owner, const QString& name, const QStringList& operadores);

  QComboBox* ComboBox1;
  QComboBox* ComboBox2;
  QLineEdit* Word_Search;
  QRadioButton* RadioMaiuscula;
  QRadioButton* RadioMinuscula;
  QRadioButton* RadioIdentico;
  TMenuItem* Localizar1;

  CaixaPesquisa Caixa() const;
  // Runs the search of the panel; with autoOk one row closes the dialog with OK at once and
  // several go back to the first row.
  void Pesquisa(bool autoOk, const QString& condicaoExtra = {});
  // Title click: sorts the query by the column through its SQL text.
  void OrdenaPorTitulo(int column);

 protected:
  // Opens the caller's SQL wrapped with the marker lines (ordered by a column when given) and
  // fills the column list, preselecting a column and an operator (from 1).
  void AbreConsulta(const QString& sql, const QString& orderField, bool pesquisa, int defaultField,
                    int defaultOperator);
  // Set while the dialog is being shown: an automatic OK then waits for the modal loop.
  bool Exibindo = false;
};

class TF_PesquisaGlobal5 : public LookupDialog {
  Q_OBJECT
 public:
  explicit TF_PesquisaGlobal5(QWidget* owner = nullptr);

  TSpeedButton* B_Localiza;
  TSpeedButton* B_Tabela;

  // The value of column ResultField (from 1) of the row chosen; Null when cancelled.
  db::Variant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                   const QString& OrderField = {});
  // The comparison part of a search condition (the value goes to :ValorPesquisa).
  QString Predicado(const QString& operador, const QString& valor);

  void FormShow(QObject* Sender);
  void B_OKClick(QObject* Sender);
  void B_CancelaClick(QObject* Sender);
  void B_LocalizaClick(QObject* Sender);
  void DBGrid1DblClick(QObject* Sender);
  void DBGrid1TitleClick(TDBGrid* grid, int column);
  void QueryAfterOpen(db::TQuery& DataSet);
  void Word_SearchChange(QObject* Sender);
  void Pesquisar1Click(QObject* Sender);
  void OK1Click(QObject* Sender);
  void Cancela1Click(QObject* Sender);
  void Localizar1Click(QObject* Sender);

 private:
  bool usaPesquisa_ = false;
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;

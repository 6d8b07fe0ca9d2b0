#pragma once
// Record-edit form base of the data-entry screens: inserts, edits or deletes the current row
// of its caller's query and saves it in one database transaction.

#include "Form.h"
#include "Query.h"
#include "Translations.h"

#include <QMenu>
#include <QPointer>
#include <functional>
#include <vector>

class QHBoxLayout;
class QVBoxLayout;

// A component changed by a read-only opening, with what it had before.
struct TSavedObject {
  QPointer<QObject> SavedObject;
  QString SavedClass;
  bool Enabled = true;
  bool ReadOnly = false;
  TNotifyEvent OnShow;  // slot 0: the form's own show handler
};
using TSavedObjects = std::vector<TSavedObject>;

// The access rights of the database user (true forbids the operation).
struct DireitosUsuario {
  bool NO_Insert = false, NO_Update = false, NO_Delete = false;
};
// Runs the rights query on a query of its own; errors propagate.
DireitosUsuario LeDireitosUsuario();

// Re-sorts the query behind a grid by one field through the marker lines of its SQL:
// the ORDER BY marker and what follows are replaced; the WHERE marker is added when
// whereMissing says it is absent.
void ReordenaQuery(db::TQuery& query, const QString& fieldName, const QString& direction,
                   const std::function<bool(const db::TQuery&, int orderLine)>& whereMissing);

// Deletes the current row of a cached-update query in one transaction of its database:
// antes (which may refuse by raising) runs first inside it, then the delete, the apply and
// onCommit(1); any error rolls back, cancels the cached updates and raises again.
void ExcluiEmTransacao(db::TQuery& tabela, const std::function<void()>& antes,
                       const std::function<void(int)>& onCommit);

class TDBGrid;

// The frame the base forms share: a tool bar of speed buttons above a client area.
struct EsqueletoFormulario {
  explicit EsqueletoFormulario(TForm* form);
  TSpeedButton* Botao(const char* name, const char* caption, const char* hint);
  static void MenuDeContexto(TForm* form, QMenu* menu);
  QWidget* ToolBar;
  QHBoxLayout* ToolBarLayout;
  QWidget* Client;
  QVBoxLayout* ClientLayout;
};

class TF_DetailGrid5 : public TForm {
  Q_OBJECT
 public:
  explicit TF_DetailGrid5(QWidget* owner);

  // tool bar, client area and menus
  QWidget* ToolBar;
  QHBoxLayout* ToolBarLayout;
  TSpeedButton* B_Novo;
  TSpeedButton* B_Grava;
  TSpeedButton* B_Sair;
  QWidget* Client;  // descendants place their controls here
  QVBoxLayout* ClientLayout;
  QMenu* PopupMenu1;
  TMenuItem* Novo1;
  TMenuItem* Grava1;
  TMenuItem* N1;
  TMenuItem* Sair1;
  QMenu* PopupMenu2;
  TMenuItem* Adiciona1;
  TMenuItem* Modifica1;
  TMenuItem* Exclui1;
  FormTranslations* siLang_F_DetailGrid5;

  db::TQuery* MainTable = nullptr;  // the caller's query; never owned
  int ButtonResult = mrNone;
  QWidget* FirstTabField = nullptr;
  std::function<void(int)> OnCommit;
  std::function<void()> OnCancel;
  bool NO_Insert = false, NO_Update = false, NO_Delete = false;

  void NovoRegistro(db::TQuery*& MTable);
  void AlteraRegistro(db::TQuery*& MTable);
  // A descendant may refuse first or redo it, keeping the transaction of ExcluiEmTransacao.
  virtual void ExcluiRegistro(db::TQuery*& MTable, bool Pergunta, int Retorno);
  void ConsultaRegistro(db::TQuery*& MTable);
  void Novo();
  void Altera();
  void Grava();
  void Cancela();
  void ExecutaOnExit();
  // Title click of a grid of the form: sorts its query by the column, ascending.
  void CliqueTitulo(TDBGrid* grid, int column);

  // Handlers; a descendant redefines one and calls the base handler first.
  virtual void FormCreate(QObject* Sender);
  virtual void FormShow(QObject* Sender);
  virtual void FormActivate(QObject* Sender);
  virtual void FormClose(QObject* Sender, TCloseAction& Action);
  virtual void FormKeyPress(QObject* Sender, QChar& Key);
  virtual void B_NovoClick(QObject* Sender);
  virtual void B_GravaClick(QObject* Sender);
  virtual void B_SairClick(QObject* Sender);
  void Novo1Click(QObject* Sender) { B_Novo->Click(); }
  void Grava1Click(QObject* Sender) { B_Grava->Click(); }
  void Sair1Click(QObject* Sender) { B_Sair->Click(); }

  // Components a read-only opening changed (for tests and for descendants' own checks).
  int SavedObjectsCount() const { return int(SavedObjects.size()); }

 protected:
  void showEvent(QShowEvent* e) override;
  // Refuses, with the base form's message, an operation the user has no right to.
  void ExigeDireito(bool negado);

 private:
  void AbreRegistro(db::TQuery*& MTable, bool novo);
  void LeDireitos();
  void DesfazSomenteLeitura();
  void Guarda(QObject* o, const QString& classe, bool enabled, bool readOnly);
  bool AlteracoesPendentes() const;

  QString LogNorva;
  TSavedObjects SavedObjects;  // slot 0 (the show handler) included when in use
  bool SaveObjectsNow = false;
  bool aplicacaoFalhou_ = false;  // a row was posted to the cache but not written
};

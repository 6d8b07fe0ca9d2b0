#pragma once
// Bases of the simple screens: the tool-bar form and the single form that closes with Esc
// and moves on with Enter.

#include "Form.h"

#include <QFrame>
#include <QMenu>
#include <QToolBar>
#include <QVBoxLayout>

// Shows or hides a button of a tool bar.
void MostraBotao(QToolBar* bar, QWidget* botao, bool visivel);

// The tool-bar form: a white tool-bar panel at the top, the form's controls below it.
class TF_Global_Form5 : public TForm {
  Q_OBJECT
 public:
  explicit TF_Global_Form5(QWidget* owner = nullptr);

  QFrame* Panel_ToolBar;
  QFrame* Panel_TopToolBar;
  QToolBar* ToolBar1;
  QFrame* Bevel_Panel;
  QFrame* Panel_Separator_1;

  // Where descendants put their controls, below the tool bar.
  QVBoxLayout* ClientLayout() const { return client_; }
  // Appends a tool-bar button / a divider.
  TSpeedButton* AddToolButton(const QString& name, const QString& caption, const QString& hint);
  QAction* AddDivider(const QString& name);

 private:
  QVBoxLayout* client_;
};

class TF_Single_Form5 : public TF_Global_Form5 {
  Q_OBJECT
 public:
  explicit TF_Single_Form5(QWidget* owner = nullptr);

  TSpeedButton* B_Sair;
  QMenu* PopupMenu3;
  TMenuItem* Sair1;

  void FormCreate(QObject* Sender);
  void FormShow(QObject* Sender);
  void FormDestroy(QObject* Sender);
  void FormKeyPress(QObject* Sender, QChar& Key);
  void B_SairClick(QObject* Sender);
  void Sair1Click(QObject* Sender);
};

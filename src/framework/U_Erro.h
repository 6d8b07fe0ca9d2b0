#pragma once
// The error dialog: the application's exception handler shows the database's text for the
// raw message, with the technical message at hand for copying.

#include "Form.h"

#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>

class TF_Erro : public TForm {
  Q_OBJECT
 public:
  explicit TF_Erro(QWidget* owner = nullptr);

  QLabel* Image1;
  QLabel* Image2;
  QPlainTextEdit* Memo1;
  TSpeedButton* SpeedButton1;
  QMenu* PopupMenu1;
  TMenuItem* Copiarinformaestcnicas1;
  TMenuItem* Fechar1;

  // The exception handler.
  void Translate(QObject* Sender, const std::exception& E);
  void SpeedButton1Click(QObject* Sender);
  void Copiarinformaestcnicas1Click(QObject* Sender);

  QString MensagemTecnica() const { return sMensagemTecnica; }

 private:
  void ProcessaInconsistenciaContabil();
  QString sMensagemTecnica;
};

extern TF_Erro* F_Erro;

// Start-up of the library: creates, owned by the application and in this order, the lookup
// dialogs F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, F_PesquisaGlobal5Report and
// the error dialog F_Erro. A dialog whose global is already set is kept.
void CriaDialogosBiblioteca();
// LibExit: frees F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5 and F_Erro in this
// order, each global cleared before its object goes, and removes the exception handler.
// F_PesquisaGlobal5Report stays with the application.
void LiberaDialogosBiblioteca();
// DBSync: makes F_Erro->Translate the application's exception handler.
void InstalaTratadorExcecoes();

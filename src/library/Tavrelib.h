#pragma once
// The library's exported routines and its start-up block.

extern "C" {
// The host hands over its open connection (a PGconn*) as the second argument.
void DBSync(void* Reservado1, void* Handle, void* Reservado2);
// Opens the assessment screen: modally when Modal is true.
void Ex_F_ApuracaoIcmsIPI(void* Reservado, bool Modal);
void LibExit();
}

#include <QDateTime>
#include <functional>

class TF_ApuracaoIcmsIPI;
// Shows the assessment list: modally (when the server's and the local clock are no more than
// 0.125 day apart; the form is freed afterwards) or modelessly (the form stays alive).
void ExibeFormularioApuracao(TF_ApuracaoIcmsIPI* Form, bool Modal);
// The local clock ExibeFormularioApuracao compares with the server's.
extern std::function<QDateTime()> RelogioLocal;

// Creates the shared dialogs and the data module. Runs when the library loads and an application
// object exists; a program that creates its application later calls it itself. Runs once.
void IniciaBiblioteca();

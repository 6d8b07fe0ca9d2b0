#pragma once
// The library's exported routines and its start-up block.

extern "C" {
// The host hands over its open connection (a PGconn*) as the second argument.
void DBSync(void* Reservado1, void* Handle, void* Reservado2);
// Opens the assessment screen: modally when Modal is true.
void Ex_F_ApuracaoIcmsIPI(void* Reservado, bool Modal);
void LibExit();
}

// Creates the shared dialogs and the data module. Runs when the library loads and an application
// object exists; a program that creates its application later calls it itself. Runs once.
void IniciaBiblioteca();
// The short date format of the module's own format settings.
extern const char* const FormatoDataCurta;

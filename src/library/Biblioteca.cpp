// The library's session routines: the start-up block, DBSync and LibExit. They need no screen of
// the assessment, so the tests of the files link them without those screens.
#include "Tavrelib.h"

#include "Application.h"
#include "Dialogs.h"
#include "U_Datamodule_Library.h"
#include "U_Erro.h"
#include "U_NORVA.h"

#include <QApplication>

namespace {
bool g_iniciada = false;
}

void IniciaBiblioteca() {
  if (g_iniciada) return;
  g_iniciada = true;
  CriaDialogosBiblioteca();
  DataModule_Library = new TDataModule_Library();
  // dates always read and show as dd/mm/yyyy: the data layer's text forms fix it
}

// Runs when the library is loaded into a process that already has its application object.
__attribute__((constructor)) static void CarregaBiblioteca() {
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) IniciaBiblioteca();
}

// When the library is unloaded the application object frees the forms it still owns and
// leaves the host's application object.
__attribute__((destructor)) static void DescarregaBiblioteca() {
  if (QCoreApplication::instance()) TApplication::Release();
}

extern "C" void DBSync(void*, void* Handle, void*) {
  IniciaBiblioteca();
  InstalaTratadorExcecoes();
  db::TDatabase& base = DataModule_Library->Database1;
  base.CloseDataSets();
  base.Close();
  PGconn* conn = static_cast<PGconn*>(Handle);
  base.SetHandle(conn);
  QString linhas;
  LeParametrosBDE(linhas);
  base.SetHandle(nullptr);
  base.Params = linhas.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  base.SetHandle(conn);
  bool ok = false;
  int idioma = base.ParamValue(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
  DataModule_Library->siLangDispatcher_Main.SetActiveLanguage(ok ? idioma : 1);
}

extern "C" void LibExit() {
  LiberaDialogosBiblioteca();
  TDataModule_Library* dm = DataModule_Library;
  DataModule_Library = nullptr;
  // the host's session keeps none of the library's prepared statements
  if (dm) dm->Database1.DeallocateStatements();
  delete dm;
  g_iniciada = false;
}

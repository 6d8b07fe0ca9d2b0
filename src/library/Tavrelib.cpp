#include "Tavrelib.h"

#include "U_Datamodule_Library.h"
#include "U_NORVA.h"

#include <QApplication>

const char* const FormatoDataCurta = "dd/mm/yyyy";

namespace {
bool g_iniciada = false;
}

void IniciaBiblioteca() {
    if (g_iniciada) return;
    g_iniciada = true;
    DataModule_Library = new TDataModule_Library();
}

// Runs when the library is loaded into a process that already has its application object.
__attribute__((constructor)) static void CarregaBiblioteca() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) IniciaBiblioteca();
}

extern "C" void DBSync(void*, void* Handle, void*) {
    IniciaBiblioteca();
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

extern "C" void Ex_F_ApuracaoIcmsIPI(void*, bool) {
    throw Exception(QStringLiteral("A tela de apuração ICMS/IPI não está disponível nesta versão da biblioteca."));
}

extern "C" void LibExit() {
    TDataModule_Library* dm = DataModule_Library;
    DataModule_Library = nullptr;
    delete dm;
    g_iniciada = false;
}

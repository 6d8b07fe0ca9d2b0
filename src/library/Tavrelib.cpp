#include "Tavrelib.h"

#include "Application.h"
#include "Dialogs.h"
#include "U_ApuracaoIcmsIPI.h"
#include "U_Datamodule_Library.h"
#include "U_Erro.h"
#include "U_NORVA.h"

#include <QApplication>

namespace {
bool g_iniciada = false;
}

namespace {
// The message boxes speak the module's language.
void TextosDialogos() {
    DialogService& d = Dialogs();
    d.SetTypeTitle(TMsgDlgType::mtWarning, QStringLiteral("Aviso"));
    d.SetTypeTitle(TMsgDlgType::mtError, QStringLiteral("Erro"));
    d.SetTypeTitle(TMsgDlgType::mtInformation, QStringLiteral("Informação"));
    d.SetTypeTitle(TMsgDlgType::mtConfirmation, QStringLiteral("Confirmação"));
    d.SetButtonCaption(mbYes, QStringLiteral("&Sim"));
    d.SetButtonCaption(mbNo, QStringLiteral("&Não"));
    d.SetButtonCaption(mbCancel, QStringLiteral("Cancelar"));
    d.SetButtonCaption(mbAbort, QStringLiteral("&Abortar"));
    d.SetButtonCaption(mbClose, QStringLiteral("&Fechar"));
}
}  // namespace

void IniciaBiblioteca() {
    if (g_iniciada) return;
    g_iniciada = true;
    TextosDialogos();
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

std::function<QDateTime()> RelogioLocal = [] { return QDateTime::currentDateTime(); };

void ExibeFormularioApuracao(TF_ApuracaoIcmsIPI* Form, bool Modal) {
    const QDateTime servidor = DataServidor();
    const QDateTime local = RelogioLocal();
    if (!Modal) {
        Form->Show();
        return;
    }
    struct Libera {
        TF_ApuracaoIcmsIPI* form;
        ~Libera() {
            if (F_ApuracaoIcmsIPI == form) F_ApuracaoIcmsIPI = nullptr;
            form->Free();
        }
    } libera{Form};
    // more than 0.125 day (three hours) apart, either way
    constexpr qint64 limite = 3LL * 60 * 60 * 1000;
    const qint64 diferenca = local.msecsTo(servidor);
    if (diferenca > limite || -diferenca > limite)
        MessageDlg(QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
                   TMsgDlgType::mtWarning, mbOK);
    else
        Form->ShowModal();
}

extern "C" void Ex_F_ApuracaoIcmsIPI(void*, bool Modal) {
    F_ApuracaoIcmsIPI = TForm::Create<TF_ApuracaoIcmsIPI>(nullptr);
    ExibeFormularioApuracao(F_ApuracaoIcmsIPI, Modal);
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

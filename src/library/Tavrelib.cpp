// The assessment screen's entry point (Ex_F_ApuracaoIcmsIPI); the session routines are in
// Biblioteca.cpp.
#include "Tavrelib.h"

#include "Dialogs.h"
#include "U_ApuracaoIcmsIPI.h"
#include "U_NORVA.h"

std::function<QDateTime()> RelogioLocal = [] { return QDateTime::currentDateTime(); };

void ExibeFormularioApuracao(TF_ApuracaoIcmsIPI* Form, bool Modal) {
    const QDateTime servidor = DataServidor();
    // both as wall-clock readings: the server's date-times carry no time zone
    const QDateTime local = db::civilDateTime(RelogioLocal());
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

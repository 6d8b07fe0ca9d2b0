// The assessment screen's entry point (Ex_F_ApuracaoIcmsIPI); the session routines are in
// Biblioteca.cpp.
#include "Tavrelib.h"

#include "Dialogs.h"
#include "Query.h"
#include "U_ApuracaoIcmsIPI.h"
#include "U_NORVA.h"

std::function<QDateTime()> RelogioLocal = [] { return QDateTime::currentDateTime(); };

namespace {
// The server's reading as an instant: its date-times carry no time zone, they are read in the
// session's, whose offset at that moment the server gives.
QDateTime InstanteServidor(const QDateTime& leitura) {
  db::TQuery q(QStringLiteral("Data_Base"));
  q.SQL.SetText(QStringLiteral(
      "SELECT EXTRACT(TIMEZONE FROM NORVA.SYSDATE() AT TIME ZONE current_setting('TimeZone'))::integer FROM DUAL"));
  q.Open();
  return QDateTime(leitura.date(), leitura.time(), Qt::OffsetFromUTC, q.Fields(0).AsInteger());
}
}  // namespace

void ExibeFormularioApuracao(TF_ApuracaoIcmsIPI* Form, bool Modal) {
  // compared as instants: the computer and the server may keep their clocks in other zones
  const QDateTime servidor = InstanteServidor(DataServidor());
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
    MessageDlg(QStringLiteral("Data/hora do servidor é muito diferente do computador local."), TMsgDlgType::mtWarning,
               mbOK);
  else
    Form->ShowModal();
}

extern "C" void Ex_F_ApuracaoIcmsIPI(void*, bool Modal) {
  F_ApuracaoIcmsIPI = TForm::Create<TF_ApuracaoIcmsIPI>(nullptr);
  ExibeFormularioApuracao(F_ApuracaoIcmsIPI, Modal);
}

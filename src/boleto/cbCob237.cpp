// Bank 237 (BRADESCO S.A.): layouts switched by the correspondent bank.

#include "FixedLayoutBank.h"

// Chooses the slip-number digit, free field and printed texts of bank 237 by the correspondent
// bank in the issuer's account. Each method makes that choice for itself, so a new correspondent
// has to be considered in all of them. For 422 the year of SlipCurrentDate enters digit, free
// field and printed number, which therefore agree only when composed under the same year.
class TcbBanco237 : public NamedBank {
 public:
  TcbBanco237() : NamedBank("237", "BRADESCO S.A.", BankFiles::Empty) {}

  // Each branch hands {BRAD:...} thirteen characters, portfolio first. The result may be the
  // letter P, so callers cannot treat it as a number.
  void DigitoNossoNumeroEm(const TcbTitulo& ATitulo, StackText& out) const override {
    const QStringView corr = Correspondente(ATitulo);
    if (corr == QLatin1String("320"))
      DigitsInto("{BRAD:{Cart:2}{AgCorr:2}{NN:9}}", ATitulo, out);
    else if (corr == QLatin1String("422"))
      DigitsInto("{BRAD:{Cart:2}{YY}{NN:8}{S11:{NN:8}}}", ATitulo, out);
    else
      DigitsInto("{BRAD:{Cart:2}{NN:11}}", ATitulo, out);
  }

  // Each branch fills 25 positions: 4+2+11+7+1. For 422 the eleven are two of year, eight of slip
  // number and the {S11:...} digit; for 229 and 707 the issuer code replaces the account.
  void CampoLivreEm(const TcbTitulo& ATitulo, StackText& out) const override {
    const QStringView corr = Correspondente(ATitulo);
    if (corr == QLatin1String("229") || corr == QLatin1String("707"))
      DigitsInto("{Ag:4}{Cart:2}{NN:11}{Ced:7}0", ATitulo, out);
    else if (corr == QLatin1String("422"))
      DigitsInto("{Ag:4}{Cart:2}{YY}{NN:8}{S11:{NN:8}}{Ct:7}0", ATitulo, out);
    else
      DigitsInto("{Ag:4}{Cart:2}{NN:11}{Ct:7}0", ATitulo, out);
  }

  // Correspondents 229 and 707: the payment-place caption names no agency, and the code box
  // has a digit of its own.
  QString LegendaLocalPagamento(const TcbTitulo& ATitulo, const QString& nomeBanco) const override {
    const QString& corr = ATitulo.Cedente.ContaBancaria.BancoCorrespondente;
    if (corr == QLatin1String("229") || corr == QLatin1String("707")) return QStringLiteral("Local de Pagamento");
    return NamedBank::LegendaLocalPagamento(ATitulo, nomeBanco);
  }

  QString CodigoBancoImpresso(const TcbTitulo& ATitulo) const override {
    const QString& corr = ATitulo.Cedente.ContaBancaria.BancoCorrespondente;
    if (corr == QLatin1String("229")) return QStringLiteral("237-2");
    if (corr == QLatin1String("707")) return QStringLiteral("237-4");
    return NamedBank::CodigoBancoImpresso(ATitulo);
  }

  void FormatarBoleto(const TcbTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                      QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override {
    const QString corr = Correspondente(ATitulo).toString();
    const QString uso = ATitulo.Cedente.ContaBancaria.UsoBanco;
    AAgenciaCodigoCedente = Printed("{Ag:4}-{DAg}/{Ced:W7}-{DCed}", ATitulo);
    AEspecieDocumento = QStringLiteral("DM");
    if (corr.isEmpty() && ATitulo.Cedente.ContaBancaria.NossoNumeroRegraPadrao == 1) {
      // Portfolio 9 with slip number 12345678901 prints as 009/1234/5678901 and the digit. The two
      // parts join up exactly only when the stored number has eleven characters.
      ANossoNumero = Printed("{Cart:3}/{NN@1-4:4}/{NN:7}-{DV}", ATitulo);
      ACarteira = Printed("{Cart:3}", ATitulo);
      // A blank text leaves AUsoBanco as the caller passed it; {Uso:7} would zero-fill an empty
      // one to 0000000.
      if (!uso.trimmed().isEmpty()) AUsoBanco = Printed("{Uso:7}", ATitulo);
    } else if (corr == QLatin1String("422")) {
      ANossoNumero = Printed("{Cart:2}/{YY}{NN:8}{S11:{NN}}-{DV}", ATitulo);
      ACarteira = Printed("{Cart:2}", ATitulo);
      AUsoBanco = uso.trimmed().isEmpty() ? QStringLiteral("CIP130") : uso.trimmed();
    } else {
      ANossoNumero = Printed("{Cart:2}/{NN:11}-{DV}", ATitulo);
      ACarteira = Printed("{Cart:2}", ATitulo);
      AUsoBanco = uso;
    }
  }

 private:
  // Blanks alone count as no correspondent. The view points into ATitulo's own string, so it must
  // not outlive it.
  static QStringView Correspondente(const TcbTitulo& ATitulo) {
    return QStringView(ATitulo.Cedente.ContaBancaria.BancoCorrespondente).trimmed();
  }
};

REGISTER_BANK_RULES(TcbBanco237)

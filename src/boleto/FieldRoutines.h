#pragma once

// Text routines of the slip component: check digits, due-date factor, fixed-width fields,
// edit masks. Every check-digit routine throws SlipError when its text holds a character
// that is not a decimal digit.

#include <QDate>
#include <QString>
#include <stdexcept>

// The error every failure of the slip component ends in; the message is the user's text.
class SlipError : public std::runtime_error {
 public:
  explicit SlipError(const QString& message);
  QString Message() const { return m_message; }

 private:
  QString m_message;
};

[[noreturn]] void NotADigit(QChar c);

// The value of one decimal digit; throws SlipError for any other character.
inline int DigitValue(QChar c) {
  const char16_t u = c.unicode();
  if (u < u'0' || u > u'9') NotADigit(c);
  return u - u'0';
}

// Days from 1997-10-07 to the due date, as decimal text ("1000" for 2000-07-03, "10000" for
// 2025-02-22, "-1" for 1997-10-06). A null date counts from 1899-12-30.
QString FatorDeVencimento(const QDate& vencimento);

// The four-digit factor field of the bar code. Before 2025-02-22 the last four digits of
// the day count (2025-02-21 gives "9999"); from 2025-02-22 on the standard's restarted count,
// 1000 plus the days since 2025-02-22, wrapping every 9000 days. No due date, or one before
// 1997-10-07, gives "0000" (a slip without due date).
QString FatorVencimentoCodigoBarras(const QDate& vencimento);

// The same check digits as numbers, read straight from a text without copying it (the bar
// code composition works on fixed buffers). Modulo11 with `resto` may give 10; Asbace gives
// its two digits as one number (first * 10 + second).
int Modulo10(QStringView digitos);
int Modulo11(QStringView digitos, int base = 9, bool resto = false);
int Modulo11Safra(QStringView digitos, int base = 9, bool resto = false);
int Modulo10Pesos(QStringView digitos);
int ModuloSicoob(QStringView digitos);
int Asbace(QStringView chave);
// The factor field of the bar code as a number of at most four digits (see below).
int FatorCodigoBarras(const QDate& vencimento);

QString DigitoModulo10(const QString& digitos);
// Weights 2..base from the right; with `resto` the remainder (0..10) itself is returned.
QString DigitoModulo11(const QString& digitos, int base = 9, bool resto = false);
QString DigitoModulo11Base9(const QString& digitos);
// As DigitoModulo11, but remainder 0 gives 1 and remainder 1 gives 0.
QString DigitoModulo11Safra(const QString& digitos, int base = 9, bool resto = false);
// Weights "019731973197319731973" from the left; sum mod 10.
QString DigitoModulo10Pesos(const QString& digitos);

// Bank 756: agency, client code and slip number weighted 3, 1, 9, 7 from the left; 11 minus
// the remainder, 0 for remainders 0 and 1.
QString CalcularDigitoSicoob(const QString& agencia, const QString& cliente, const QString& nossoNumero);
// Bank 021: the two digits of the ASBACE key. The first is modulo 10 with products above 9
// reduced by 9; a remainder of 1 in the second (modulo 11, weights 2..7) raises the first by
// one (9 becomes 0) and the second is computed again.
QString DuploDigitoAsbace(const QString& chave);

// Fixed-width field of the bank texts and files: upper case, accented capitals folded,
// characters outside the allowed set blanked, cut or filled to exactly `largura`.
QString FormatarCampo(const QString& texto, int largura, bool alinharEsquerda = false,
                      QChar preenchimento = QLatin1Char('0'));

// Lays `texto` into an edit mask such as "!00\.000\.000\/0000\-00;0; ".
QString FormatarMascara(const QString& mascara, const QString& texto);

// The text from its first "-" or digit 1..9 on ("000123" gives "123", "0000" gives "").
QString RemoverZerosEsquerda(const QString& texto);

#pragma once

// Slip fields composed by short templates, the one engine behind every bank's slip-number
// digit, bar code free field and printed texts.
//
//   {Ag:4}        the field, its last 4 characters zero-filled (FormatarCampo, right, "0")
//   {Cart:L3}     left-aligned, blank-filled;   {Ag:R4} right-aligned, blank-filled
//   {Parcela:P3}  left-aligned, zero-filled
//   {Ced:W7}      zero-filled to the greater of 7 and the field's length
//   {DAg}         the field as stored;  {Uso|trim} trimmed;  {Ced|nz:6} without leading zeros
//   {NN|drop3:13} without its last 3 characters;  {NN@1-10:10} characters 1 to 10
//   {M10:...} {M11:...} {M11/7:...} {S11:...} {BRAD:...} {P10C:...} {SICOOB:...} {ASBACE:...}
//                 check digit of the inner template: modulo 10; modulo 11 with highest weight 9
//                 or the one given; the Safra variant; the Bradesco rule (remainder of weights
//                 2..7, "P" for 1, "0" for 0); 10 minus the weighted modulo 10; bank 756's
//                 digit; bank 021's two digits
//   {DV}          the slip's check digit, by the rules evaluating the template (its bank's)
//   {DVP}         "-" and {DV} when the account asks for the digit (ImprimirDigitoBoleto = 1)
//   {OWN}         the same as {DV}
//   {YY}          the last two digits of the current year
//   {VENC}        the due date as YYMMDD
//   anything else is literal text.
//
// Fields: Ag DAg Posto Ct DCt CtDCt (account and digit) Corr AgCorr Ced DCed Conv EmpBanco NN Cart Uso TipoConta
// TipoContrato NumContrato DigContrato Parcela Juliana.

#include <QDate>
#include <QString>

#include <memory>

class BankRules;
class TcbTitulo;

enum class LayoutUse {
  Printed,  // texts printed on the slip: fields are cut to their width as they come
  Digits    // digits and bar code: a zero-filled field must hold digits that fit its width
};

// A text composed on the stack: bar codes, free fields and digits are built in it without
// touching the heap (it spills over only past its capacity, as long printed texts may).
class StackText {
 public:
  StackText() = default;
  StackText(const StackText&) = delete;
  StackText& operator=(const StackText&) = delete;

  void Append(QStringView text) {
    Reserve(m_size + text.size());
    const char16_t* from = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i) m_data[m_size + i] = from[i];
    m_size += text.size();
  }
  void Append(char16_t c) {
    Reserve(m_size + 1);
    m_data[m_size++] = c;
  }
  void AppendDigit(int digit) { Append(char16_t(u'0' + digit)); }
  // value zero-filled to `width` digits (value >= 0, below 10^width)
  void AppendNumber(qint64 value, int width);
  qsizetype Size() const { return m_size; }
  char16_t At(qsizetype i) const { return m_data[i]; }
  QStringView View(qsizetype from = 0) const { return QStringView(m_data + from, m_size - from); }
  void Truncate(qsizetype size) { m_size = qMin(size, m_size); }
  QString ToString() const { return View().toString(); }

 private:
  void Reserve(qsizetype size) {
    if (size > m_capacity) Grow(size);
  }
  void Grow(qsizetype size);

  char16_t m_fixed[96];
  char16_t* m_data = m_fixed;
  qsizetype m_size = 0;
  qsizetype m_capacity = 96;
  std::unique_ptr<char16_t[]> m_heap;  // past the fixed part
};

QString ExpandLayout(const char* layout, const TcbTitulo& ATitulo, const BankRules& rules, LayoutUse use);
// The same, appended to `out`.
void ExpandLayoutInto(const char* layout, const TcbTitulo& ATitulo, const BankRules& rules, LayoutUse use,
                      StackText& out);

// The slip component's today ({YY} takes its year, the printed slip its processing date):
// the date set, else today; a null date resets.
void SetSlipCurrentDate(const QDate& data);
QDate SlipCurrentDate();

// FormatarCampo(valor, largura) of a value that must be digits that fit the width (leading
// zeros may be cut), appended to out; throws SlipError naming the field otherwise.
void AppendNumericField(QStringView valor, int largura, const char* nomeCampo, StackText& out);

#include "FieldRoutines.h"

#include "Currency.h"

#include <algorithm>

SlipError::SlipError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}

namespace {

const QDate kBaseFator(1997, 10, 7);
const QDate kRestartFator(2025, 2, 22);
const QDate kDelphiZero(1899, 12, 30);

int Modulo11Sum(QStringView digitos, int base, int weight = 2) {
  int sum = 0;
  for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
    sum += DigitValue(digitos.at(i)) * weight;
    weight = weight >= base ? 2 : weight + 1;
  }
  return sum;
}

bool IsAsciiAlnum(QChar c) {
  const char16_t u = c.unicode();
  return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

bool IsAllowed(QChar c) {
  static const QString signs = QStringLiteral("`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>");
  return c == QLatin1Char(' ') || IsAsciiAlnum(c) || signs.contains(c);
}

QChar Folded(QChar c) {
  static const struct {
    const char16_t* from;
    char to;
  } table[] = {
      {u"ÀÁÂÃÄ", 'A'}, {u"Ç", 'C'}, {u"ÈÉÊË", 'E'}, {u"ÌÍÎÏ", 'I'}, {u"Ñ", 'N'}, {u"ÒÓÔÕÖ", 'O'}, {u"ÙÚÛÜ", 'U'},
  };
  for (const auto& row : table)
    if (QStringView(row.from).contains(c)) return QLatin1Char(row.to);
  return QLatin1Char(' ');
}

QString UpperEachChar(const QString& s) {
  QString out = s;
  for (QChar& c : out) c = c.toUpper();
  return out;
}

int DaysTo(const QDate& from, const QDate& to) { return int(from.daysTo(to.isValid() ? to : kDelphiZero)); }

}  // namespace

void NotADigit(QChar c) { throw SlipError(QStringLiteral("'%1' não é um valor inteiro válido").arg(c)); }

Currency boleto::Currency::FromText(const QString& text) {
  const QString t = text.trimmed();
  qsizetype i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) negative = t[i++] == QLatin1Char('-');
  qint64 units = 0;
  int intDigits = 0;
  for (; i < t.size() && t[i].isDigit(); ++i, ++intDigits) {
    if (units > 922337203685476LL / 10) throw SlipError(QStringLiteral("O valor \"%1\" é grande demais").arg(text));
    units = units * 10 + (t[i].unicode() - '0');
  }
  qint64 fraction = 0;
  int fracDigits = 0;
  if (i < t.size() && (t[i] == QLatin1Char('.') || t[i] == QLatin1Char(','))) {
    for (++i; i < t.size() && t[i].isDigit() && fracDigits < 4; ++i, ++fracDigits)
      fraction = fraction * 10 + (t[i].unicode() - '0');
  }
  if (i != t.size() || (intDigits == 0 && fracDigits == 0))
    throw SlipError(QStringLiteral("\"%1\" não é um valor monetário válido").arg(text));
  for (int k = fracDigits; k < 4; ++k) fraction *= 10;
  const qint64 raw = units * 10000 + fraction;
  return FromRaw(negative ? -raw : raw);
}

QString boleto::Currency::ToString(int decimals) const {
  decimals = qBound(0, decimals, 4);
  qint64 scale = 1;
  for (int k = decimals; k < 4; ++k) scale *= 10;
  const qint64 magnitude = (m_value < 0 ? -m_value : m_value);
  const qint64 rounded = (magnitude + scale / 2) / scale;
  qint64 unitScale = 1;
  for (int k = 0; k < decimals; ++k) unitScale *= 10;
  QString s = QString::number(rounded / unitScale);
  if (decimals > 0)
    s += QLatin1Char('.') + QStringLiteral("%1").arg(rounded % unitScale, decimals, 10, QLatin1Char('0'));
  return (m_value < 0 && rounded != 0) ? QLatin1Char('-') + s : s;
}

QString FatorDeVencimento(const QDate& vencimento) { return QString::number(DaysTo(kBaseFator, vencimento)); }

int FatorCodigoBarras(const QDate& vencimento) {
  if (!vencimento.isValid() || vencimento < kBaseFator) return 0;
  if (vencimento < kRestartFator) return DaysTo(kBaseFator, vencimento) % 10000;
  return 1000 + int(kRestartFator.daysTo(vencimento)) % 9000;
}

QString FatorVencimentoCodigoBarras(const QDate& vencimento) {
  return QStringLiteral("%1").arg(FatorCodigoBarras(vencimento), 4, 10, QLatin1Char('0'));
}

int Modulo10(QStringView digitos) {
  int sum = 0;
  int weight = 2;
  for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
    const int product = DigitValue(digitos.at(i)) * weight;
    sum += product > 9 ? product - 9 : product;  // the figures of a product below 19
    weight = 3 - weight;
  }
  return (10 - sum % 10) % 10;
}

int Modulo11(QStringView digitos, int base, bool resto) {
  const int r = Modulo11Sum(digitos, base) % 11;
  if (resto) return r;
  const int d = 11 - r;
  return d > 9 ? 0 : d;
}

int Modulo11Safra(QStringView digitos, int base, bool resto) {
  const int r = Modulo11Sum(digitos, base) % 11;
  if (resto) return r;
  return r == 0 ? 1 : r == 1 ? 0 : 11 - r;
}

int Modulo10Pesos(QStringView digitos) {
  static const char weights[] = "019731973197319731973";
  constexpr qsizetype count = sizeof(weights) - 1;
  if (digitos.size() > count) throw SlipError(QStringLiteral("\"%1\" tem mais de %2 dígitos").arg(digitos).arg(count));
  int sum = 0;
  for (qsizetype i = 0; i < digitos.size(); ++i) sum += DigitValue(digitos.at(i)) * (weights[i] - '0');
  return sum % 10;
}

int ModuloSicoob(QStringView digitos) {
  static const int weights[4] = {3, 1, 9, 7};
  int sum = 0;
  for (qsizetype i = 0; i < digitos.size(); ++i) sum += DigitValue(digitos.at(i)) * weights[i % 4];
  const int r = sum % 11;
  return r > 1 ? 11 - r : 0;
}

int Asbace(QStringView chave) {
  int sum = 0;
  int weight = 2;
  for (qsizetype i = chave.size() - 1; i >= 0; --i) {
    const int product = DigitValue(chave.at(i)) * weight;
    sum += product > 9 ? product - 9 : product;
    weight = weight == 2 ? 1 : 2;
  }
  int first = sum % 10 == 0 ? 0 : 10 - sum % 10;
  for (;;) {
    // the key followed by the first digit, which takes the weight 2
    const int r = (first * 2 + Modulo11Sum(chave, 7, 3)) % 11;
    if (r != 1) return first * 10 + (r == 0 ? 0 : 11 - r);
    first = (first + 1) % 10;
  }
}

QString DigitoModulo10(const QString& digitos) { return QString::number(Modulo10(digitos)); }

QString DigitoModulo11(const QString& digitos, int base, bool resto) {
  return QString::number(Modulo11(digitos, base, resto));
}

QString DigitoModulo11Base9(const QString& digitos) { return QString::number(Modulo11(digitos, 9)); }

QString DigitoModulo11Safra(const QString& digitos, int base, bool resto) {
  return QString::number(Modulo11Safra(digitos, base, resto));
}

QString DigitoModulo10Pesos(const QString& digitos) { return QString::number(Modulo10Pesos(digitos)); }

QString CalcularDigitoSicoob(const QString& agencia, const QString& cliente, const QString& nossoNumero) {
  return QString::number(ModuloSicoob(QString(agencia + cliente + nossoNumero)));
}

QString DuploDigitoAsbace(const QString& chave) {
  return QStringLiteral("%1").arg(Asbace(chave), 2, 10, QLatin1Char('0'));
}

QString FormatarCampo(const QString& texto, int largura, bool alinharEsquerda, QChar preenchimento) {
  if (!IsAsciiAlnum(preenchimento)) preenchimento = QLatin1Char(' ');
  QString t = UpperEachChar(texto);
  qsizetype first = 0;
  qsizetype last = t.size();
  while (first < last && t.at(first).unicode() <= ' ') ++first;
  while (last > first && t.at(last - 1).unicode() <= ' ') --last;
  t = t.mid(first, last - first);
  for (QChar& c : t)
    if (!IsAllowed(c)) c = Folded(c);
  if (largura < 0) largura = 0;
  if (alinharEsquerda)
    t = t.left(largura).leftJustified(largura, preenchimento);
  else
    t = t.right(largura).rightJustified(largura, preenchimento);
  return UpperEachChar(t);
}

QString FormatarMascara(const QString& mascara, const QString& texto) {
  const QStringList parts = mascara.split(QLatin1Char(';'));
  QString pattern = parts.value(0);
  const QChar blank = parts.size() > 2 && !parts.at(2).isEmpty() ? parts.at(2).at(0) : QLatin1Char(' ');
  const bool fromRight = pattern.startsWith(QLatin1Char('!'));
  if (fromRight) pattern.remove(0, 1);

  // The pattern as a list of cells: a position (null char) or a literal.
  QList<QChar> cells;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern.at(i);
    if (c == QLatin1Char('\\') && i + 1 < pattern.size())
      cells.append(pattern.at(++i));
    else if (c == QLatin1Char('0') || c == QLatin1Char('9') || c == QLatin1Char('#'))
      cells.append(QChar());
    else
      cells.append(c);
  }
  const qsizetype positions = std::count(cells.cbegin(), cells.cend(), QChar());
  QString value = texto;
  if (value.size() > positions) value = fromRight ? value.right(positions) : value.left(positions);
  if (value.size() < positions)
    value = fromRight ? value.rightJustified(positions, blank) : value.leftJustified(positions, blank);

  QString out;
  qsizetype next = 0;
  for (const QChar cell : cells) out += cell.isNull() ? value.at(next++) : cell;
  return out;
}

QString RemoverZerosEsquerda(const QString& texto) {
  for (qsizetype i = 0; i < texto.size(); ++i) {
    const QChar c = texto.at(i);
    if (c == QLatin1Char('-') || (c >= QLatin1Char('1') && c <= QLatin1Char('9'))) return texto.mid(i);
  }
  return QString();
}

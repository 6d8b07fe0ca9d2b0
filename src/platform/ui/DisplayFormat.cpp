/*
 * Turns numbers, dates and field values into display text by masks. FormatValue looks at the type
 * held in the variant and passes it to FormatFloat or FormatDateTime, or returns its text.
 * FormatFloat chooses a section of the mask by the sign of the value, parse breaks that section
 * into a NumberMask, and formatSection builds the text from it. Nothing is kept between calls.
 */
#include "DisplayFormat.h"

#include <QStringList>
#include <cmath>

namespace {

// One parsed section: literal text around a single digit pattern. "#,##0.0#" gives intZeros 1,
// minDecimals 1, maxDecimals 2 and thousands set.
struct NumberMask {
  QString prefix, suffix;
  int intZeros = 0;     // '0' before the point
  int minDecimals = 0;  // '0' after the point
  int maxDecimals = 0;  // '0' and '#' after the point
  bool thousands = false;
  bool hasDigits = false;
};

bool isPatternChar(QChar c) { return c == u'0' || c == u'#' || c == u',' || c == u'.'; }

// Literal text goes to the prefix until the pattern starts and to the suffix once it has ended.
// After that, pattern characters are literal too, so the last dot of "0.00 kg." is plain text.
NumberMask parse(const QString& mask) {
  NumberMask m;
  QString* literal = &m.prefix;
  bool afterPoint = false;
  bool inPattern = false, patternDone = false;
  for (int i = 0; i < mask.size(); ++i) {
    const QChar c = mask[i];
    if (c == u'"' || c == u'\'') {
      const int end = mask.indexOf(c, i + 1);
      // A quote that is never closed runs to the end of the mask.
      const int stop = end < 0 ? int(mask.size()) : end;
      *literal += mask.mid(i + 1, stop - i - 1);
      i = stop;
      if (inPattern) {
        patternDone = true;
        literal = &m.suffix;
      }
      continue;
    }
    if (!patternDone && isPatternChar(c)) {
      inPattern = true;
      if (c == u'.')
        afterPoint = true;
      else if (c == u',')
        m.thousands = true;
      else {
        m.hasDigits = true;
        if (afterPoint) {
          ++m.maxDecimals;
          // A '0' makes every decimal up to its place mandatory, so a '#' before it counts as
          // well: "0.#0" needs two decimals.
          if (c == u'0') m.minDecimals = m.maxDecimals;
        } else if (c == u'0') {
          ++m.intZeros;
        }
      }
      continue;
    }
    if (inPattern) {
      patternDone = true;
      literal = &m.suffix;
    }
    *literal += c;
  }
  return m;
}

QString formatSection(const NumberMask& m, double value, const NumberFormatSettings& s, bool withSign) {
  // A section without digit places shows only its literal text, such as a dash for zero.
  if (!m.hasDigits) return m.prefix + m.suffix;
  const double factor = std::pow(10.0, m.maxDecimals);
  // Rounds the absolute value, halves away from zero; the sign is added at the end.
  const double rounded = std::round(std::fabs(value) * factor) / factor;
  QString digits = QString::number(rounded, 'f', m.maxDecimals);
  QString intPart = digits.section(u'.', 0, 0);
  QString decPart = m.maxDecimals > 0 ? digits.section(u'.', 1, 1) : QString();
  while (decPart.size() > m.minDecimals && decPart.endsWith(u'0')) decPart.chop(1);
  // Without a '0' before the point a zero integer part is dropped, so 0.5 under "#.##" gives ",5".
  // If nothing at all remains, a single "0" is shown below.
  if (intPart == QLatin1String("0") && m.intZeros == 0) intPart.clear();
  while (intPart.size() < m.intZeros) intPart.prepend(u'0');
  // Inserts from the right, so the positions still to come do not shift: "1234567" becomes
  // "1.234.567".
  if (m.thousands)
    for (int i = int(intPart.size()) - 3; i > 0; i -= 3) intPart.insert(i, s.ThousandSeparator);
  QString number = intPart;
  if (!decPart.isEmpty()) number += s.DecimalSeparator + decPart;
  if (number.isEmpty()) number = QStringLiteral("0");
  // Testing the rounded value avoids a negative zero: -0.001 under "0.00" gives "0,00".
  const bool negative = withSign && value < 0 && rounded != 0;
  return m.prefix + (negative ? QStringLiteral("-") : QString()) + number + m.suffix;
}

}  // namespace

QString FormatFloat(const QString& mask, double value, const NumberFormatSettings& s) {
  if (mask.isEmpty()) {
    // Fifteen significant digits hide binary rounding noise, so 0.1 + 0.2 shows as "0,3".
    QString t = QString::number(value, 'g', 15);
    return t.replace(u'.', s.DecimalSeparator);
  }
  // Sections split at ";" outside quotes.
  QStringList sections;
  QString cur;
  QChar quote;
  for (QChar c : mask) {
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
    } else if (c == u'"' || c == u'\'') {
      quote = c;
    } else if (c == u';') {
      sections << cur;
      cur.clear();
      continue;
    }
    // Quotes stay in the section because parse needs them to tell literal text from pattern.
    cur += c;
  }
  sections << cur;
  if (value == 0 && sections.size() > 2 && !sections[2].isEmpty())
    return formatSection(parse(sections[2]), value, s, false);
  // The negative section supplies its own mark, so the sign is left out: -5 under "0.00;(0.00)"
  // gives "(5,00)". An empty section falls through to the first one, which adds the minus.
  if (value < 0 && sections.size() > 1 && !sections[1].isEmpty())
    return formatSection(parse(sections[1]), value, s, false);
  return formatSection(parse(sections[0]), value, s, true);
}

QString FormatDateTime(const QString& mask, const QDateTime& value) {
  if (!value.isValid()) return {};
  const QString m = mask.isEmpty() ? QStringLiteral("dd/mm/yyyy") : mask;
  const QDate d = value.date();
  const QTime t = value.time();
  // Month names are always Brazilian Portuguese, whatever the system's language.
  const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  auto num = [](int v, int n) { return n >= 2 ? QString::number(v).rightJustified(2, u'0') : QString::number(v); };
  QString out;
  QChar lastField;  // "mm" right after an hour is minutes
  for (int i = 0; i < m.size();) {
    // Letters are compared in lower case, so "DD/MM/YYYY" works like "dd/mm/yyyy".
    const QChar c = m[i].toLower();
    if (c == u'"' || c == u'\'') {
      const int end = m.indexOf(m[i], i + 1);
      const int stop = end < 0 ? int(m.size()) : end;
      out += m.mid(i + 1, stop - i - 1);
      i = stop + 1;
      continue;
    }
    int n = 1;
    while (i + n < m.size() && m[i + n].toLower() == c) ++n;
    switch (c.unicode()) {
      case u'y':
        out += n >= 3 ? QString::number(d.year()) : num(d.year() % 100, 2);
        break;
      case u'm':
        if (lastField == u'h')
          out += num(t.minute(), n);
        else if (n >= 4)
          out += br.monthName(d.month());
        else if (n == 3)
          out += br.monthName(d.month(), QLocale::ShortFormat);
        else
          out += num(d.month(), n);
        break;
      case u'd':
        out += num(d.day(), n);
        break;
      case u'h':
        out += num(t.hour(), n);
        break;
      case u'n':
        out += num(t.minute(), n);
        break;
      case u's':
        out += num(t.second(), n);
        break;
      default:
        out += QString(m[i]).repeated(n);
        i += n;
        // Skips the update of lastField, so in "hh:mm" the colon does not hide the hour and "mm"
        // is read as minutes.
        continue;
    }
    lastField = c;
    i += n;
  }
  return out;
}

QString FormatValue(const QVariant& v, const QString& format, FieldKind kind, const NumberFormatSettings& nf) {
  if (!v.isValid() || v.isNull()) return {};
  switch (v.typeId()) {
    case QMetaType::QDate:
      return FormatDateTime(format, QDateTime(v.toDate(), QTime(0, 0)));
    case QMetaType::QDateTime:
      // With no mask, a date-time at exactly midnight is shown as a date only.
      return FormatDateTime(
          format.isEmpty() && v.toDateTime().time() != QTime(0, 0) ? QStringLiteral("dd/mm/yyyy hh:nn:ss") : format,
          v.toDateTime());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
      return FormatFloat(format, v.toDouble(), nf);
    default:
      if (!format.isEmpty() && (kind == FieldKind::Float || kind == FieldKind::Integer)) {
        bool ok = false;
        // Accepts a decimal comma, so "12,5" is read as 12.5. Text that does not convert, such as
        // "1.234,5", is returned unchanged.
        const double d = QString(v.toString()).replace(u',', u'.').toDouble(&ok);
        if (ok) return FormatFloat(format, d, nf);
      }
      return v.toString();
  }
}

#include "FixedWidth.h"

#include "Windows1252.h"

namespace fixedwidth {

namespace {
QString L(const char* s) { return QString::fromLatin1(s); }
}  // namespace

QString MissingFieldMessage(const char* layoutName, const char* fieldName) {
  return QStringLiteral("O registro %1 não tem o campo %2").arg(L(layoutName), L(fieldName));
}

QString MisplacedFieldMessage(const char* layoutName, const char* fieldName, int start, int expected) {
  return QStringLiteral("%1: o campo %2 começa na posição %3, esperada %4")
      .arg(L(layoutName), L(fieldName))
      .arg(start)
      .arg(expected);
}

QString FieldWithoutSourceMessage(const char* layoutName, const char* fieldName) {
  return QStringLiteral("%1: o campo %2 não tem origem").arg(L(layoutName), L(fieldName));
}

QString LiteralTooLongMessage(const char* layoutName, const char* fieldName) {
  return QStringLiteral("%1: o texto do campo %2 é maior que o campo").arg(L(layoutName), L(fieldName));
}

QString CoverageMessage(const char* layoutName, int covered, int length) {
  return QStringLiteral("%1: os campos cobrem %2 posições, o registro tem %3")
      .arg(L(layoutName))
      .arg(covered)
      .arg(length);
}

QString MalformedMessage(const char* layoutName, const char* fieldName) {
  return QStringLiteral("Registro %1 mal formado no campo %2").arg(L(layoutName), L(fieldName));
}

QString FieldLengthMessage(const char* layoutName, const char* fieldName, qsizetype got, int expected) {
  return QStringLiteral("O campo %1 do registro %2 tem %3 posições, esperadas %4")
      .arg(L(fieldName), L(layoutName))
      .arg(got)
      .arg(expected);
}

QString RecordLengthMessage(const char* layoutName, qsizetype got, int expected) {
  return QStringLiteral("O registro %1 tem %2 posições, esperadas %3").arg(L(layoutName)).arg(got).arg(expected);
}

QString NonAsciiMessage(const char* layoutName) {
  return QStringLiteral("O registro %1 contém um caractere fora do ASCII").arg(L(layoutName));
}

QString LineLengthMessage(int lineNumber, const char* layoutName, qsizetype got, int expected) {
  return QStringLiteral("Linha %1: registro %2 com %3 caracteres, esperados %4")
      .arg(lineNumber)
      .arg(L(layoutName))
      .arg(got)
      .arg(expected);
}

QString Justified(const QString& given, int width, bool left, QChar padding) {
  if (width < 0) width = 0;
  // composed first: a letter and its accents are one character of the code page
  const QString text =
      needsComposing(given.constData(), given.size()) ? given.normalized(QString::NormalizationForm_C) : given;
  return left ? text.left(width).leftJustified(width, padding) : text.right(width).rightJustified(width, padding);
}

QStringView Slice(const QString& line, int start, int length) {
  const qsizetype from = qsizetype(start) - 1;
  if (from < 0 || from >= line.size() || length <= 0) return QStringView();
  return QStringView(line).mid(from, qMin<qsizetype>(length, line.size() - from));
}

bool ConvertField(const char* name, int start, int length, Conversion conversion, const QString& line, int lineNumber,
                  ReadValue& value, QString& error) {
  const QStringView raw = Slice(line, start, length);
  value = ReadValue();
  value.text = raw.toString();
  if (conversion == Conversion::Text) return true;
  const QString trimmed = raw.trimmed().toString();
  if (conversion == Conversion::Trimmed) {
    value.text = trimmed;
    return true;
  }
  if (conversion == Conversion::OptionalInteger && trimmed.isEmpty()) {
    value.number = -1;
    return true;
  }
  // only these take blanks around their digits; in any other number a blank or a tab is an error
  const bool trims = conversion == Conversion::TrimmedInteger || conversion == Conversion::OptionalInteger ||
                     conversion == Conversion::TrimmedCents;
  const QString digitsText = trims ? trimmed : value.text;

  const auto fail = [&](const QString& what) {
    error = QStringLiteral("Linha %1, campo %2 (posições %3 a %4): \"%5\" %6")
                .arg(lineNumber)
                .arg(L(name))
                .arg(start)
                .arg(start + length - 1)
                .arg(value.text, what);
    return false;
  };
  bool digits = !digitsText.isEmpty();
  for (const QChar c : digitsText) digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
  if (!digits) return fail(QStringLiteral("não é um número válido"));

  switch (conversion) {
    case Conversion::Integer:
    case Conversion::TrimmedInteger:
    case Conversion::OptionalInteger:
    case Conversion::Cents:
    case Conversion::TrimmedCents: {
      bool ok = false;
      value.number = digitsText.toLongLong(&ok);
      if (!ok || digitsText.size() > 15) return fail(QStringLiteral("não é um número válido"));
      return true;
    }
    case Conversion::Date6:
    case Conversion::Date8: {
      const int size = conversion == Conversion::Date6 ? 6 : 8;
      if (digitsText.size() != size) return fail(QStringLiteral("não é uma data válida"));
      if (digitsText.count(QLatin1Char('0')) == size) return true;  // no date
      const int day = digitsText.mid(0, 2).toInt();
      const int month = digitsText.mid(2, 2).toInt();
      int year = digitsText.mid(4).toInt();
      if (size == 6) year += year > 69 ? 1900 : 2000;
      value.date = QDate(year, month, day);
      if (!value.date.isValid()) return fail(QStringLiteral("não é uma data válida"));
      return true;
    }
    default:
      return true;
  }
}

}  // namespace fixedwidth

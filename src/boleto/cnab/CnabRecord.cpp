#include "CnabRecord.h"

namespace cnab {

namespace {

QString Digits(qint64 value, int width) { return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')); }

QString AsText(const FieldValue& value) {
  if (const QString* s = std::get_if<QString>(&value)) return *s;
  return QString();
}

QString FormatField(const Field& field, const WriteContext& context) {
  switch (field.picture) {
    case Picture::Literal:
      return FormatarCampo(QString::fromLatin1(field.literal), field.length, true, QLatin1Char(field.padding));
    case Picture::Text:
      return FormatarCampo(AsText(field.source(context)), field.length, true, QLatin1Char(field.padding));
    case Picture::Number:
      return FormatarCampo(AsText(field.source(context)), field.length, false, QLatin1Char(field.padding));
    case Picture::Date6:
    case Picture::Date8: {
      const FieldValue value = field.source(context);
      QDate date;
      if (const QDate* d = std::get_if<QDate>(&value))
        date = *d;
      else if (const QDateTime* dt = std::get_if<QDateTime>(&value))
        date = dt->date();
      return FormatDate(date, field.picture == Picture::Date6 ? 6 : 8);
    }
    case Picture::Time6: {
      const FieldValue value = field.source(context);
      const QDateTime* dt = std::get_if<QDateTime>(&value);
      return dt && dt->isValid() ? dt->time().toString(QStringLiteral("HHmmss")) : QStringLiteral("000000");
    }
    case Picture::Amount: {
      const FieldValue value = field.source(context);
      const Currency* amount = std::get_if<Currency>(&value);
      const qint64 cents = amount ? amount->Cents() : 0;
      const QString text = Digits(cents, field.length);
      if (cents < 0 || text.size() > field.length)
        throw SlipError(QStringLiteral("O valor %1 não cabe no campo %2 do registro (%3 "
                                       "posições) - Nosso número: %4 / Seu número: %5")
                            .arg(amount->ToString(), QString::fromLatin1(field.name))
                            .arg(field.length)
                            .arg(context.titulo.NossoNumero, context.titulo.SeuNumero));
      return text;
    }
  }
  return QString();
}

}  // namespace

Field Lit(const char* name, int start, int length, const char* text, char padding) {
  return Field{name, start, length, Picture::Literal, padding, text, nullptr};
}

Field Blanks(int start, int length) { return Lit("brancos", start, length, "", ' '); }

Field Zeros(int start, int length) { return Lit("zeros", start, length, "", '0'); }

Field A(const char* name, int start, int length, FieldSource source) {
  return Field{name, start, length, Picture::Text, ' ', nullptr, source};
}

Field N(const char* name, int start, int length, FieldSource source) {
  return Field{name, start, length, Picture::Number, '0', nullptr, source};
}

Field Of(const char* name, int start, int length, Picture picture, char padding, FieldSource source) {
  return Field{name, start, length, picture, padding, nullptr, source};
}

QString WriteRecord(const RecordLayout& layout, const WriteContext& context) {
  return fixedwidth::WriteRecord<SlipError>(
      layout, [&](const Field& f) { return FormatField(f, context); }, fixedwidth::Charset::Ascii);
}

QString FormatDate(const QDate& date, int digits) {
  if (!date.isValid()) return QString(digits, QLatin1Char('0'));
  return date.toString(digits == 6 ? QStringLiteral("ddMMyy") : QStringLiteral("ddMMyyyy"));
}

}  // namespace cnab

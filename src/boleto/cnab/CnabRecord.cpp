#include "CnabRecord.h"

#include <cstring>

namespace cnab {

namespace {

QString Digits(qint64 value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

QString AsText(const FieldValue& value)
{
    if (const QString* s = std::get_if<QString>(&value))
        return *s;
    return QString();
}

QString FormatField(const Field& field, const WriteContext& context)
{
    switch (field.picture) {
    case Picture::Literal:
        return FormatarCampo(QString::fromLatin1(field.literal), field.length, true,
                             QLatin1Char(field.padding));
    case Picture::Text:
        return FormatarCampo(AsText(field.source(context)), field.length, true,
                             QLatin1Char(field.padding));
    case Picture::Number:
        return FormatarCampo(AsText(field.source(context)), field.length, false,
                             QLatin1Char(field.padding));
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
        return dt && dt->isValid() ? dt->time().toString(QStringLiteral("HHmmss"))
                                   : QStringLiteral("000000");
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

} // namespace

RecordLayout::RecordLayout(const char* name, int length,
                           std::initializer_list<std::vector<Field>> parts)
    : name(name), length(length)
{
    for (const auto& part : parts)
        fields.insert(fields.end(), part.begin(), part.end());
}

namespace {

template <class F>
const F& FieldIn(const std::vector<F>& fields, const char* layoutName, const char* fieldName)
{
    for (const F& f : fields)
        if (std::strcmp(f.name, fieldName) == 0)
            return f;
    throw SlipError(QStringLiteral("O registro %1 não tem o campo %2")
                        .arg(QString::fromLatin1(layoutName), QString::fromLatin1(fieldName)));
}

} // namespace

const Field& RecordLayout::FieldNamed(const char* fieldName) const
{
    return FieldIn(fields, name, fieldName);
}

const ReadField& ReadLayout::FieldNamed(const char* fieldName) const
{
    return FieldIn(fields, name, fieldName);
}

Field Lit(const char* name, int start, int length, const char* text, char padding)
{
    return Field{name, start, length, Picture::Literal, padding, text, nullptr};
}

Field Blanks(int start, int length) { return Lit("brancos", start, length, "", ' '); }

Field Zeros(int start, int length) { return Lit("zeros", start, length, "", '0'); }

Field A(const char* name, int start, int length, FieldSource source)
{
    return Field{name, start, length, Picture::Text, ' ', nullptr, source};
}

Field N(const char* name, int start, int length, FieldSource source)
{
    return Field{name, start, length, Picture::Number, '0', nullptr, source};
}

Field Of(const char* name, int start, int length, Picture picture, char padding,
         FieldSource source)
{
    return Field{name, start, length, picture, padding, nullptr, source};
}

QString CheckLayout(const RecordLayout& layout)
{
    int next = 1;
    for (const Field& f : layout.fields) {
        if (f.start != next || f.length <= 0)
            return QStringLiteral("%1: o campo %2 começa na posição %3, esperada %4")
                .arg(QString::fromLatin1(layout.name), QString::fromLatin1(f.name))
                .arg(f.start)
                .arg(next);
        if (f.picture != Picture::Literal && !f.source)
            return QStringLiteral("%1: o campo %2 não tem origem")
                .arg(QString::fromLatin1(layout.name), QString::fromLatin1(f.name));
        if (f.picture == Picture::Literal && int(std::strlen(f.literal)) > f.length)
            return QStringLiteral("%1: o texto do campo %2 é maior que o campo")
                .arg(QString::fromLatin1(layout.name), QString::fromLatin1(f.name));
        next += f.length;
    }
    if (next != layout.length + 1)
        return QStringLiteral("%1: os campos cobrem %2 posições, o registro tem %3")
            .arg(QString::fromLatin1(layout.name))
            .arg(next - 1)
            .arg(layout.length);
    return QString();
}

QString WriteRecord(const RecordLayout& layout, const WriteContext& context)
{
    QString line;
    line.reserve(layout.length);
    for (const Field& f : layout.fields) {
        if (line.size() != f.start - 1)
            throw SlipError(QStringLiteral("Registro %1 mal formado no campo %2")
                                .arg(QString::fromLatin1(layout.name), QString::fromLatin1(f.name)));
        const QString text = FormatField(f, context);
        if (text.size() != f.length)
            throw SlipError(QStringLiteral("O campo %1 do registro %2 tem %3 posições, esperadas %4")
                                .arg(QString::fromLatin1(f.name), QString::fromLatin1(layout.name))
                                .arg(text.size())
                                .arg(f.length));
        line += text;
    }
    if (line.size() != layout.length)
        throw SlipError(QStringLiteral("O registro %1 tem %2 posições, esperadas %3")
                            .arg(QString::fromLatin1(layout.name))
                            .arg(line.size())
                            .arg(layout.length));
    for (const QChar c : line)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            throw SlipError(QStringLiteral("O registro %1 contém um caractere fora do ASCII")
                                .arg(QString::fromLatin1(layout.name)));
    return line;
}

QString FormatDate(const QDate& date, int digits)
{
    if (!date.isValid())
        return QString(digits, QLatin1Char('0'));
    return date.toString(digits == 6 ? QStringLiteral("ddMMyy") : QStringLiteral("ddMMyyyy"));
}

QStringView Slice(const QString& line, int start, int length)
{
    const qsizetype from = qsizetype(start) - 1;
    if (from < 0 || from >= line.size() || length <= 0)
        return QStringView();
    return QStringView(line).mid(from, qMin<qsizetype>(length, line.size() - from));
}

ReadValue Convert(const ReadField& field, const QString& line, int linha)
{
    const QStringView raw = Slice(line, field.start, field.length);
    ReadValue value;
    value.text = raw.toString();
    if (field.conversion == Conversion::Text)
        return value;
    const QString trimmed = raw.trimmed().toString();
    if (field.conversion == Conversion::Trimmed) {
        value.text = trimmed;
        return value;
    }

    if (field.conversion == Conversion::OptionalInteger && trimmed.isEmpty()) {
        value.number = -1;
        return value;
    }

    const auto fail = [&](const QString& what) {
        return SlipError(QStringLiteral("Linha %1, campo %2 (posições %3 a %4): \"%5\" %6")
                             .arg(linha)
                             .arg(QString::fromLatin1(field.name))
                             .arg(field.start)
                             .arg(field.start + field.length - 1)
                             .arg(value.text, what));
    };
    bool digits = !trimmed.isEmpty();
    for (const QChar c : trimmed)
        digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!digits)
        throw fail(QStringLiteral("não é um número válido"));

    switch (field.conversion) {
    case Conversion::Integer:
    case Conversion::OptionalInteger:
    case Conversion::Cents: {
        bool ok = false;
        value.number = trimmed.toLongLong(&ok);
        if (!ok || trimmed.size() > 15)
            throw fail(QStringLiteral("não é um número válido"));
        value.amount = Currency::FromCents(value.number);
        return value;
    }
    case Conversion::Date6:
    case Conversion::Date8: {
        const int size = field.conversion == Conversion::Date6 ? 6 : 8;
        if (trimmed.size() != size)
            throw fail(QStringLiteral("não é uma data válida"));
        if (trimmed.count(QLatin1Char('0')) == size)
            return value; // no date
        const int day = trimmed.mid(0, 2).toInt();
        const int month = trimmed.mid(2, 2).toInt();
        int year = trimmed.mid(4).toInt();
        if (size == 6)
            year += year > 69 ? 1900 : 2000;
        value.date = QDate(year, month, day);
        if (!value.date.isValid())
            throw fail(QStringLiteral("não é uma data válida"));
        return value;
    }
    default:
        return value;
    }
}

namespace {

bool MayBeBlank(Conversion conversion)
{
    return conversion == Conversion::Text || conversion == Conversion::Trimmed
        || conversion == Conversion::OptionalInteger;
}

// Files passed between systems often lose their trailing blanks, or gain some: a line that
// differs from its record's length only by blanks at its end is taken at the record's length.
// A short line may only lack positions of fields that can be blank.
bool FitsByBlanks(const ReadLayout& layout, const QString& line)
{
    if (line.size() > layout.length) {
        for (qsizetype i = layout.length; i < line.size(); ++i)
            if (line.at(i) != QLatin1Char(' '))
                return false;
        return true;
    }
    for (const ReadField& f : layout.fields)
        if (f.length > 0 && f.start + f.length - 1 > line.size() && !MayBeBlank(f.conversion))
            return false;
    return true;
}

} // namespace

void ReadRecord(const ReadLayout& layout, const QString& line, ReadContext& context)
{
    if (line.size() != layout.length && !FitsByBlanks(layout, line))
        throw SlipError(QStringLiteral("Linha %1: registro %2 com %3 caracteres, esperados %4")
                            .arg(context.linha)
                            .arg(QString::fromLatin1(layout.name))
                            .arg(line.size())
                            .arg(layout.length));
    const QString fitted = line.size() == layout.length
        ? line
        : line.left(layout.length).leftJustified(layout.length, QLatin1Char(' '));
    for (const ReadField& f : layout.fields)
        f.target(context, Convert(f, fitted, context.linha));
}

} // namespace cnab

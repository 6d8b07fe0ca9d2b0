#pragma once

// Fixed-width records declared as field tables (name, start, length, picture, padding,
// source). One writer puts the fields of a record together and checks every length; one reader
// takes the fields of a line by the same kind of table, never reading past the end of a line.
// The tables are generic over what a field reads its value from (the source) and how a file
// family formats its pictures: a family gives its Picture enum (with a Literal member), its
// source type, the formatting of one field and the error type it throws.

#include <QDate>
#include <QString>
#include <QStringView>

#include <cstring>
#include <initializer_list>
#include <vector>

namespace fixedwidth {

template <class Picture, class Source>
struct Field {
  const char* name;
  int start;  // 1-based
  int length;
  Picture picture;
  char padding;         // ' ' or '0'
  const char* literal;  // the literal text (Picture::Literal), or the family's extra word
  Source source;        // what the value is read from (every picture but Literal)
};

// A record: its name, its length and its fields in order, covering every position once.
template <class F>
struct RecordLayout {
  RecordLayout(const char* name, int length, std::initializer_list<std::vector<F>> parts) : name(name), length(length) {
    for (const auto& part : parts) fields.insert(fields.end(), part.begin(), part.end());
  }
  const char* name;
  int length;
  std::vector<F> fields;

  // nullptr when the record has no such field
  const F* FindField(const char* fieldName) const {
    for (const F& f : fields)
      if (std::strcmp(f.name, fieldName) == 0) return &f;
    return nullptr;
  }
};

// The messages of the engine (used by the templates below).
QString MissingFieldMessage(const char* layoutName, const char* fieldName);
QString MisplacedFieldMessage(const char* layoutName, const char* fieldName, int start, int expected);
QString FieldWithoutSourceMessage(const char* layoutName, const char* fieldName);
QString LiteralTooLongMessage(const char* layoutName, const char* fieldName);
QString CoverageMessage(const char* layoutName, int covered, int length);
QString MalformedMessage(const char* layoutName, const char* fieldName);
QString FieldLengthMessage(const char* layoutName, const char* fieldName, qsizetype got, int expected);
QString RecordLengthMessage(const char* layoutName, qsizetype got, int expected);
QString NonAsciiMessage(const char* layoutName);

template <class Error, class F>
const F& FieldNamed(const RecordLayout<F>& layout, const char* fieldName) {
  if (const F* f = layout.FindField(fieldName)) return *f;
  throw Error(MissingFieldMessage(layout.name, fieldName));
}

// Checks a table: fields in order, each starting where the previous ended, covering the
// record exactly; a literal fits its field; every other field has a source. Empty text when
// sound, else what is wrong.
template <class F>
QString CheckLayout(const RecordLayout<F>& layout) {
  using Picture = decltype(F::picture);
  int next = 1;
  for (const F& f : layout.fields) {
    if (f.start != next || f.length <= 0) return MisplacedFieldMessage(layout.name, f.name, f.start, next);
    const bool literal = f.picture == Picture::Literal;
    if (!literal && !f.source) return FieldWithoutSourceMessage(layout.name, f.name);
    if (literal && f.literal && QString::fromUtf8(f.literal).size() > f.length)
      return LiteralTooLongMessage(layout.name, f.name);
    next += f.length;
  }
  if (next != layout.length + 1) return CoverageMessage(layout.name, next - 1, layout.length);
  return QString();
}

enum class Charset { Ascii, Any };

// Puts a record together: format(field) gives each field's text, which must have the field's
// length; the record must have its length. Throws Error naming the record and the field.
template <class Error, class F, class Format>
QString WriteRecord(const RecordLayout<F>& layout, Format&& format, Charset charset = Charset::Any) {
  QString line;
  line.reserve(layout.length);
  for (const F& f : layout.fields) {
    if (line.size() != f.start - 1) throw Error(MalformedMessage(layout.name, f.name));
    const QString text = format(f);
    if (text.size() != f.length) throw Error(FieldLengthMessage(layout.name, f.name, text.size(), f.length));
    line += text;
  }
  if (line.size() != layout.length) throw Error(RecordLengthMessage(layout.name, line.size(), layout.length));
  if (charset == Charset::Ascii)
    for (const QChar c : line)
      if (c.unicode() < 0x20 || c.unicode() > 0x7e) throw Error(NonAsciiMessage(layout.name));
  return line;
}

// Text cut to the width and padded on the right (left-aligned) or on the left.
QString Justified(const QString& text, int width, bool left, QChar padding);

// --- reading -------------------------------------------------------------------------------

// How a field of a line is taken.
enum class Conversion {
  Text,             // as it stands
  Trimmed,          // blanks removed at both ends
  Integer,          // digits only, every position of the field
  TrimmedInteger,   // blanks around removed, then Integer
  OptionalInteger,  // blanks around removed; all blanks give -1, else Integer
  Cents,            // digits only, every position of the field, a count of cents
  TrimmedCents,     // blanks around removed, then Cents
  Date6,            // ddmmyy, years above 69 in the 1900s; all zeros: no date
  Date8             // ddmmyyyy; all zeros: no date
};

struct ReadValue {
  QString text;
  qint64 number = 0;  // the integer and cents conversions
  QDate date;
};

template <class Target>
struct ReadField {
  const char* name;
  int start;
  int length;
  Conversion conversion;
  Target target;
};

template <class Target>
struct ReadLayout {
  const char* name;
  int length;
  std::vector<ReadField<Target>> fields;

  const ReadField<Target>* FindField(const char* fieldName) const {
    for (const auto& f : fields)
      if (std::strcmp(f.name, fieldName) == 0) return &f;
    return nullptr;
  }
};

template <class Error, class Target>
const ReadField<Target>& FieldNamed(const ReadLayout<Target>& layout, const char* fieldName) {
  if (const auto* f = layout.FindField(fieldName)) return *f;
  throw Error(MissingFieldMessage(layout.name, fieldName));
}

// The characters at [start, start + length) of a 1-based position, cut at the line's end.
QStringView Slice(const QString& line, int start, int length);

// Converts the field at [start, start + length) of a line; on failure returns false and puts
// the message (naming line and field) in error.
bool ConvertField(const char* name, int start, int length, Conversion conversion, const QString& line, int lineNumber,
                  ReadValue& value, QString& error);

template <class Error, class Target>
ReadValue Convert(const ReadField<Target>& field, const QString& line, int lineNumber) {
  ReadValue value;
  QString error;
  if (!ConvertField(field.name, field.start, field.length, field.conversion, line, lineNumber, value, error))
    throw Error(error);
  return value;
}

QString LineLengthMessage(int lineNumber, const char* layoutName, qsizetype got, int expected);

inline bool MayBeBlank(Conversion conversion) {
  return conversion == Conversion::Text || conversion == Conversion::Trimmed ||
         conversion == Conversion::OptionalInteger;
}

// Files passed between systems often lose their trailing blanks, or gain some: a line that
// differs from its record's length only by blanks at its end is taken at the record's length.
// A short line may only lack positions of fields that can be blank.
template <class Target>
bool FitsByBlanks(const ReadLayout<Target>& layout, const QString& line) {
  if (line.size() > layout.length) {
    for (qsizetype i = layout.length; i < line.size(); ++i)
      if (line.at(i) != QLatin1Char(' ')) return false;
    return true;
  }
  for (const auto& f : layout.fields)
    if (f.length > 0 && f.start + f.length - 1 > line.size() && !MayBeBlank(f.conversion)) return false;
  return true;
}

// Reads every field of the table from the line into the context, through each field's target
// (called as target(context, value)). The line must have the record's length, but for blanks
// at its end: a short line whose missing positions hold only fields that may be blank is read
// padded with blanks, a long one whose excess is blank is read cut.
template <class Error, class Target, class Context>
void ReadRecord(const ReadLayout<Target>& layout, const QString& line, Context& context, int lineNumber) {
  if (line.size() != layout.length && !FitsByBlanks(layout, line))
    throw Error(LineLengthMessage(lineNumber, layout.name, line.size(), layout.length));
  const QString fitted =
      line.size() == layout.length ? line : line.left(layout.length).leftJustified(layout.length, QLatin1Char(' '));
  for (const auto& f : layout.fields) f.target(context, Convert<Error>(f, fitted, lineNumber));
}

}  // namespace fixedwidth

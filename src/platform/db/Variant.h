#pragma once
// Exact decimal numbers and the variant value the data layer hands around.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace db {

// A decimal number kept exactly: value = mantissa / 10^scale. A result that does not fit
// raises EDecimalOverflow.
class EDecimalOverflow : public std::overflow_error {
 public:
  EDecimalOverflow() : std::overflow_error("decimal overflow") {}
};

class Decimal {
 public:
  Decimal() = default;
  Decimal(long long v) : m_(v), scale_(0) {}
  static Decimal fromMantissa(__int128 mantissa, int scale);
  // Parses "-123.45", "123,45" (with comma when allowComma), "1e3". Throws std::invalid_argument.
  static Decimal parse(const QString& text, bool allowComma = false);
  static std::optional<Decimal> tryParse(const QString& text, bool allowComma = false);
  static Decimal fromDouble(double v, int maxScale = 10);

  bool isZero() const { return m_ == 0; }
  bool isNegative() const { return m_ < 0; }
  int scale() const { return scale_; }
  double toDouble() const;
  long long toLongLong() const;         // truncated toward zero
  Decimal rounded(int decimals) const;  // half away from zero
  Decimal normalized() const;           // trailing zeros removed

  // Plain fixed notation with the given separator and exactly `decimals` places (-1: as stored).
  QString toString(QChar separator = '.', int decimals = -1) const;
  // The general form of numbers in text files: no thousands separator, only the decimals
  // needed, at most 15 significant digits, "0" for zero; scientific form only for very large
  // or very small values.
  QString toGeneralString(QChar separator) const;

  Decimal operator+(const Decimal& o) const;
  Decimal operator-(const Decimal& o) const;
  Decimal operator*(const Decimal& o) const;
  Decimal operator-() const;
  Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
  int compare(const Decimal& o) const;
  bool operator==(const Decimal& o) const { return compare(o) == 0; }
  bool operator!=(const Decimal& o) const { return compare(o) != 0; }
  bool operator<(const Decimal& o) const { return compare(o) < 0; }
  bool operator>(const Decimal& o) const { return compare(o) > 0; }

 private:
  __int128 m_ = 0;
  int scale_ = 0;
};

// The kinds of value a variant holds. The numeric kinds keep apart what callers tell apart
// (an integer, a floating value, an exact money value); Int64 and WideString exist for the
// routines that refuse them.
enum class VarType { Empty, Null, Bool, Int, Int64, Double, Currency, Date, String, WideString, Blob };

class Variant {
 public:
  Variant() = default;  // Empty
  static Variant null() {
    Variant v;
    v.t_ = VarType::Null;
    return v;
  }
  Variant(bool b) : t_(VarType::Bool), i_(b) {}
  Variant(int i) : t_(VarType::Int), i_(i) {}
  Variant(long i) : t_(VarType::Int64), i_(i) {}
  Variant(long long i) : t_(VarType::Int64), i_(i) {}
  Variant(double d) : t_(VarType::Double), d_(d) {}
  Variant(const Decimal& d) : t_(VarType::Currency), dec_(d) {}
  // Date-times are civil values (no time zone): an unset one is Null.
  Variant(const QDateTime& dt);
  Variant(const QDate& d);
  Variant(const QString& s) : t_(VarType::String), s_(s) {}
  Variant(const char* s) : t_(VarType::String), s_(QString::fromUtf8(s)) {}
  static Variant blob(const QByteArray& b) {
    Variant v;
    v.t_ = VarType::Blob;
    v.b_ = b;
    return v;
  }
  static Variant wideString(const QString& s) {
    Variant v(s);
    v.t_ = VarType::WideString;
    return v;
  }

  VarType type() const { return t_; }
  bool isNull() const { return t_ == VarType::Null || t_ == VarType::Empty; }
  bool isEmpty() const { return t_ == VarType::Empty; }
  bool isNumeric() const {
    return t_ == VarType::Int || t_ == VarType::Int64 || t_ == VarType::Double || t_ == VarType::Currency;
  }

  // Text of the value as the module shows it: dates "dd/mm/yyyy" (with " hh:nn:ss" when the
  // time is not midnight), numbers in the general form with the given decimal separator.
  QString toString(QChar decimalSeparator = ',') const;
  // the text of a String or WideString value without a copy; nullptr for the other kinds
  const QString* stringRef() const { return t_ == VarType::String || t_ == VarType::WideString ? &s_ : nullptr; }
  // Text for the database: numbers with a point, dates in ISO form; Null and the empty text
  // as nullopt.
  std::optional<QByteArray> toSqlText() const;
  double toDouble() const;  // throws for non-numeric text
  long long toLongLong() const;
  Decimal toDecimal() const;
  QDateTime toDateTime() const;  // a civil date-time (see civilDateTime)
  bool toBool() const;
  QByteArray toBytes() const;

  bool operator==(const Variant& o) const;
  bool operator!=(const Variant& o) const { return !(*this == o); }

 private:
  VarType t_ = VarType::Empty;
  long long i_ = 0;
  double d_ = 0;
  Decimal dec_;
  QDateTime dt_;
  QString s_;
  QByteArray b_;
};

// Error of a conversion the caller asked for.
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Shared text forms used for dates in messages and files.
QString formatDateTime(const QDateTime& dt);

// Date-times of the database are civil values without a time zone. The layer keeps them as
// QDateTime in UTC form, so no local-time rule (summer time) moves or voids them.
QDateTime civilDateTime(const QDate& date, const QTime& time = QTime(0, 0));
// The same wall-clock reading as a civil value; a date-time without a valid date is unset.
QDateTime civilDateTime(const QDateTime& dt);
// Reads the server's text form "yyyy-MM-dd[ HH:mm:ss[.ffffff]]"; an invalid result when the
// text is not one (such as "infinity").
QDateTime parseSqlDateTime(const char* text, qsizetype len);
// The server's text form of a civil date-time (milliseconds only when there are any).
QByteArray sqlDateTimeText(const QDateTime& dt);
// Reads "d/m/yyyy[ h:nn[:ss]]" or "yyyy-mm-dd[ hh:nn[:ss]]"; an invalid result otherwise.
QDateTime parseDateTimeText(const QString& text);

// Type OID the server is told for a value: 0 (unknown, typed by its place) for texts, Null
// and flags.
unsigned sqlTypeOf(const Variant& v);
// The shortest text that reads back as the same double.
QByteArray shortestDoubleText(double v);

}  // namespace db

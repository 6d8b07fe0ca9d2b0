#include "Variant.h"

#include <QRegularExpression>
#include <charconv>
#include <cstdio>
#include <limits>
#include <cmath>

namespace db {

namespace {

__int128 mulChecked(__int128 a, __int128 b) {
  __int128 r;
  if (__builtin_mul_overflow(a, b, &r)) throw EDecimalOverflow();
  return r;
}

__int128 addChecked(__int128 a, __int128 b) {
  __int128 r;
  if (__builtin_add_overflow(a, b, &r)) throw EDecimalOverflow();
  return r;
}

__int128 pow10i(int n) {
  __int128 r = 1;
  while (n-- > 0) r = mulChecked(r, 10);
  return r;
}

// m * 10^n, or nullopt when it does not fit.
std::optional<__int128> scaledUp(__int128 m, int n) {
  try {
    return mulChecked(m, pow10i(n));
  } catch (const EDecimalOverflow&) {
    return std::nullopt;
  }
}

constexpr int kMaxDigits = 36;
constexpr __int128 kInt128Min = static_cast<__int128>(static_cast<unsigned __int128>(1) << 127);

int digitCount(__int128 v) {
  if (v < 0) v = -v;
  int n = 0;
  while (v > 0) {
    v /= 10;
    ++n;
  }
  return n;
}

QString mantissaDigits(__int128 v) {
  if (v < 0) v = -v;
  if (v == 0) return QStringLiteral("0");
  QString s;
  while (v > 0) {
    s.prepend(QChar('0' + int(v % 10)));
    v /= 10;
  }
  return s;
}

// Rounds m / 10^drop to an integer, half away from zero.
__int128 roundDrop(__int128 m, int drop) {
  if (drop <= 0) return m;
  __int128 p = pow10i(drop);
  __int128 q = m / p, r = m % p;
  if (r < 0) r = -r;
  if (r * 2 >= p) q += (m < 0 ? -1 : 1);
  return q;
}

}  // namespace

Decimal Decimal::fromMantissa(__int128 mantissa, int scale) {
  Decimal d;
  d.m_ = mantissa;
  d.scale_ = scale;
  while (d.scale_ < 0) {
    d.m_ = mulChecked(d.m_, 10);
    ++d.scale_;
  }
  return d;
}

Decimal Decimal::operator-() const {
  if (m_ == kInt128Min) throw EDecimalOverflow();
  return fromMantissa(-m_, scale_);
}

std::optional<Decimal> Decimal::tryParse(const QString& input, bool allowComma) {
  QString t = input.trimmed();
  if (t.isEmpty()) return std::nullopt;
  int i = 0;
  bool neg = false;
  if (t[i] == '-' || t[i] == '+') {
    neg = t[i] == '-';
    ++i;
  }
  __int128 m = 0;
  int scale = 0, digits = 0;
  bool point = false, any = false;
  for (; i < t.size(); ++i) {
    QChar c = t[i];
    if (c.isDigit()) {
      any = true;
      if (m == 0 && c == '0' && !point) continue;
      if (digits >= kMaxDigits) {
        if (!point) return std::nullopt;  // too many integer digits
        continue;                         // extra decimals are cut
      }
      m = m * 10 + (c.unicode() - '0');
      ++digits;
      if (point) ++scale;
    } else if ((c == '.' || (allowComma && c == ',')) && !point) {
      point = true;
    } else if ((c == 'e' || c == 'E') && any) {
      bool ok = false;
      int e = t.mid(i + 1).toInt(&ok);
      if (!ok || e > 30 || e < -30) return std::nullopt;
      scale -= e;
      i = t.size();
      break;
    } else {
      return std::nullopt;
    }
  }
  if (!any) return std::nullopt;
  try {
    return fromMantissa(neg ? -m : m, scale);
  } catch (const EDecimalOverflow&) {
    return std::nullopt;  // too large, as too many digits are
  }
}

Decimal Decimal::parse(const QString& text, bool allowComma) {
  auto d = tryParse(text, allowComma);
  if (!d) throw std::invalid_argument(("'" + text + "' is not a valid number").toStdString());
  return *d;
}

Decimal Decimal::fromDouble(double v, int maxScale) {
  if (!std::isfinite(v)) throw std::invalid_argument("not a finite number");
  // 15 significant digits, as the value was typed
  QString s = QString::number(v, 'g', 15);
  Decimal d = parse(s);
  if (d.scale_ > maxScale) d = d.rounded(maxScale);
  return d.normalized();
}

double Decimal::toDouble() const { return QString(toString('.')).toDouble(); }

long long Decimal::toLongLong() const {
  __int128 v = m_ / pow10i(scale_);
  if (v > std::numeric_limits<long long>::max() || v < std::numeric_limits<long long>::min()) throw EDecimalOverflow();
  return static_cast<long long>(v);
}

Decimal Decimal::rounded(int decimals) const {
  if (decimals >= scale_) return fromMantissa(mulChecked(m_, pow10i(decimals - scale_)), decimals);
  return fromMantissa(roundDrop(m_, scale_ - decimals), decimals);
}

Decimal Decimal::normalized() const {
  Decimal d = *this;
  while (d.scale_ > 0 && d.m_ % 10 == 0) {
    d.m_ /= 10;
    --d.scale_;
  }
  if (d.m_ == 0) d.scale_ = 0;
  return d;
}

QString Decimal::toString(QChar separator, int decimals) const {
  Decimal d = decimals < 0 ? *this : rounded(decimals);
  QString digits = mantissaDigits(d.m_);
  if (d.scale_ > 0) {
    if (digits.size() <= d.scale_) digits = QString(d.scale_ - digits.size() + 1, '0') + digits;
    digits.insert(digits.size() - d.scale_, separator);
  }
  return (d.m_ < 0 ? QStringLiteral("-") : QString()) + digits;
}

QString Decimal::toGeneralString(QChar separator) const {
  if (m_ == 0) return QStringLiteral("0");
  Decimal d = normalized();
  int nd = digitCount(d.m_);
  if (nd > 15) {  // keep 15 significant digits
    int drop = nd - 15;
    __int128 m = roundDrop(d.m_, drop);
    d = fromMantissa(m, d.scale_ - drop).normalized();
    nd = digitCount(d.m_);
  }
  int exponent = nd - d.scale_ - 1;  // position of the first digit
  bool tiny = exponent < -5;         // below 0.00001
  if (exponent < 15 && !tiny) return d.toString(separator);
  QString digits = mantissaDigits(d.m_);
  while (digits.size() > 1 && digits.endsWith('0')) digits.chop(1);
  QString s = digits.left(1);
  if (digits.size() > 1) s += separator + digits.mid(1);
  s += QStringLiteral("E") + QString::number(exponent);
  return (d.m_ < 0 ? QStringLiteral("-") : QString()) + s;
}

Decimal Decimal::operator+(const Decimal& o) const {
  int s = std::max(scale_, o.scale_);
  return fromMantissa(addChecked(mulChecked(m_, pow10i(s - scale_)), mulChecked(o.m_, pow10i(s - o.scale_))), s);
}

Decimal Decimal::operator-(const Decimal& o) const { return *this + (-o); }

Decimal Decimal::operator*(const Decimal& o) const {
  __int128 m;
  if (__builtin_mul_overflow(m_, o.m_, &m)) {
    // trailing zeros may be all that does not fit
    Decimal a = normalized(), b = o.normalized();
    if (a.scale_ == scale_ && b.scale_ == o.scale_) throw EDecimalOverflow();
    return a * b;
  }
  Decimal r = fromMantissa(m, scale_ + o.scale_);
  while (r.scale_ > 18) r = r.rounded(r.scale_ - 1);
  return r;
}

int Decimal::compare(const Decimal& o) const {
  int s = std::max(scale_, o.scale_);
  // a side that does not fit at the common scale is the larger in size
  auto a = scaledUp(m_, s - scale_);
  if (!a) return m_ < 0 ? -1 : 1;
  auto b = scaledUp(o.m_, s - o.scale_);
  if (!b) return o.m_ < 0 ? 1 : -1;
  return *a < *b ? -1 : (*a > *b ? 1 : 0);
}

QDateTime civilDateTime(const QDate& date, const QTime& time) {
  if (!date.isValid()) return {};
  return QDateTime(date, time.isValid() ? time : QTime(0, 0), Qt::UTC);
}

QDateTime civilDateTime(const QDateTime& dt) {
  // date() and time() give the wall-clock reading even of a local time in a summer-time gap
  if (dt.timeSpec() == Qt::UTC) return dt;
  return civilDateTime(dt.date(), dt.time());
}

namespace {

// Reads `n` digits at p; -1 when they are not all digits.
int digitsAt(const char* p, int n) {
  int v = 0;
  for (int i = 0; i < n; ++i) {
    if (p[i] < '0' || p[i] > '9') return -1;
    v = v * 10 + (p[i] - '0');
  }
  return v;
}

}  // namespace

QDateTime parseSqlDateTime(const char* t, qsizetype len) {
  if (len < 10 || t[4] != '-' || t[7] != '-') return {};
  int y = digitsAt(t, 4), mo = digitsAt(t + 5, 2), d = digitsAt(t + 8, 2);
  if (y < 0 || mo < 0 || d < 0) return {};
  QDate date(y, mo, d);
  if (!date.isValid()) return {};
  QTime time(0, 0);
  qsizetype i = 10;
  if (len >= 19 && (t[10] == ' ' || t[10] == 'T') && t[13] == ':' && t[16] == ':') {
    int h = digitsAt(t + 11, 2), mi = digitsAt(t + 14, 2), s = digitsAt(t + 17, 2);
    if (h < 0 || mi < 0 || s < 0) return {};
    int ms = 0;
    i = 19;
    if (i < len && t[i] == '.') {
      int scale = 100;
      for (++i; i < len && t[i] >= '0' && t[i] <= '9'; ++i, scale /= 10) ms += (t[i] - '0') * scale;
    }
    time = QTime(h, mi, s, ms);
    if (!time.isValid()) return {};
  }
  // what follows may only be the offset of a timestamp with time zone
  if (i < len && t[i] != '+' && t[i] != '-') return {};
  return civilDateTime(date, time);
}

QByteArray sqlDateTimeText(const QDateTime& dt) {
  const QDate d = dt.date();
  const QTime t = dt.time();
  char buf[40];
  int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(), d.day(), t.hour(),
                        t.minute(), t.second());
  if (t.msec()) n += std::snprintf(buf + n, sizeof buf - size_t(n), ".%03d", t.msec());
  return QByteArray(buf, n);
}

QDateTime parseDateTimeText(const QString& input) {
  const QString text = input.trimmed();
  static const QRegularExpression brazilian(
      QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})(?: (\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
  if (auto m = brazilian.match(text); m.hasMatch()) {
    const QDate date(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    const QTime time =
        m.capturedLength(4) ? QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt()) : QTime(0, 0);
    return date.isValid() && time.isValid() ? civilDateTime(date, time) : QDateTime();
  }
  const QByteArray t = text.toLatin1();
  if (t.size() == 16) return parseSqlDateTime((t + ":00").constData(), 19);  // without seconds
  return parseSqlDateTime(t.constData(), t.size());
}

QByteArray shortestDoubleText(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return QByteArray(buf, int(r.ptr - buf));
}

unsigned sqlTypeOf(const Variant& v) {
  switch (v.type()) {
    case VarType::Int:
      return 23;  // int4
    case VarType::Int64:
      return 20;           // int8
    case VarType::Double:  // as an exact number, as the module's numbers are
    case VarType::Currency:
      return 1700;  // numeric
    case VarType::Date:
      return 1114;  // timestamp
    case VarType::Blob:
      return 17;  // bytea
    default:
      return 0;
  }
}

Variant::Variant(const QDateTime& dt) : t_(VarType::Date), dt_(civilDateTime(dt)) {
  if (!dt_.isValid()) t_ = VarType::Null;
}

Variant::Variant(const QDate& d) : Variant(civilDateTime(d)) {}

QString formatDateTime(const QDateTime& dt) {
  if (!dt.isValid()) return {};
  if (dt.time() == QTime(0, 0)) return dt.toString(QStringLiteral("dd/MM/yyyy"));
  return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QString Variant::toString(QChar sep) const {
  switch (t_) {
    case VarType::Empty:
    case VarType::Null:
      return {};
    case VarType::Bool:
      return i_ ? QStringLiteral("True") : QStringLiteral("False");
    case VarType::Int:
    case VarType::Int64:
      return QString::number(i_);
    case VarType::Double:
      return Decimal::fromDouble(d_, 15).toGeneralString(sep);
    case VarType::Currency:
      return dec_.toGeneralString(sep);
    case VarType::Date:
      return formatDateTime(dt_);
    case VarType::String:
    case VarType::WideString:
      return s_;
    case VarType::Blob:
      return QString::fromLatin1(b_);
  }
  return {};
}

std::optional<QByteArray> Variant::toSqlText() const {
  switch (t_) {
    case VarType::Empty:
    case VarType::Null:
      return std::nullopt;
    case VarType::Bool:
      return QByteArray(i_ ? "1" : "0");
    case VarType::Int:
    case VarType::Int64:
      return QByteArray::number(i_);
    case VarType::Double:
      return shortestDoubleText(d_);
    case VarType::Currency:
      return dec_.toString('.').toLatin1();
    case VarType::Date:
      return sqlDateTimeText(dt_);
    case VarType::String:
    case VarType::WideString:
      // an empty text is Null to the database, as the module's SQL has always seen it
      if (s_.isEmpty()) return std::nullopt;
      return s_.toUtf8();
    case VarType::Blob:
      return "\\x" + b_.toHex();
  }
  return std::nullopt;
}

double Variant::toDouble() const {
  switch (t_) {
    case VarType::Empty:
    case VarType::Null:
      return 0;
    case VarType::Bool:
    case VarType::Int:
    case VarType::Int64:
      return double(i_);
    case VarType::Double:
      return d_;
    case VarType::Currency:
      return dec_.toDouble();
    case VarType::Date:
      return double(QDate(1899, 12, 30).daysTo(dt_.date())) + dt_.time().msecsSinceStartOfDay() / 86400000.0;
    default:
      break;
  }
  auto d = Decimal::tryParse(s_, true);
  if (!d) throw EConvertError(("'" + s_ + "' is not a valid floating point value").toStdString());
  return d->toDouble();
}

long long Variant::toLongLong() const {
  switch (t_) {
    case VarType::Bool:
    case VarType::Int:
    case VarType::Int64:
      return i_;
    case VarType::Currency:
      return dec_.rounded(0).toLongLong();
    case VarType::Double:
      return std::llround(d_);
    case VarType::String:
    case VarType::WideString: {
      bool ok = false;
      long long v = s_.trimmed().toLongLong(&ok);
      if (!ok) throw EConvertError(("'" + s_ + "' is not a valid integer value").toStdString());
      return v;
    }
    default:
      return std::llround(toDouble());
  }
}

Decimal Variant::toDecimal() const {
  switch (t_) {
    case VarType::Empty:
    case VarType::Null:
      return Decimal();
    case VarType::Bool:
    case VarType::Int:
    case VarType::Int64:
      return Decimal(i_);
    case VarType::Double:
      return Decimal::fromDouble(d_);
    case VarType::Currency:
      return dec_;
    case VarType::String:
    case VarType::WideString: {
      auto d = Decimal::tryParse(s_, true);
      if (!d) throw EConvertError(("'" + s_ + "' is not a valid floating point value").toStdString());
      return *d;
    }
    default:
      throw EConvertError("value is not a number");
  }
}

QDateTime Variant::toDateTime() const {
  if (t_ == VarType::Date) return dt_;
  if (isNull()) return {};
  if (t_ == VarType::String || t_ == VarType::WideString) {
    QDateTime d = parseDateTimeText(s_);
    if (d.isValid()) return d;
    throw EConvertError(("'" + s_ + "' is not a valid date").toStdString());
  }
  if (isNumeric()) {
    double v = toDouble();
    QDate d = QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(v)));
    return civilDateTime(d, QTime(0, 0).addMSecs(int(std::llround((v - std::floor(v)) * 86400000.0))));
  }
  throw EConvertError("value is not a date");
}

bool Variant::toBool() const {
  switch (t_) {
    case VarType::Empty:
    case VarType::Null:
      return false;
    case VarType::String:
    case VarType::WideString: {
      QString s = s_.trimmed().toLower();
      if (s == "true") return true;
      if (s == "false") return false;
      return toDouble() != 0;
    }
    default:
      return toDouble() != 0;
  }
}

QByteArray Variant::toBytes() const {
  if (t_ == VarType::Blob) return b_;
  return toString().toUtf8();
}

bool Variant::operator==(const Variant& o) const {
  if (isNull() || o.isNull()) return isNull() && o.isNull() && t_ == o.t_;
  if (isNumeric() && o.isNumeric()) return toDecimal() == o.toDecimal();
  if (t_ == VarType::Date && o.t_ == VarType::Date) return dt_ == o.dt_;
  if (t_ == VarType::Blob || o.t_ == VarType::Blob) return toBytes() == o.toBytes();
  return toString() == o.toString();
}

}  // namespace db

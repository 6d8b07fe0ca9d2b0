#pragma once

// Fixed-point money with four decimal places (a count of ten-thousandths), exact in
// additions and in the conversion to cents.

#include <QString>
#include <QtGlobal>

namespace boleto {

class Currency {
 public:
  constexpr Currency() = default;

  static constexpr Currency FromRaw(qint64 tenThousandths) { return Currency(tenThousandths); }
  static constexpr Currency FromCents(qint64 cents) { return Currency(cents * 100); }
  static constexpr Currency FromUnits(qint64 units) { return Currency(units * 10000); }
  // "1234.5", "-0,005", "100": a sign, digits, and up to four decimals after "." or ",".
  // Throws SlipError on anything else.
  static Currency FromText(const QString& text);

  constexpr qint64 Raw() const { return m_value; }
  // Whole cents, a half going away from zero.
  constexpr qint64 Cents() const { return m_value >= 0 ? (m_value + 50) / 100 : -((-m_value + 50) / 100); }
  // Plain decimal text with the given number of places (rounded half away from zero).
  QString ToString(int decimals = 2) const;

  friend constexpr bool operator==(Currency a, Currency b) { return a.m_value == b.m_value; }
  friend constexpr auto operator<=>(Currency a, Currency b) { return a.m_value <=> b.m_value; }
  friend constexpr Currency operator+(Currency a, Currency b) { return Currency(a.m_value + b.m_value); }
  friend constexpr Currency operator-(Currency a, Currency b) { return Currency(a.m_value - b.m_value); }

 private:
  constexpr explicit Currency(qint64 v) : m_value(v) {}
  qint64 m_value = 0;
};

}  // namespace boleto

using boleto::Currency;

#include "Variant.h"

#include <gtest/gtest.h>

using db::Decimal;
using db::Variant;

TEST(Decimal, GeneralFormWithComma) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"0", "0"},
      {"0.00", "0"},
      {"1234.50", "1234,5"},
      {"-0.01", "-0,01"},
      {"100", "100"},
      {"12345678901234567", "1,23456789012346E16"},  // beyond 15 digits: rounded, scientific
      {"123456789012345", "123456789012345"},
      {"0.1234567890123456", "0,123456789012346"},
      {"0.00001", "0,00001"},
      {"0.000001", "1E-6"},
  };
  for (const auto& c : cases) EXPECT_EQ(Decimal::parse(c.in).toGeneralString(','), QString::fromLatin1(c.out)) << c.in;
}

TEST(Decimal, ExactArithmeticAndRounding) {
  Decimal a = Decimal::parse("0.1"), b = Decimal::parse("0.2");
  EXPECT_EQ((a + b).toString('.'), "0.3");
  EXPECT_EQ(Decimal::parse("2.345").rounded(2).toString(','), "2,35");
  EXPECT_EQ(Decimal::parse("-2.345").rounded(2).toString(','), "-2,35");
  EXPECT_EQ((Decimal::parse("1.5") * Decimal::parse("3")).normalized().toString('.'), "4.5");
  EXPECT_EQ(Decimal::parse("1,25", true).toString('.'), "1.25");
  EXPECT_FALSE(Decimal::tryParse("1.2.3").has_value());
  EXPECT_FALSE(Decimal::tryParse("abc").has_value());
}

TEST(Variant, TextForms) {
  EXPECT_EQ(Variant(QDateTime(QDate(2024, 2, 29), QTime(0, 0))).toString(), "29/02/2024");
  EXPECT_EQ(Variant(QDateTime(QDate(2024, 2, 29), QTime(13, 5, 7))).toString(), "29/02/2024 13:05:07");
  EXPECT_EQ(Variant(2.5).toString(), "2,5");
  EXPECT_EQ(Variant::null().toString(), "");
  EXPECT_EQ(*Variant(Decimal::parse("10.50")).toSqlText(), "10.50");
}

TEST(Decimal, OverflowRaisesInsteadOfWrapping) {
  const Decimal big = Decimal::parse("99999999999999999999999999999999999");  // 35 digits
  EXPECT_THROW(big * big, db::EDecimalOverflow);
  EXPECT_THROW(big * Decimal(10000), db::EDecimalOverflow);
  EXPECT_THROW(Decimal::parse("99999999999999999999999999999999999.9") + Decimal::parse("0.0000000000001"),
               db::EDecimalOverflow);
  EXPECT_THROW(big.rounded(10), db::EDecimalOverflow);
  EXPECT_THROW(big.toLongLong(), db::EDecimalOverflow);
  EXPECT_FALSE(Decimal::tryParse("99999999999999999999e30").has_value());
  // trailing zeros that do not fit are dropped first
  EXPECT_EQ(
      (Decimal::parse("2.0000000000000000000") * Decimal::parse("3.00000000000000000000")).normalized().toString('.'),
      "6");
  // values too far apart to share a scale still compare
  EXPECT_LT(Decimal::parse("0.000000000000000000000001"), big);
  EXPECT_GT(Decimal::parse("0.000000000000000000000001"), -big);
  EXPECT_LT(-big, Decimal::parse("-0.000000000000000000000001"));
}

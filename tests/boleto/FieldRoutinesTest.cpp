// Check digits, the due-date factor and the fixed-width field routines.

#include "FieldRoutines.h"
#include "Currency.h"

#include "SlipStandard.h"

#include "SlipTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(CheckDigits, PublishedExamples) {
  EXPECT_EQ(DigitoModulo10(S("123")), S("0"));
  EXPECT_EQ(DigitoModulo10(S("2379")), S("6"));
  EXPECT_EQ(DigitoModulo11(S("237")), S("2"));
  EXPECT_EQ(DigitoModulo11(S("001")), S("9"));
  EXPECT_EQ(DigitoModulo11(S("123456")), S("0"));
  EXPECT_EQ(DigitoModulo11(S("1")), S("9"));
  EXPECT_EQ(DigitoModulo11(S("2379"), 9, true), S("6"));
  EXPECT_EQ(DigitoModulo11(S("123456"), 9, true), S("0"));
  EXPECT_EQ(DigitoModulo11Safra(S("123456")), S("1"));
  EXPECT_EQ(DigitoModulo11Safra(S("2379")), S("5"));
  EXPECT_EQ(DigitoModulo10Pesos(S("123")), S("9"));
}

TEST(CheckDigits, Base9AgreesWithModulo11AndEmptyTextsGiveTheirZeroResult) {
  for (const char* digits : {"0", "19", "237", "123456", "99999999999", "40070312345"})
    EXPECT_EQ(DigitoModulo11Base9(S(digits)), DigitoModulo11(S(digits))) << digits;
  EXPECT_EQ(DigitoModulo10(QString()), S("0"));
  EXPECT_EQ(DigitoModulo11(QString()), S("0"));
  EXPECT_EQ(DigitoModulo11Base9(QString()), S("0"));
  EXPECT_EQ(DigitoModulo11Safra(QString()), S("1"));
}

TEST(CheckDigits, NonDigitsEndInAClearError) {
  for (const char* bad : {"12A", " 12", "1-2", "1.5"}) {
    EXPECT_THROW(DigitoModulo10(S(bad)), SlipError) << bad;
    EXPECT_THROW(DigitoModulo11(S(bad)), SlipError) << bad;
    EXPECT_THROW(DigitoModulo11Safra(S(bad)), SlipError) << bad;
    EXPECT_THROW(DigitoModulo10Pesos(S(bad)), SlipError) << bad;
  }
  try {
    DigitoModulo11(S("9X1"));
    FAIL();
  } catch (const SlipError& e) {
    EXPECT_EQ(e.Message(), S("'X' não é um valor inteiro válido"));
  }
  EXPECT_THROW(DigitoModulo10Pesos(S("1234567890123456789012")), SlipError);  // 22 digits
}

TEST(CheckDigits, AsbaceRaisesTheFirstDigitOnRemainderOne) {
  // first digits 5 and 9 meet a remainder of 1 and become 6 and 0
  EXPECT_EQ(DuploDigitoAsbace(S("00000010123456789014021")), S("68"));
  EXPECT_EQ(DuploDigitoAsbace(S("00000016123456789014021")), S("06"));
  EXPECT_EQ(DuploDigitoAsbace(S("12345678123456789014021")), S("31"));
  EXPECT_THROW(DuploDigitoAsbace(S("1234A")), SlipError);
}

TEST(CheckDigits, SicoobWeights3197) {
  // 4133 + 000001234 5 + 0000123: weights 3,1,9,7 from the left, 11 minus the remainder
  EXPECT_EQ(CalcularDigitoSicoob(S("4133"), S("0000012345"), S("0000123")), S("4"));
  EXPECT_EQ(CalcularDigitoSicoob(S("0000"), S("0000000000"), S("0000000")), S("0"));
}

TEST(DueDateFactor, DayCountOfTheRoutine) {
  EXPECT_EQ(FatorDeVencimento(QDate(2000, 7, 3)), S("1000"));
  EXPECT_EQ(FatorDeVencimento(QDate(2025, 2, 21)), S("9999"));
  EXPECT_EQ(FatorDeVencimento(QDate(2025, 2, 22)), S("10000"));
  EXPECT_EQ(FatorDeVencimento(QDate(1997, 10, 6)), S("-1"));
}

TEST(DueDateFactor, BarCodeFieldRestartsAt1000On20250222) {
  const struct {
    QDate due;
    const char* field;
  } cases[] = {
      {QDate(2000, 7, 3), "1000"},
      {QDate(2025, 2, 21), "9999"},
      {QDate(1997, 10, 7), "0000"},
      {QDate(1999, 1, 1), "0451"},
      {QDate(2025, 2, 22), "1000"},
      {QDate(2025, 2, 23), "1001"},
      {QDate(2026, 12, 17), "1663"},
      {QDate(2049, 10, 13), "9999"},
      {QDate(2049, 10, 14), "1000"},  // 9000 days after the restart: restarts again
      {QDate(), "0000"},
      {QDate(1990, 1, 1), "0000"},  // no due date
  };
  for (const auto& c : cases)
    EXPECT_EQ(FatorVencimentoCodigoBarras(c.due), S(c.field)) << c.due.toString(Qt::ISODate).toStdString();
}

TEST(FixedWidthField, PublishedExamples) {
  EXPECT_EQ(FormatarCampo(S("1"), 3), S("001"));
  EXPECT_EQ(FormatarCampo(S("1234"), 3), S("234"));
  EXPECT_EQ(FormatarCampo(S("São João"), 10, true, QLatin1Char(' ')), S("SAO JOAO  "));
  EXPECT_EQ(FormatarCampo(S("ação"), 6, false, QLatin1Char('*')), S("  ACAO"));
  EXPECT_EQ(FormatarCampo(S("ABCDEF"), 3, true, QLatin1Char(' ')), S("ABC"));
}

TEST(FixedWidthField, FoldsBlanksTrimsAndFills) {
  EXPECT_EQ(FormatarCampo(S("Ñandú Çà ö"), 10, true, QLatin1Char(' ')), S("NANDU CA O"));
  EXPECT_EQ(FormatarCampo(S("Åß?º\tx"), 6, true, QLatin1Char(' ')), S("     X"));
  EXPECT_EQ(FormatarCampo(S("  ab  "), 4, true, QLatin1Char('z')), S("ABZZ"));
  EXPECT_EQ(FormatarCampo(S("a@b#c/d"), 7, true, QChar()), S("A@B#C/D"));
  EXPECT_EQ(FormatarCampo(S("xyz"), 0), QString());
  EXPECT_EQ(FormatarCampo(S("xyz"), -2), QString());
}

TEST(EditMask, TaxNumbersAndPostalCodes) {
  const QString cnpj = S("!00\\.000\\.000\\/0000\\-00;0; ");
  const QString cpf = S("!000\\.000\\.000\\-00;0; ");
  EXPECT_EQ(FormatarMascara(cnpj, S("12345678000190")), S("12.345.678/0001-90"));
  EXPECT_EQ(FormatarMascara(S("00000-000;0; "), S("01310100")), S("01310-100"));
  EXPECT_EQ(FormatarMascara(cpf, S("1234567890")), S(" 12.345.678-90"));
  EXPECT_EQ(FormatarMascara(S("00000-000;0; "), S("0131")), S("0131 -   "));
}

TEST(LeadingZeros, Removed) {
  EXPECT_EQ(RemoverZerosEsquerda(S("000123")), S("123"));
  EXPECT_EQ(RemoverZerosEsquerda(S("0000")), QString());
  EXPECT_EQ(RemoverZerosEsquerda(S("00-5")), S("-5"));
  EXPECT_EQ(RemoverZerosEsquerda(S("0A12")), S("12"));
}

TEST(Money, TextCentsAndRounding) {
  EXPECT_EQ(Currency::FromText(S("1234.5")).Cents(), 123450);
  EXPECT_EQ(Currency::FromText(S("0.005")).Cents(), 1);
  EXPECT_EQ(Currency::FromText(S("0,0049")).Cents(), 0);
  EXPECT_EQ(Currency::FromText(S("-0.005")).Cents(), -1);
  EXPECT_EQ(Currency::FromText(S("100")).ToString(), S("100.00"));
  EXPECT_EQ(Currency::FromText(S("-12.3456")).ToString(4), S("-12.3456"));
  for (const char* bad : {"", "abc", "1.2.3", "1,23456", "--1", "."})
    EXPECT_THROW(Currency::FromText(S(bad)), SlipError) << bad;
}

}  // namespace

#include "SlipStandard.h"

#include <QRegularExpression>

namespace slipstandard {

namespace {

int Mod10(const QString& digits) {
  int sum = 0;
  bool two = true;
  for (qsizetype i = digits.size() - 1; i >= 0; --i, two = !two) {
    const int p = (digits.at(i).unicode() - '0') * (two ? 2 : 1);
    sum += p > 9 ? p - 9 : p;
  }
  return (10 - sum % 10) % 10;
}

int GeneralDigit(const QString& withoutDigit) {
  int sum = 0;
  int weight = 2;
  for (qsizetype i = withoutDigit.size() - 1; i >= 0; --i) {
    sum += (withoutDigit.at(i).unicode() - '0') * weight;
    weight = weight == 9 ? 2 : weight + 1;
  }
  const int d = 11 - sum % 11;
  return (d == 0 || d == 10 || d == 11) ? 1 : d;
}

const QRegularExpression kLine(QStringLiteral(R"(^(\d{5})\.(\d{5}) (\d{5})\.(\d{6}) (\d{5})\.(\d{6}) (\d) (\d{14})$)"));

}  // namespace

::testing::AssertionResult BarCodeIsValid(const QString& barCode) {
  static const QRegularExpression digits44(QStringLiteral("^\\d{44}$"));
  if (!digits44.match(barCode).hasMatch())
    return ::testing::AssertionFailure() << "not 44 digits: " << barCode.toStdString();
  const int expected = GeneralDigit(barCode.left(4) + barCode.mid(5));
  if (barCode.at(4).unicode() - '0' != expected)
    return ::testing::AssertionFailure() << "general digit of " << barCode.toStdString() << " should be " << expected;
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult LineIsValid(const QString& line) {
  const QRegularExpressionMatch m = kLine.match(line);
  if (!m.hasMatch()) return ::testing::AssertionFailure() << "not a digitable line: \"" << line.toStdString() << '"';
  for (int field = 0; field < 3; ++field) {
    const QString digits = m.captured(1 + 2 * field) + m.captured(2 + 2 * field);
    if (Mod10(digits.left(digits.size() - 1)) != digits.back().unicode() - '0')
      return ::testing::AssertionFailure() << "field " << field + 1 << " digit wrong in " << line.toStdString();
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult LineMatchesBarCode(const QString& line, const QString& barCode) {
  if (auto r = BarCodeIsValid(barCode); !r) return r;
  if (auto r = LineIsValid(line); !r) return r;
  const QRegularExpressionMatch m = kLine.match(line);
  const QString f1 = m.captured(1) + m.captured(2);
  const QString f2 = m.captured(3) + m.captured(4);
  const QString f3 = m.captured(5) + m.captured(6);
  const QString rebuilt = f1.left(4) + m.captured(7) + m.captured(8) + f1.mid(4, 5) + f2.left(10) + f3.left(10);
  if (rebuilt != barCode)
    return ::testing::AssertionFailure() << "line " << line.toStdString() << " gives " << rebuilt.toStdString()
                                         << ", bar code is " << barCode.toStdString();
  return ::testing::AssertionSuccess();
}

}  // namespace slipstandard

#pragma once

// An independent reader of the interbank slip standard, for checking what the component
// produces: the general modulo-11 digit of the bar code, the three modulo-10 digits of the
// digitable line, and that line and bar code carry the same content.

#include <QString>

#include <gtest/gtest.h>

namespace slipstandard {

::testing::AssertionResult BarCodeIsValid(const QString& barCode);
::testing::AssertionResult LineIsValid(const QString& line);
// Both valid, and the line rebuilt into a bar code gives the bar code.
::testing::AssertionResult LineMatchesBarCode(const QString& line, const QString& barCode);

}  // namespace slipstandard

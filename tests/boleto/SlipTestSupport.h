#pragma once

// Small helpers of the slip tests.

#include "FieldRoutines.h"

#include <QString>

#include <functional>
#include <ostream>

// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

inline QString S(const char* text) { return QString::fromUtf8(text); }

// The message of the SlipError the action ends in, or "(no error)".
inline QString ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const SlipError& e) {
    return e.Message();
  }
  return QStringLiteral("(no error)");
}

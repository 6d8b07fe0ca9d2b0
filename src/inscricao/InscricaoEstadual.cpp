#include "InscricaoEstadual.h"

#include <string>

namespace inscricao {
namespace {

// How a check digit follows from the weighted sum of the digits.
enum class Method {
  None,            // unused slot
  Mod11,           // 11 - remainder; remainder 0 or 1 gives 0
  Mod11Small,      // as Mod11, but a sum below 11 gives 11 - sum (AM)
  Mod11MinusTen,   // 11 - remainder, less 10 when it passes 9 (RO, PE 14 digits)
  Mod11Remainder,  // last figure of the remainder (SP)
  Mod11TimesTen,   // (sum * 10) mod 11; 10 gives 0 (AL, RN)
  Mod10,           // 10 - remainder; remainder 0 gives 0 (BA)
  Mod9,            // remainder of the sum by 9 (RR)
  FigureSum10,     // figures of the products summed, up to the next ten (MG first digit)
  Amapa,           // Mod11 with an addend and a digit for 11 set by number range (AP)
  Goias,           // Mod11 where remainder 1 gives 1 inside a number range (GO)
};

constexpr int kMaxDigits = 14;

// One check digit: its position and the weight of every position (0: not summed).
struct Check {
  int position;
  int weights[kMaxDigits];
  Method method;
};

// Positions that may only hold one of a few values, such as a state prefix.
struct Field {
  int offset;
  const char* values;  // alternatives of equal length, separated by '|'
};

// One shape of registration of a state.
struct Format {
  const char* uf;
  int length;    // digits, after the lead letter if there is one
  int shortest;  // down to this many digits, zeros are put back on the left; 0: exact length
  char lead;     // letter the registration starts with, or 0
  Field fields[2];
  Check checks[2];
};

using M = Method;
#define W9 \
  { 9, 8, 7, 6, 5, 4, 3, 2 }
#define BA_MOD10 \
  { 0, "0|1|2|3|4|5|8" }
#define BA_MOD11 \
  { 0, "6|7|9" }
#define BA9_MOD10 \
  { 1, "0|1|2|3|4|5|8" }
#define BA9_MOD11 \
  { 1, "6|7|9" }
#define GO_PREFIX \
  { 0, "10|11|15|20|21|22|23|24|25|26|27|28|29" }

// Published check-digit rules of the states and the Federal District.
// uf, length, shortest, lead, fields, checks
const Format kFormats[] = {
    {"AC",
     13,
     0,
     0,
     {{0, "01"}},
     {{11, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, M::Mod11}, {12, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, M::Mod11}}},
    {"AL", 9, 0, 0, {{0, "24"}}, {{8, W9, M::Mod11TimesTen}}},
    {"AM", 9, 0, 0, {}, {{8, W9, M::Mod11Small}}},
    {"AP", 9, 0, 0, {{0, "03"}}, {{8, W9, M::Amapa}}},
    // BA: the second check digit is worked out first and weighs in the first one;
    // modulus 10 or 11 by the first digit (8 digits) or the second digit (9 digits).
    {"BA", 8, 0, 0, {BA_MOD10}, {{7, {7, 6, 5, 4, 3, 2}, M::Mod10}, {6, {8, 7, 6, 5, 4, 3, 0, 2}, M::Mod10}}},
    {"BA", 8, 0, 0, {BA_MOD11}, {{7, {7, 6, 5, 4, 3, 2}, M::Mod11}, {6, {8, 7, 6, 5, 4, 3, 0, 2}, M::Mod11}}},
    {"BA", 9, 0, 0, {BA9_MOD10}, {{8, {8, 7, 6, 5, 4, 3, 2}, M::Mod10}, {7, {9, 8, 7, 6, 5, 4, 3, 0, 2}, M::Mod10}}},
    {"BA", 9, 0, 0, {BA9_MOD11}, {{8, {8, 7, 6, 5, 4, 3, 2}, M::Mod11}, {7, {9, 8, 7, 6, 5, 4, 3, 0, 2}, M::Mod11}}},
    {"CE", 9, 0, 0, {}, {{8, W9, M::Mod11}}},
    // DF: 07 for the older registrations, 08 for those issued since.
    {"DF",
     13,
     0,
     0,
     {{0, "07|08"}},
     {{11, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, M::Mod11}, {12, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, M::Mod11}}},
    {"ES", 9, 0, 0, {}, {{8, W9, M::Mod11}}},
    {"GO", 9, 0, 0, {GO_PREFIX}, {{8, W9, M::Goias}}},
    {"MA", 9, 0, 0, {{0, "12"}}, {{8, W9, M::Mod11}}},
    // MG: the first digit is worked with a zero after the 3-digit municipality code,
    // that is weights 1,2 alternating with the fourth position weighing 1 again.
    {"MG",
     13,
     0,
     0,
     {},
     {{11, {1, 2, 1, 1, 2, 1, 2, 1, 2, 1, 2}, M::FigureSum10}, {12, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}, M::Mod11}}},
    {"MS", 9, 0, 0, {{0, "28"}}, {{8, W9, M::Mod11}}},
    {"MT", 11, 9, 0, {}, {{10, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, M::Mod11}}},
    {"PA", 9, 0, 0, {{0, "15"}}, {{8, W9, M::Mod11}}},
    {"PB", 9, 0, 0, {}, {{8, W9, M::Mod11}}},
    {"PE", 9, 0, 0, {}, {{7, {8, 7, 6, 5, 4, 3, 2}, M::Mod11}, {8, W9, M::Mod11}}},
    {"PE", 14, 0, 0, {}, {{13, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2}, M::Mod11MinusTen}}},
    {"PI", 9, 0, 0, {}, {{8, W9, M::Mod11}}},
    {"PR", 10, 0, 0, {}, {{8, {3, 2, 7, 6, 5, 4, 3, 2}, M::Mod11}, {9, {4, 3, 2, 7, 6, 5, 4, 3, 2}, M::Mod11}}},
    {"RJ", 8, 0, 0, {}, {{7, {2, 7, 6, 5, 4, 3, 2}, M::Mod11}}},
    {"RN", 9, 0, 0, {{0, "20"}}, {{8, W9, M::Mod11TimesTen}}},
    {"RN", 10, 0, 0, {{0, "20"}}, {{9, {10, 9, 8, 7, 6, 5, 4, 3, 2}, M::Mod11TimesTen}}},
    // RO before 2000: municipality (3) + company (5) + digit; only the company is summed.
    {"RO", 9, 0, 0, {}, {{8, {0, 0, 0, 6, 5, 4, 3, 2}, M::Mod11MinusTen}}},
    {"RO", 14, 0, 0, {}, {{13, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, M::Mod11MinusTen}}},
    {"RR", 9, 0, 0, {{0, "24"}}, {{8, {1, 2, 3, 4, 5, 6, 7, 8}, M::Mod9}}},
    {"RS", 10, 0, 0, {}, {{9, {2, 9, 8, 7, 6, 5, 4, 3, 2}, M::Mod11}}},
    {"SC", 9, 0, 0, {}, {{8, W9, M::Mod11}}},
    {"SE", 9, 0, 0, {}, {{8, W9, M::Mod11}}},
    // SP industry and trade: digits at the 9th and 12th positions.
    {"SP",
     12,
     0,
     0,
     {},
     {{8, {1, 3, 4, 5, 6, 7, 8, 10}, M::Mod11Remainder}, {11, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}, M::Mod11Remainder}}},
    // SP rural producer: P, 8 digits, the check digit, 3 digits.
    {"SP", 12, 0, 'P', {}, {{8, {1, 3, 4, 5, 6, 7, 8, 10}, M::Mod11Remainder}}},
    {"TO", 9, 0, 0, {}, {{8, W9, M::Mod11}}},
    // TO with the category at the 3rd and 4th positions, left out of the sum.
    {"TO", 11, 0, 0, {{2, "01|02|03|99"}}, {{10, {9, 8, 0, 0, 7, 6, 5, 4, 3, 2}, M::Mod11}}},
};

#undef W9
#undef BA_MOD10
#undef BA_MOD11
#undef BA9_MOD10
#undef BA9_MOD11
#undef GO_PREFIX

long numberAt(const std::string& digits, int from, int count) {
  long value = 0;
  for (int i = from; i < from + count; ++i) value = value * 10 + (digits[i] - '0');
  return value;
}

int mod11(int sum) {
  const int remainder = sum % 11;
  return remainder < 2 ? 0 : 11 - remainder;
}

bool digitMatches(const Check& check, const std::string& digits) {
  int sum = 0;
  for (int i = 0; i < static_cast<int>(digits.size()); ++i) {
    const int product = check.weights[i] * (digits[i] - '0');
    sum += check.method == Method::FigureSum10 ? product / 10 + product % 10 : product;
  }
  const int given = digits[check.position] - '0';

  switch (check.method) {
    case Method::None:
      return true;
    case Method::Mod11:
      return given == mod11(sum);
    case Method::Mod11Small:
      return given == (sum < 11 ? 11 - sum : mod11(sum));
    case Method::Mod11MinusTen: {
      const int digit = 11 - sum % 11;
      return given == (digit > 9 ? digit - 10 : digit);
    }
    case Method::Mod11Remainder:
      return given == sum % 11 % 10;
    case Method::Mod11TimesTen:
      return given == sum * 10 % 11 % 10;
    case Method::Mod10:
    case Method::FigureSum10:
      return given == (10 - sum % 10) % 10;
    case Method::Mod9:
      return given == sum % 9;
    case Method::Amapa: {
      const long number = numberAt(digits, 0, 8);
      int addend = 0, digitFor11 = 0;
      if (number >= 3000001 && number <= 3017000) {
        addend = 5;
      } else if (number >= 3017001 && number <= 3019022) {
        addend = 9;
        digitFor11 = 1;
      }
      const int digit = 11 - (sum + addend) % 11;
      return given == (digit == 10 ? 0 : digit == 11 ? digitFor11 : digit);
    }
    case Method::Goias: {
      const long number = numberAt(digits, 0, 8);
      if (number == 11094402) return given == 0 || given == 1;
      const int remainder = sum % 11;
      if (remainder == 1) return given == (number >= 10103105 && number <= 10119997 ? 1 : 0);
      return given == mod11(sum);
    }
  }
  return false;
}

bool fieldMatches(const Field& field, const std::string& digits) {
  if (!field.values) return true;
  const std::string_view values(field.values);
  size_t start = 0;
  while (start <= values.size()) {
    size_t end = values.find('|', start);
    if (end == std::string_view::npos) end = values.size();
    const std::string_view value = values.substr(start, end - start);
    if (digits.compare(field.offset, value.size(), value) == 0) return true;
    start = end + 1;
  }
  return false;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Digits and letters of the registration, upper case; punctuation and blanks dropped.
// Any other byte (control characters, accented letters) makes it unreadable: empty result.
std::string significant(std::string_view ie) {
  std::string out;
  for (char c : ie) {
    if (isDigit(c) || isLetter(c))
      out += upper(c);
    else if (static_cast<unsigned char>(c) > 0x7f || (c < ' ' && c != '\t'))
      return {};
  }
  return out;
}

bool formatAccepts(const Format& format, std::string text) {
  if (format.lead) {
    if (text.empty() || text[0] != format.lead) return false;
    text.erase(0, 1);
  }
  for (char c : text)
    if (!isDigit(c)) return false;
  const int size = static_cast<int>(text.size());
  if (size != format.length) {
    if (!format.shortest || size < format.shortest || size > format.length) return false;
    text.insert(0, format.length - size, '0');
  }
  for (const Field& field : format.fields)
    if (!fieldMatches(field, text)) return false;
  for (const Check& check : format.checks)
    if (!digitMatches(check, text)) return false;
  return true;
}

}  // namespace

bool isValid(std::string_view ie, std::string_view uf) {
  const std::string text = significant(ie);
  if (text.empty()) return false;
  if (text == "ISENTO") return true;

  while (!uf.empty() && uf.front() == ' ') uf.remove_prefix(1);
  while (!uf.empty() && uf.back() == ' ') uf.remove_suffix(1);
  if (uf.size() != 2) return false;
  const char state[3] = {upper(uf[0]), upper(uf[1]), 0};

  for (const Format& format : kFormats)
    if (std::string_view(format.uf) == state && formatAccepts(format, text)) return true;
  return false;
}

}  // namespace inscricao

#include "DllInscE32.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

const std::string kLibrary = std::string(DLLINSCE32_DIR) + "/libDllInscE32.so";

// Opens the library, calls the entry once and closes it again, as the module does per call.
int consiste(const char* ie, const char* uf) {
  void* handle = dlopen(kLibrary.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) ADD_FAILURE() << dlerror();
  if (!handle) return -1;
  auto entry = reinterpret_cast<ConsisteInscricaoEstadualProc>(dlsym(handle, "ConsisteInscricaoEstadual"));
  const int result = entry ? entry(ie, uf) : -1;
  EXPECT_NE(entry, nullptr);
  dlclose(handle);
  return result;
}

struct Example {
  const char* uf;
  const char* ie;                 // as the published rules write it
  const char* other;              // a state whose rule rejects it
  const char* changed = nullptr;  // one check digit changed, when it is not the last digit
};

void PrintTo(const Example& e, std::ostream* os) { *os << e.uf << " " << e.ie; }

// The examples the per-state rules publish, one row per format at least; rows marked
// "worked" are numbers worked out by hand for a case the published examples do not reach.
const Example kExamples[] = {
    {"AC", "01.004.823/001-12", "DF"},
    {"AL", "24000004-8", "RR"},
    {"AM", "99.999.999-0", "RJ"},  // worked
    {"AP", "03.012.345-9", "SP"},
    {"AP", "03.017.007-1", "SP"},  // worked: middle range, digit for 11 is 1
    {"AP", "03.019.024-0", "SP"},  // worked: upper range, digit for 10 is 0
    {"BA", "123456-63", "RJ"},     // 8 digits, modulus 10
    {"BA", "612345-57", "RJ"},     // 8 digits, modulus 11
    {"BA", "1234567-48", "SP"},    // 9 digits, modulus 10
    {"BA", "1623456-51", "SP"},    // 9 digits, modulus 11
    {"CE", "06000001-5", "RJ"},
    {"DF", "07.300.001.001-09", "AC"},
    {"DF", "08.300.001.001-72", "AC"},  // worked: the newer prefix
    {"DF", "08.512.345.001-10", "AC"},  // worked
    {"ES", "99999999-0", "RJ"},
    {"GO", "10.987.654-7", "SP"},
    {"GO", "10.103.105-1", "SP"},  // worked: remainder 1 inside 10103105..10119997
    {"GO", "10.120.003-0", "SP"},  // worked: remainder 1 outside it
    {"MA", "12000038-5", "SP"},
    {"MG", "062.307.904/0081", "SP"},
    {"MS", "28.312.008-8", "SP"},  // worked
    {"MT", "0013000001-9", "SP"},
    {"MT", "13.000.001-9", "RJ"},  // worked: 9-digit form, zeros on the left
    {"PA", "15-999999-5", "SP"},
    {"PB", "06000001-5", "RJ"},
    {"PE", "0321418-40", "SP"},          // 9 digits
    {"PE", "18.1.001.0000004-9", "SP"},  // 14 digits
    {"PI", "01234567-9", "RJ"},
    {"PR", "123.45678-50", "SP"},
    {"RJ", "99.999.99-3", "SP"},
    {"RN", "20.040.040-1", "SP"},     // 9 digits
    {"RN", "20.0.040.040-0", "SP"},   // 10 digits
    {"RO", "101.62521-3", "SP"},      // before 2000
    {"RO", "0000000062521-3", "SP"},  // 14 digits
    {"RR", "24006628-1", "AL"},
    {"RS", "224/3658792", "SP"},
    {"SC", "251.040.852", "RJ"},
    {"SE", "27123456-3", "RJ"},
    {"SP", "110.042.490.114", "MG"},                       // industry and trade
    {"SP", "P-01100424.3/002", "MG", "P-01100424.4/002"},  // rural producer
    {"TO", "29.01.022783-6", "SP"},                        // with the category
    {"TO", "29.022783-6", "SP"},                           // worked: without the category
};

std::string withoutDots(std::string text) {
  std::erase(text, '.');
  return text;
}

std::string lastDigitChanged(std::string text) {
  const size_t last = text.find_last_of("0123456789");
  text[last] = static_cast<char>('0' + (text[last] - '0' + 1) % 10);
  return text;
}

std::string lastDigitDropped(std::string text) {
  text.erase(text.find_last_of("0123456789"), 1);
  return text;
}

class PublishedExample : public testing::TestWithParam<Example> {};

TEST_P(PublishedExample, ValidAsWrittenAndWithoutDots) {
  const Example& e = GetParam();
  EXPECT_EQ(consiste(e.ie, e.uf), 0);
  EXPECT_EQ(consiste(withoutDots(e.ie).c_str(), e.uf), 0);
}

TEST_P(PublishedExample, InvalidVariants) {
  const Example& e = GetParam();
  const std::string ie = withoutDots(e.ie);
  const std::string changed = e.changed ? withoutDots(e.changed) : lastDigitChanged(ie);
  EXPECT_EQ(consiste(changed.c_str(), e.uf), 1) << "check digit changed";
  EXPECT_EQ(consiste(lastDigitDropped(ie).c_str(), e.uf), 1) << "one digit short";
  EXPECT_EQ(consiste((ie + "000").c_str(), e.uf), 1) << "too long";
  EXPECT_EQ(consiste(ie.c_str(), e.other), 1) << "other state " << e.other;
}

INSTANTIATE_TEST_SUITE_P(States, PublishedExample, testing::ValuesIn(kExamples),
                         [](const testing::TestParamInfo<Example>& info) {
                           return std::string(info.param.uf) + "_" + std::to_string(info.index);
                         });

TEST(ConsisteInscricaoEstadual, EveryStateHasARule) {
  for (const char* uf : {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                         "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"}) {
    bool found = false;
    for (const Example& e : kExamples) found = found || std::string(e.uf) == uf;
    EXPECT_TRUE(found) << uf;
  }
}

TEST(ConsisteInscricaoEstadual, FirstOfTwoCheckDigitsChanged) {
  for (const Example& e :
       {Example{"AC", "01.004.823/001-22"}, Example{"BA", "123456-73"}, Example{"BA", "1623456-61"},
        Example{"DF", "07.300.001.001-19"}, Example{"MG", "062.307.904/0091"}, Example{"PE", "0321418-50"},
        Example{"PR", "123.45678-60"}, Example{"SP", "110.042.491.114"}})
    EXPECT_EQ(consiste(e.ie, e.uf), 1) << e.uf << " " << e.ie;
}

TEST(ConsisteInscricaoEstadual, StateCodeInEitherCase) {
  EXPECT_EQ(consiste("110042490114", "sp"), 0);
  EXPECT_EQ(consiste("p011004243002", "Sp"), 0);
}

TEST(ConsisteInscricaoEstadual, FixedPrefixes) {
  // right digits, wrong prefix
  EXPECT_EQ(consiste("250000040", "AL"), 1);          // AL is 24
  EXPECT_EQ(consiste("290000047", "MS"), 1);          // MS is 28
  EXPECT_EQ(consiste("16.999999-3", "PA"), 1);        // PA is 15
  EXPECT_EQ(consiste("29.05.022783-6", "TO"), 1);     // category 05 does not exist
  EXPECT_EQ(consiste("12.987.654-0", "GO"), 1);       // GO is 10, 11, 15 or 20 to 29
  EXPECT_EQ(consiste("09.300.001.001-44", "DF"), 1);  // DF is 07 or 08
}

TEST(ConsisteInscricaoEstadual, GoiasNumberWithEitherDigit) {
  EXPECT_EQ(consiste("110944020", "GO"), 0);
  EXPECT_EQ(consiste("110944021", "GO"), 0);
  EXPECT_EQ(consiste("110944022", "GO"), 1);
}

TEST(ConsisteInscricaoEstadual, LettersOnlyWhereTheFormatHasThem) {
  EXPECT_EQ(consiste("P-01100424.3/002", "MG"), 1);
  EXPECT_EQ(consiste("X-01100424.3/002", "SP"), 1);
  EXPECT_EQ(consiste("06000001A5", "CE"), 1);
  EXPECT_EQ(consiste("06000001\xe7"
                     "5",
                     "CE"),
            1);  // accented letter of the code page
}

TEST(ConsisteInscricaoEstadual, UnknownStateEmptyAndNull) {
  EXPECT_EQ(consiste("110042490114", "XX"), 1);
  EXPECT_EQ(consiste("110042490114", "EX"), 1);
  EXPECT_EQ(consiste("110042490114", "S"), 1);
  EXPECT_EQ(consiste("110042490114", "SPX"), 1);
  EXPECT_EQ(consiste("110042490114", ""), 1);
  EXPECT_EQ(consiste("", "SP"), 1);
  EXPECT_EQ(consiste("./-", "SP"), 1);
  EXPECT_EQ(consiste(nullptr, "SP"), 1);
  EXPECT_EQ(consiste("110042490114", nullptr), 1);
}

TEST(ConsisteInscricaoEstadual, IsentoPasses) {
  EXPECT_EQ(consiste("ISENTO", "SP"), 0);
  EXPECT_EQ(consiste("isento", "PE"), 0);
}

}  // namespace

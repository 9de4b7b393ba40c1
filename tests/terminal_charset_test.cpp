#include "common/posix/terminal_charset.hpp"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cctype>
#include <ostream>
#include <string>

namespace {

// Every Polish letter the programs write, as they store it.
const std::string kLetters =
    "\xb9\xe6\xb3\xf1\xf3\x9c\xbf"
    ": Dok\xb3"
    "adno\x9c\xe6\r\n";

struct ShowCase {
  const char* codeset;
  std::string shown;
};

void PrintTo(const ShowCase& c, std::ostream* out) { *out << c.codeset; }

// A cross build's C library run under qemu may come without its converters.
bool HasConverter(const char* codeset) {
  iconv_t converter = iconv_open(codeset, "WINDOWS-1250");
  if (converter == reinterpret_cast<iconv_t>(-1)) {  // NOLINT(performance-no-int-to-ptr): iconv's own value
    return false;
  }
  iconv_close(converter);
  return true;
}

class TerminalCharsetShows : public testing::TestWithParam<ShowCase> {};

TEST_P(TerminalCharsetShows, ThePolishLettersInTheTerminalsSet) {
  if (GetParam().shown != kLetters && !HasConverter(GetParam().codeset)) {
    GTEST_SKIP() << "this C library has no converter to " << GetParam().codeset;
  }
  TerminalCharset charset(GetParam().codeset);
  EXPECT_EQ(charset.Show(kLetters), GetParam().shown);
  // The converter is used for every line: a second one comes out the same.
  EXPECT_EQ(charset.Show(kLetters), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Codesets, TerminalCharsetShows,
                         testing::Values(ShowCase{"UTF-8",
                                                  "\xc4\x85\xc4\x87\xc5\x82\xc5\x84\xc3\xb3\xc5\x9b\xc5\xbc"
                                                  ": Dok\xc5\x82"
                                                  "adno\xc5\x9b\xc4\x87\r\n"},
                                         ShowCase{"ISO-8859-2",
                                                  "\xb1\xe6\xb3\xf1\xf3\xb6\xbf"
                                                  ": Dok\xb3"
                                                  "adno\xb6\xe6\r\n"},
                                         ShowCase{"CP1250", kLetters},
                                         // The C locale's set has no Polish letters: nothing is
                                         // dropped or replaced, the bytes go out as they are.
                                         ShowCase{"ANSI_X3.4-1968", kLetters},
                                         ShowCase{"no such character set", kLetters}),
                         [](const testing::TestParamInfo<ShowCase>& case_info) {
                           std::string name;
                           for (const char c : std::string(case_info.param.codeset)) {
                             name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
                           }
                           return name;
                         });

TEST(TerminalCharset, TextWithoutPolishLettersPassesInAnySet) {
  TerminalCharset ascii("ANSI_X3.4-1968");
  EXPECT_EQ(ascii.Show("Liczba pi = 3.1415925581\r\n"), "Liczba pi = 3.1415925581\r\n");
  // After a line it could not show, the next one converts again.
  EXPECT_EQ(ascii.Show(kLetters), kLetters);
  EXPECT_EQ(ascii.Show("pi\r\n"), "pi\r\n");
}

TEST(TerminalCharset, LongLinesAreShownWhole) {
  if (!HasConverter("UTF-8")) {
    GTEST_SKIP() << "this C library has no converter to UTF-8";
  }
  TerminalCharset utf8("UTF-8");
  const std::string line(5000, '\xb3');
  std::string shown;
  for (int i = 0; i < 5000; ++i) {
    shown += "\xc5\x82";
  }
  EXPECT_EQ(utf8.Show(line), shown);
}

}  // namespace

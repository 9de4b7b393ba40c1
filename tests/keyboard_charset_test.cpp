/*
 * Feeds bytes as a terminal would send them in several character sets through the key decoder and
 * compares the resulting key codes with Windows-1250. Each case names a codeset; SpellingsIn turns
 * it into a table, KeyCharsetOf makes the decoder's charset from that, and Decode runs the typed
 * bytes through it. A last test covers a codeset for which SpellingsIn has no table.
 */
#include "common/posix/keyboard_charset.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/can_convert.hpp"
#include "tests/decoded_keys.hpp"

namespace {

using namespace std::chrono_literals;

constexpr std::uint8_t kNoKeyCode = KeyCharset::kNoCode;

struct TypedCase {
  // Becomes the end of the test's name, so it must be unique and hold only letters and digits.
  const char* name;
  const char* codeset;
  std::string typed;
  Codes codes;
};

void PrintTo(const TypedCase& c, std::ostream* out) { *out << c.name; }

class KeysTypedInTheLocalesSet : public testing::TestWithParam<TypedCase> {};

TEST_P(KeysTypedInTheLocalesSet, AreOneCodeEachInWindows1250) {
  // Without a converter SpellingsIn may have no table, and the bytes would then be taken as
  // Windows-1250, failing the case for the wrong reason.
  if (!CanConvert("UTF-8", GetParam().codeset)) {
    GTEST_SKIP() << "this C library has no converter to " << GetParam().codeset;
  }
  EXPECT_EQ(Decode(GetParam().typed, KeyCharsetOf(SpellingsIn(GetParam().codeset))), GetParam().codes);
}

// The same byte differs by set: 0xB1 becomes 0xB9 from ISO-8859-2 but stays 0xB1 from ISO-8859-1.
// A missing UTF-8 letter gives one kNoKeyCode for its two bytes, while in ASCII each high byte
// gives its own.
INSTANTIATE_TEST_SUITE_P(
    Codesets, KeysTypedInTheLocalesSet,
    testing::Values(TypedCase{"Utf8PolishLetters",
                              "UTF-8",
                              "\xc4\x85\xc4\x87\xc5\x82\xc5\x84\xc3\xb3\xc5\x9b\xc5\xbc",
                              {0xB9, 0xE6, 0xB3, 0xF1, 0xF3, 0x9C, 0xBF}},
                    TypedCase{
                        "Utf8CapitalsAndTheEuroSign", "UTF-8", "\xc5\x81\xc5\xbb\xe2\x82\xac", {0xA3, 0xAF, 0x80}},
                    TypedCase{"Utf8LetterWindows1250Lacks", "UTF-8", "\xc3\xb1", {kNoKeyCode}},
                    TypedCase{"Utf8AltPolishLetter", "UTF-8", "\x1b\xc4\x85", {0, 0xFF}},
                    TypedCase{"Latin2PolishLetters",
                              "ISO-8859-2",
                              "\xb1\xe6\xb3\xf1\xf3\xb6\xbf",
                              {0xB9, 0xE6, 0xB3, 0xF1, 0xF3, 0x9C, 0xBF}},
                    TypedCase{"Latin1KeepsOAcute", "ISO-8859-1", "\xf3\xb1", {0xF3, 0xB1}},
                    TypedCase{"Latin1LetterWindows1250Lacks", "ISO-8859-1", "\xf1", {kNoKeyCode}},
                    TypedCase{"Windows1250AsItIs", "CP1250", "\xb9\x9c", {0xB9, 0x9C}},
                    TypedCase{"AsciiHasNoByteAbove127", "ANSI_X3.4-1968", "\xc4\x85", {kNoKeyCode, kNoKeyCode}}),
    [](const testing::TestParamInfo<TypedCase>& case_info) { return case_info.param.name; });

TEST(KeyCharsetOf, ASetIconvCannotReachIsTakenAsWindows1250) {
  // Windows-1250 assigns no character to 0x81, yet it too comes through unchanged.
  EXPECT_EQ(Decode("\xb9\x81", KeyCharsetOf(SpellingsIn("no such character set"))), (Codes{0xB9, 0x81}));
}

}  // namespace

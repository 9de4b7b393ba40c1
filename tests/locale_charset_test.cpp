#include "common/posix/locale_charset.hpp"

#include <gtest/gtest.h>
#include <iconv.h>

#include <array>
#include <string>

#include "common/windows_1250_utf8.hpp"
#include "tests/can_convert.hpp"

namespace {

const auto kNoConverter = reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr): iconv's own value

// The plain route: `code` through iconv's own Windows-1250 converter, empty
// where it has no character.
std::string ThroughIconv(iconv_t converter, int code) {
  char byte = static_cast<char>(code);
  std::array<char, 8> converted{};
  char* in = &byte;
  std::size_t in_left = 1;
  char* out = converted.data();
  std::size_t out_left = converted.size();
  const bool whole = iconv(converter, &in, &in_left, &out, &out_left) == 0;
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  return whole ? std::string(converted.data(), converted.size() - out_left) : std::string();
}

// The built-in table spells every code as the system's converter does.
TEST(Windows1250InUtf8, IsWhatIconvMakesOfEveryCodeAbove127) {
  iconv_t converter = iconv_open("UTF-8", "WINDOWS-1250");
  if (converter == kNoConverter) {
    GTEST_SKIP() << "this C library has no converter from WINDOWS-1250 (a cross build's, under qemu)";
  }
  for (int code = 128; code < 256; ++code) {
    EXPECT_EQ(kWindows1250InUtf8[code - 128], ThroughIconv(converter, code)) << "code " << code;
  }
  iconv_close(converter);
}

// UTF-8 takes the table as it is, with no converter, so it holds where the C
// library has none (under qemu).
TEST(SpellingsIn, Utf8IsTheTableItself) {
  const auto spellings = SpellingsIn("UTF-8");
  ASSERT_TRUE(spellings.has_value());
  EXPECT_TRUE(spellings->utf8);
  for (std::size_t i = 0; i < spellings->spelled.size(); ++i) {
    EXPECT_EQ(spellings->spelled[i], kWindows1250InUtf8[i]) << "code " << 128 + i;
  }
}

TEST(SpellingsIn, ASetIconvCannotReachHasNone) { EXPECT_FALSE(SpellingsIn("no such character set").has_value()); }

// The set of the locale the user chose, the table converted into it: a
// one-byte set by one byte, a letter it lacks by nothing.
TEST(SpellingsIn, Latin2SpellsItsLettersByOneByteAndLacksTheRest) {
  if (!CanConvert("UTF-8", "ISO-8859-2")) {
    GTEST_SKIP() << "this C library has no converter to ISO-8859-2 (a cross build's, under qemu)";
  }
  const auto spellings = SpellingsIn("ISO-8859-2");
  ASSERT_TRUE(spellings.has_value());
  EXPECT_FALSE(spellings->utf8);
  EXPECT_EQ(spellings->spelled[0xB9 - 128], "\xb1");  // ą
  EXPECT_EQ(spellings->spelled[0x9C - 128], "\xb6");  // ś
  EXPECT_EQ(spellings->spelled[0x80 - 128], "");      // € is not in Latin-2
}

}  // namespace

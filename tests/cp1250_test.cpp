/*
 * Checks that text literals turn into Windows-1250 bytes at compile time, one byte for each Polish
 * letter.
 */
#include "common/cp1250.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using namespace std::string_view_literals;

// Every Polish letter the programs use, and ASCII around it unchanged.
TEST(Cp1250Text, StoresEachPolishLetterAsItsWindows1250Byte) {
  constexpr Cp1250Text letters{"ą ć ł ń ó ś ż"};
  EXPECT_EQ(letters.View(), "\xb9 \xe6 \xb3 \xf1 \xf3 \x9c \xbf"sv);

  constexpr Cp1250Text sentence{"Naciśnij Enter, jeżeli"};
  // The expected literal is split after \xbf because a hex escape takes in every hex digit after
  // it, and e is one.
  EXPECT_EQ(sentence.View(),
            "Naci\x9cnij Enter, je\xbf"
            "eli"sv);

  constexpr Cp1250Text ascii{"% prob"};
  EXPECT_EQ(ascii.View(), "% prob"sv);

  constexpr Cp1250Text empty{""};
  EXPECT_TRUE(empty.View().empty());
}

}  // namespace

#pragma once

#include <array>
#include <optional>
#include <string>

// How a character set spells each Windows-1250 character above 127, by
// code - 128: empty where the set lacks it.
struct Windows1250Spellings {
  bool utf8 = false;
  std::array<std::string, 128> spelled;
};

// The built-in UTF-8 table in `codeset` (a name iconv knows), converted
// with one converter from UTF-8; UTF-8 itself is the table, with no
// converter at all. Nothing for a set iconv cannot reach.
std::optional<Windows1250Spellings> SpellingsIn(const char* codeset);

// The character set of the locale the user chose (LC_ALL, LC_CTYPE, LANG);
// the C locale's, ASCII, when that locale is not installed.
const char* UserLocaleCodeset();

// SpellingsIn the user's locale's set, the locale read and the table
// converted once, on first use.
const std::optional<Windows1250Spellings>& UserLocaleSpellings();

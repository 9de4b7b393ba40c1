#pragma once

#include <array>
#include <string>
#include <string_view>

// Shows the programs' Windows-1250 texts in the character set of the user's
// terminal, as the text screen showed those bytes as Polish letters.
class TerminalCharset {
 public:
  // Decides once, letter by letter, how each Polish letter shows in
  // `codeset` (a name iconv knows): as itself where the set has it, else as
  // its base letter (ł as l), as in a set iconv cannot reach at all.
  explicit TerminalCharset(const char* codeset);

  // The character set of the locale the user chose (LC_ALL, LC_CTYPE, LANG);
  // the C locale's, ASCII, when that locale is not installed.
  static const char* OfUserLocale();

  // `text` in the terminal's set; valid until the next call.
  std::string_view Show(std::string_view text);

 private:
  std::array<std::string, 256> shown_as_;  // by Windows-1250 byte
  std::string shown_;
};

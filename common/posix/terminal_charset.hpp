#pragma once

#include <iconv.h>

#include <string>
#include <string_view>

// Shows the programs' Windows-1250 texts in the character set of the user's
// terminal, as the text screen showed those bytes as Polish letters.
class TerminalCharset {
 public:
  // Converts to `codeset`, a name iconv knows; a set it cannot reach leaves
  // every text as it is.
  explicit TerminalCharset(const char* codeset);
  ~TerminalCharset();
  TerminalCharset(const TerminalCharset&) = delete;
  TerminalCharset& operator=(const TerminalCharset&) = delete;

  // The character set of the locale the user chose (LC_ALL, LC_CTYPE, LANG).
  static const char* OfUserLocale();

  // `text` in the terminal's set; the Windows-1250 bytes unchanged where a
  // letter has no place in it, so that none is dropped or replaced.
  std::string_view Show(std::string_view text);

 private:
  iconv_t converter_;
  std::string shown_;
};

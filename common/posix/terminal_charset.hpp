#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/posix/locale_charset.hpp"

// Shows the programs' Windows-1250 texts in the character set of the user's
// terminal, as the text screen showed those bytes as Polish letters.
class TerminalCharset {
 public:
  // Decides once, letter by letter, how each Polish letter shows in a set
  // that spells the Windows-1250 characters so: as itself where the set has
  // it, else as its base letter (ł as l), as in a set iconv cannot reach at
  // all (nothing).
  explicit TerminalCharset(const std::optional<Windows1250Spellings>& spellings);

  // `text` in the terminal's set; valid until the next call.
  std::string_view Show(std::string_view text);

 private:
  std::array<std::string, 256> shown_as_;  // by Windows-1250 byte
  std::string shown_;
};

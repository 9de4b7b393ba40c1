// The character set keys are typed in, built once at the start for the key
// decoder: a terminal's keys come in the user's locale's set, a file's or a
// pipe's bytes are Windows-1250 as the programs write them.
#include "common/posix/keyboard_charset.hpp"

#include <unistd.h>

#include <cstdint>
#include <span>

#include "common/platform.hpp"

KeyCharset KeyCharsetOf(const std::optional<Windows1250Spellings>& spellings) {
  if (!spellings) {
    return KeyCharset::Windows1250();
  }
  KeyCharset charset(spellings->utf8 ? KeyCharset::Encoding::kUtf8 : KeyCharset::Encoding::kOneByte);
  for (std::size_t i = 0; i < spellings->spelled.size(); ++i) {
    const std::string& spelled = spellings->spelled[i];
    // A character the set lacks is not spelled: typed, it has no code of
    // its own; nor, outside UTF-8, is one of several bytes.
    if (spelled.size() == 1 || (spellings->utf8 && !spelled.empty())) {
      charset.Spell(
          static_cast<std::uint8_t>(128 + i),
          std::span(reinterpret_cast<const std::uint8_t*>(
                        spelled.data()),  // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast): the same bytes
                    spelled.size()));
    }
  }
  return charset;
}

KeyCharset KeyboardCharset() {
  return isatty(STDIN_FILENO) != 0 ? KeyCharsetOf(UserLocaleSpellings()) : KeyCharset::Windows1250();
}

// The character set keys are typed in, built once at the start for the key
// decoder: a terminal's keys come in the user's locale's set, a file's or a
// pipe's bytes are Windows-1250 as the programs write them.
#include "common/posix/keyboard_charset.hpp"

#include <iconv.h>
#include <unistd.h>

#include <array>
#include <cstring>

#include "common/platform.hpp"
#include "common/posix/terminal_charset.hpp"

KeyCharset KeyCharsetOf(const char* codeset) {
  iconv_t converter = iconv_open(codeset, "WINDOWS-1250");
  if (converter == reinterpret_cast<iconv_t>(-1)) {  // NOLINT(performance-no-int-to-ptr): iconv's own value
    return KeyCharset::Windows1250();
  }
  const bool utf8 = std::strcmp(codeset, "UTF-8") == 0;
  KeyCharset charset(utf8 ? KeyCharset::Encoding::kUtf8 : KeyCharset::Encoding::kOneByte);
  for (int code = 128; code < 256; ++code) {
    char letter = static_cast<char>(code);
    std::array<std::uint8_t, 4> spelled{};
    char* in = &letter;
    std::size_t in_left = 1;
    char* out =
        reinterpret_cast<char*>(spelled.data());  // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast): iconv's bytes
    std::size_t out_left = spelled.size();
    // A character the set lacks, or one converted some other way, is not
    // spelled: typed, it has no code of its own.
    if (iconv(converter, &in, &in_left, &out, &out_left) == 0) {
      const std::size_t size = spelled.size() - out_left;
      if (size == 1 || (utf8 && size > 0)) {
        charset.Spell(static_cast<std::uint8_t>(code), std::span(spelled.data(), size));
      }
    }
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(converter);
  return charset;
}

KeyCharset KeyboardCharset() {
  return isatty(STDIN_FILENO) != 0 ? KeyCharsetOf(TerminalCharset::OfUserLocale()) : KeyCharset::Windows1250();
}

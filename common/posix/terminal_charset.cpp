#include "common/posix/terminal_charset.hpp"

#include <iconv.h>
#include <langinfo.h>

#include <clocale>
#include <cstddef>

namespace {

struct PolishLetter {
  unsigned char windows_1250;
  const char* utf8;
  char base;
};

// The programs' texts hold no other bytes above ASCII. The letters are
// converted from UTF-8: glibc has the converters from it to UTF-8 and ASCII
// built in, so those need no converter modules.
constexpr std::array<PolishLetter, 18> kPolishLetters{{
    {0xB9, "ą", 'a'},
    {0xA5, "Ą", 'A'},
    {0xE6, "ć", 'c'},
    {0xC6, "Ć", 'C'},
    {0xEA, "ę", 'e'},
    {0xCA, "Ę", 'E'},
    {0xB3, "ł", 'l'},
    {0xA3, "Ł", 'L'},
    {0xF1, "ń", 'n'},
    {0xD1, "Ń", 'N'},
    {0xF3, "ó", 'o'},
    {0xD3, "Ó", 'O'},
    {0x9C, "ś", 's'},
    {0x8C, "Ś", 'S'},
    {0x9F, "ź", 'z'},
    {0x8F, "Ź", 'Z'},
    {0xBF, "ż", 'z'},
    {0xAF, "Ż", 'Z'},
}};

const auto kNoConverter = reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr): iconv's own value

// `utf8` in the converter's set, or nothing if the set lacks it.
std::string Converted(iconv_t converter, std::string_view utf8) {
  std::array<char, 8> converted{};
  char* in = const_cast<char*>(utf8.data());  // NOLINT(cppcoreguidelines-pro-type-const-cast): iconv reads only
  std::size_t in_left = utf8.size();
  char* out = converted.data();
  std::size_t out_left = converted.size();
  // A count of letters converted some other way means the set lacks it too.
  if (iconv(converter, &in, &in_left, &out, &out_left) != 0) {
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    return {};
  }
  return {converted.data(), converted.size() - out_left};
}

}  // namespace

TerminalCharset::TerminalCharset(const char* codeset) {
  for (std::size_t byte = 0; byte < shown_as_.size(); ++byte) {
    shown_as_[byte] = std::string(1, static_cast<char>(byte));
  }
  iconv_t converter = iconv_open(codeset, "UTF-8");
  for (const PolishLetter& letter : kPolishLetters) {
    std::string shown = converter != kNoConverter ? Converted(converter, letter.utf8) : std::string();
    shown_as_[letter.windows_1250] = shown.empty() ? std::string(1, letter.base) : shown;
  }
  if (converter != kNoConverter) {
    iconv_close(converter);
  }
  shown_.reserve(1024);
}

const char* TerminalCharset::OfUserLocale() {
  (void)std::setlocale(LC_CTYPE, "");
  return nl_langinfo(CODESET);
}

std::string_view TerminalCharset::Show(std::string_view text) {
  shown_.clear();
  for (const char c : text) {
    shown_ += shown_as_[static_cast<unsigned char>(c)];
  }
  return shown_;
}

#include "common/posix/terminal_charset.hpp"

#include <langinfo.h>

#include <clocale>
#include <cstddef>

namespace {

const auto kNoConverter = reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr): iconv's own value

}  // namespace

TerminalCharset::TerminalCharset(const char* codeset) : converter_(iconv_open(codeset, "WINDOWS-1250")) {
  shown_.reserve(1024);
}

TerminalCharset::~TerminalCharset() {
  if (converter_ != kNoConverter) {
    iconv_close(converter_);
  }
}

const char* TerminalCharset::OfUserLocale() {
  (void)std::setlocale(LC_CTYPE, "");
  return nl_langinfo(CODESET);
}

std::string_view TerminalCharset::Show(std::string_view text) {
  if (converter_ == kNoConverter) {
    return text;
  }
  // No character of Windows-1250 takes more than three bytes in any set a
  // terminal uses.
  shown_.resize(text.size() * 4);
  char* in = const_cast<char*>(text.data());  // NOLINT(cppcoreguidelines-pro-type-const-cast): iconv reads only
  std::size_t in_left = text.size();
  char* out = shown_.data();
  std::size_t out_left = shown_.size();
  // A count of letters converted some other way is a replacement too.
  if (iconv(converter_, &in, &in_left, &out, &out_left) != 0) {
    iconv(converter_, nullptr, nullptr, nullptr, nullptr);
    return text;
  }
  shown_.resize(shown_.size() - out_left);
  return shown_;
}

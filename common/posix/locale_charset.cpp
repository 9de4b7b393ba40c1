// The character set of the user's locale, worked out once for both maps
// built from it: the letters shown and the keys read.
#include "common/posix/locale_charset.hpp"

#include <iconv.h>
#include <langinfo.h>

#include <clocale>
#include <cstring>
#include <string_view>

#include "common/posix/terminal_state.hpp"
#include "common/windows_1250_utf8.hpp"

namespace {

const auto kNoConverter = reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr): iconv's own value

// `utf8` in the converter's set, or nothing if the set lacks it.
std::string Converted(iconv_t converter, std::string_view utf8) {
  std::array<char, 8> converted{};
  char* in = const_cast<char*>(utf8.data());  // NOLINT(cppcoreguidelines-pro-type-const-cast): iconv reads only
  std::size_t in_left = utf8.size();
  char* out = converted.data();
  std::size_t out_left = converted.size();
  // A count of characters converted some other way means the set lacks it
  // too.
  if (iconv(converter, &in, &in_left, &out, &out_left) != 0) {
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    return {};
  }
  return {converted.data(), converted.size() - out_left};
}

}  // namespace

std::optional<Windows1250Spellings> SpellingsIn(const char* codeset) {
  Windows1250Spellings spellings;
  if (std::strcmp(codeset, "UTF-8") == 0) {
    spellings.utf8 = true;
    for (std::size_t i = 0; i < spellings.spelled.size(); ++i) {
      spellings.spelled[i] = kWindows1250InUtf8[i];
    }
    return spellings;
  }
  iconv_t converter = iconv_open(codeset, "UTF-8");
  if (converter == kNoConverter) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < spellings.spelled.size(); ++i) {
    if (!kWindows1250InUtf8[i].empty()) {
      spellings.spelled[i] = Converted(converter, kWindows1250InUtf8[i]);
    }
  }
  iconv_close(converter);
  return spellings;
}

const char* UserLocaleCodeset() {
  (void)std::setlocale(LC_CTYPE, "");
  return nl_langinfo(CODESET);
}

const std::optional<Windows1250Spellings>& UserLocaleSpellings() {
  TerminalState& state = State();
  if (!state.locale_spellings_known) {
    state.locale_spellings = SpellingsIn(UserLocaleCodeset());
    state.locale_spellings_known = true;
  }
  return state.locale_spellings;
}

#include "common/posix/terminal_charset.hpp"

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "tests/built_locale.hpp"
#include "tests/can_convert.hpp"

namespace {

// Every Polish letter, small and capital, as the programs store it, and
// ASCII around them.
const std::string kLetters =
    "\xb9\xa5\xe6\xc6\xea\xca\xb3\xa3\xf1\xd1\xf3\xd3\x9c\x8c\x9f\x8f\xbf\xaf"
    ": B\xb3\xb9"
    "d\r\n";

const std::string kBaseLetters = "aAcCeElLnNoOsSzZzZ: Blad\r\n";

struct LettersCase {
  const char* name;
  const char* locale;
  // The locale's source, for localedef where the system lacks the locale;
  // none for a locale the C library has or does not find.
  const char* source;
  const char* codeset;  // the locale's character set
  std::string shown;
};

void PrintTo(const LettersCase& c, std::ostream* out) { *out << c.name; }

const std::array<LettersCase, 8> kCases{{
    {"C", "C", nullptr, "ANSI_X3.4-1968", kBaseLetters},
    {"Posix", "POSIX", nullptr, "ANSI_X3.4-1968", kBaseLetters},
    {"NotInstalled", "xx_XX.UTF-8", nullptr, "ANSI_X3.4-1968", kBaseLetters},
    {"Latin1", "en_US.ISO-8859-1", "en_US", "ISO-8859-1", "aAcCeElLnN\xf3\xd3sSzZzZ: Blad\r\n"},
    {"Latin2", "pl_PL.ISO-8859-2", "pl_PL", "ISO-8859-2",
     "\xb1\xa1\xe6\xc6\xea\xca\xb3\xa3\xf1\xd1\xf3\xd3\xb6\xa6\xbc\xac\xbf\xaf"
     ": B\xb3\xb1"
     "d\r\n"},
    {"Utf8", "C.UTF-8", "C", "UTF-8", "ąĄćĆęĘłŁńŃóÓśŚźŹżŻ: Błąd\r\n"},
    {"Windows1250", "pl_PL.CP1250", "pl_PL", "CP1250", kLetters},
    // A multibyte set not UTF-8: each letter three bytes (JIS X 0212).
    {"EucJp", "ja_JP.EUC-JP", "ja_JP", "EUC-JP",
     "\x8f\xab\xa8\x8f\xaa\xa8\x8f\xab\xab\x8f\xaa\xab\x8f\xab\xb8\x8f\xaa\xb8"
     "\x8f\xa9\xc8\x8f\xa9\xa8\x8f\xab\xcd\x8f\xaa\xcd\x8f\xab\xd1\x8f\xaa\xd1"
     "\x8f\xab\xdc\x8f\xaa\xdc\x8f\xab\xf5\x8f\xaa\xf5\x8f\xab\xf7\x8f\xaa\xf7"
     ": B\x8f\xa9\xc8\x8f\xab\xa8"
     "d\r\n"},
}};

std::string TestName(const testing::TestParamInfo<LettersCase>& case_info) { return case_info.param.name; }

class LettersShownInCodeset : public testing::TestWithParam<LettersCase> {};

TEST_P(LettersShownInCodeset, AsThemselvesOrAsTheirBaseLetters) {
  if (GetParam().shown != kBaseLetters && !CanConvert("UTF-8", GetParam().codeset)) {
    GTEST_SKIP() << "this C library has no converter to " << GetParam().codeset;
  }
  TerminalCharset charset(SpellingsIn(GetParam().codeset));
  EXPECT_EQ(charset.Show(kLetters), GetParam().shown);
  // Each line is shown alone, nothing of the one before it kept.
  EXPECT_EQ(charset.Show("B\xb3\xb9"
                         "d\r\n"),
            GetParam().shown.substr(GetParam().shown.find(": ") + 2));
}

INSTANTIATE_TEST_SUITE_P(Codesets, LettersShownInCodeset, testing::ValuesIn(kCases), TestName);

// The user's locale chosen through the environment for one test, and the C
// locale and the environment as they were afterwards.
class LocaleChosen {
 public:
  LocaleChosen(const char* locale, const std::optional<std::filesystem::path>& folder)
      : all_(Saved("LC_ALL")), path_(Saved("LOCPATH")) {
    setenv("LC_ALL", locale, 1);
    if (folder) {
      setenv("LOCPATH", folder->c_str(), 1);
    } else {
      unsetenv("LOCPATH");
    }
  }
  ~LocaleChosen() {
    Restore("LC_ALL", all_);
    Restore("LOCPATH", path_);
    (void)std::setlocale(LC_CTYPE, "C");
  }
  LocaleChosen(const LocaleChosen&) = delete;
  LocaleChosen& operator=(const LocaleChosen&) = delete;

 private:
  static std::optional<std::string> Saved(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
  }
  static void Restore(const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

  std::optional<std::string> all_;
  std::optional<std::string> path_;
};

bool SystemHas(const char* locale) {
  const LocaleChosen chosen(locale, std::nullopt);
  return std::setlocale(LC_CTYPE, "") != nullptr;
}

class LettersShownInLocale : public testing::TestWithParam<LettersCase> {};

TEST_P(LettersShownInLocale, AsThemselvesOrAsTheirBaseLetters) {
  const LettersCase& c = GetParam();
  if (c.shown != kBaseLetters && !CanConvert("UTF-8", c.codeset)) {
    GTEST_SKIP() << "this C library has no converter to " << c.codeset;
  }
  std::optional<BuiltLocale> built;
  if (c.source != nullptr && !SystemHas(c.locale)) {
    built.emplace(c.locale, c.source, c.codeset);
    if (!built->failure().empty()) {
      GTEST_SKIP() << built->failure();
    }
  }
  const LocaleChosen chosen(c.locale, built ? std::optional(built->folder()) : std::nullopt);
  const std::string codeset = UserLocaleCodeset();
  EXPECT_EQ(codeset, c.codeset);
  TerminalCharset charset(SpellingsIn(codeset.c_str()));
  EXPECT_EQ(charset.Show(kLetters), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Locales, LettersShownInLocale, testing::ValuesIn(kCases), TestName);

TEST(TerminalCharset, ASetItCannotReachShowsTheBaseLetters) {
  TerminalCharset unknown(SpellingsIn("no such character set"));
  EXPECT_EQ(unknown.Show(kLetters), kBaseLetters);
}

// ASCII is shown as it is in every set, in a line as long as it comes: the
// texts around the letters, the digits and the line ends.
TEST(TerminalCharset, AsciiIsShownAsItIsInLinesOfAnyLength) {
  std::string line;
  while (line.size() < 5000) {
    for (int byte = 1; byte < 128; ++byte) {
      line += static_cast<char>(byte);
    }
  }
  for (const char* codeset : {"UTF-8", "ANSI_X3.4-1968", "no such character set"}) {
    TerminalCharset charset(SpellingsIn(codeset));
    EXPECT_EQ(charset.Show(line), line) << codeset;
  }
}

}  // namespace

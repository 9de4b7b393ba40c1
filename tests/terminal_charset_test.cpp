#include "common/posix/terminal_charset.hpp"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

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

const std::array<LettersCase, 7> kCases{{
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

// Runs localedef; its exit status, or -1 if it could not be started.
int RunLocaledef(const char* source, const char* codeset, const std::filesystem::path& output) {
  const std::string out = output.string();
  std::array<const char*, 7> arguments{"localedef", "-i", source, "-f", codeset, out.c_str(), nullptr};
  pid_t pid = -1;
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-const-cast): posix_spawn does not write its arguments
  if (posix_spawnp(&pid, "localedef", nullptr, nullptr, const_cast<char* const*>(arguments.data()), environ) != 0) {
    return -1;
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
    return -1;
  }
  return WEXITSTATUS(status);
}

class LettersShownInLocale : public testing::TestWithParam<LettersCase> {
 protected:
  void TearDown() override {
    if (folder_) {
      std::filesystem::remove_all(*folder_);
    }
  }

  // A folder of this test's, for LOCPATH, with `locale` built into it.
  std::string BuildLocale(const LettersCase& c) {
    std::string folder = (std::filesystem::temp_directory_path() / "locales.XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
      return "cannot make a folder for the locale";
    }
    folder_ = folder;
    const int status = RunLocaledef(c.source, c.codeset, *folder_ / c.locale);
    if (status != 0) {
      return "localedef -i " + std::string(c.source) + " -f " + c.codeset +
             (status < 0 ? " did not start" : " failed") + " (Debian's package locales brings the sources it needs)";
    }
    return {};
  }

  std::optional<std::filesystem::path> folder_;
};

TEST_P(LettersShownInLocale, AsThemselvesOrAsTheirBaseLetters) {
  const LettersCase& c = GetParam();
  if (c.shown != kBaseLetters && !CanConvert("UTF-8", c.codeset)) {
    GTEST_SKIP() << "this C library has no converter to " << c.codeset;
  }
  if (c.source != nullptr && !SystemHas(c.locale)) {
    const std::string failed = BuildLocale(c);
    if (!failed.empty()) {
      GTEST_SKIP() << failed;
    }
  }
  const LocaleChosen chosen(c.locale, folder_);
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

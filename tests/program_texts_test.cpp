// Where both programs' texts go, and in which character set: Windows-1250
// bytes down a pipe whatever the locale; on a terminal the locale's set,
// each letter it lacks as its base letter.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <tuple>

#include "tests/montecarlo_output.hpp"
#include "tests/program_runner.hpp"
#include "tests/programs.hpp"
#include "tests/pty_session.hpp"

namespace {

using testing::StartsWith;

class ProgramIntoAPipe : public testing::TestWithParam<Program> {};

// A UTF-8 locale is where a program that followed the locale would show it: the stored byte 9c
// would arrive as c5 9b. What comes after the two lines is not compared.
TEST_P(ProgramIntoAPipe, GetsWindows1250InAUtf8Locale) {
  const int null = open("/dev/null", O_RDONLY | O_CLOEXEC);
  const Finished run = RunWithInput(GetParam().path, null, Launch("C.UTF-8"));
  close(null);
  EXPECT_EQ(run.status, ExitedWith(0));
  EXPECT_THAT(run.out, StartsWith(GetParam().first_line + GetParam().second_line));
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramIntoAPipe, testing::Values(kMontecarlo, kSeries),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

struct LocaleCase {
  // Becomes part of the test's name, where googletest takes only letters, digits and underscores,
  // so a locale such as C.UTF-8 cannot serve as its own name.
  const char* name;
  const char* locale;
  bool utf8;  // whether the locale's set is UTF-8; else ASCII
};

// googletest finds this through the argument's type, so it must stay in the namespace of
// LocaleCase; without it a failure would show raw bytes.
void PrintTo(const LocaleCase& c, std::ostream* out) { *out << c.name; }

class ProgramShownByLocale : public testing::TestWithParam<std::tuple<Program, LocaleCase>> {};

TEST_P(ProgramShownByLocale, WritesInTheTerminalsSet) {
  const auto& [program, c] = GetParam();
  // The other cases need no such check, since they expect the C locale's set whether or not their
  // locale is there.
  if (c.utf8 && !CanShowUtf8()) {
    GTEST_SKIP() << "this system has no C.UTF-8 locale";
  }
  PtySession pty;
  pty.Start(program.path, -1, Launch(c.locale));
  const Finished run = pty.Finish();
  EXPECT_EQ(run.status, ExitedWith(0));
  // The session's terminal leaves output unprocessed, so the line ends compare as the program
  // wrote them.
  EXPECT_THAT(run.out, StartsWith(c.utf8 ? program.first_lines_in_utf8
                                         : In(Letters::kBase, program.first_line + program.second_line)));
}

// Two programs by four locales make eight tests, with names such as pi_series_Posix.
INSTANTIATE_TEST_SUITE_P(Locales, ProgramShownByLocale,
                         testing::Combine(testing::Values(kMontecarlo, kSeries),
                                          testing::Values(LocaleCase{"Utf8", "C.UTF-8", true},
                                                          LocaleCase{"C", "C", false},
                                                          LocaleCase{"Posix", "POSIX", false},
                                                          // Not installed: the C locale's set.
                                                          LocaleCase{"NotInstalled", "xx_XX.NOSUCH", false})),
                         [](const auto& case_info) {
                           return std::string(std::get<0>(case_info.param).name) + "_" +
                                  std::get<1>(case_info.param).name;
                         });

}  // namespace

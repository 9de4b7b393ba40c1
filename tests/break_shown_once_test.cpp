// The break key's ^C, shown once: a terminal that echoes Ctrl+C as ^C shows
// it itself, and the program writes only the line end after it; a break
// sent with kill, or output that is no terminal, gets ^C from the program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/montecarlo_output.hpp"
#include "tests/program_runner.hpp"
#include "tests/pty_session.hpp"
#include "tests/series_output.hpp"

namespace {

struct ProgramCase {
  const char* name;
  const char* path;
  std::string first_line;  // the line the break lands in, as the C locale shows it
};

void PrintTo(const ProgramCase& c, std::ostream* out) { *out << c.name; }

int OpenDevNull() { return open("/dev/null", O_RDONLY | O_CLOEXEC); }

// How the break comes, and what the terminal echoes for it.
struct BreakCase {
  const char* name;
  bool typed;        // Ctrl+C typed on the terminal, or kill -INT
  bool echoctl;      // the terminal shows control characters as ^X
  const char* echo;  // what the terminal echoes for a typed Ctrl+C
};

void PrintTo(const BreakCase& c, std::ostream* out) { *out << c.name; }

std::size_t CountOf(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
    ++count;
  }
  return count;
}

std::vector<ProgramCase> Programs() {
  return {
      ProgramCase{"pi_series", PI_SERIES_PATH, kSeriesReport.substr(0, kSeriesReport.find('\n') + 1)},
      ProgramCase{"pi_montecarlo", PI_MONTECARLO_PATH, In(Letters::kBase, kHeader.substr(0, kHeader.find('\n') + 1))}};
}

class BreakOnTheTerminal : public testing::TestWithParam<std::tuple<ProgramCase, BreakCase>> {};

// The program runs on the terminal with its keys from /dev/null, so the
// terminal stays in its normal mode; held in its first line (the terminal's
// output stopped) and stopped there, it gets the break, then a continue. The
// terminal keeps what it has shown (noflsh), so every byte shown reaches the
// test.
TEST_P(BreakOnTheTerminal, ShowsCaretCOnce) {
  const auto& [program, how] = GetParam();
  for (int attempt = 0; attempt < 50; ++attempt) {
    PtySession pty;
    termios settings = pty.Input().settings;
    settings.c_lflag |= NOFLSH;
    if (!how.echoctl) {
      settings.c_lflag &= ~static_cast<tcflag_t>(ECHOCTL);
    }
    pty.SetSettings(settings);
    const int null = OpenDevNull();
    pty.HoldOutput(true);
    pty.Start(program.path, -1, Launch("C").WithStandardInput(null));
    close(null);
    if (!UnderEmulator()) {
      // Under qemu-user /proc shows the emulator's own handlers.
      WaitUntilCaught(pty.pid(), SIGINT);
    }
    WaitUntilBlockedInAWrite(pty.pid());
    (void)pty.StopInItsOwnCode();
    if (ProcessState(pty.pid()) != 'T') {
      continue;  // it had ended
    }
    pty.HoldOutput(false);
    if (how.typed) {
      pty.Type("\x03");
      // The echo comes once the terminal has sent the signal.
      pty.WaitForEcho(how.echo);
    } else {
      pty.Signal(SIGINT);
    }
    pty.Signal(SIGCONT);
    const Finished run = pty.Finish();
    if (run.status == ExitedWith(0) || (UnderEmulator() && run.status == KilledBy(SIGINT))) {
      // Stopped past its last line, the break too late; or, under qemu-user,
      // asleep in its start, before its handler.
      continue;
    }
    EXPECT_EQ(run.status, ExitedWith(255));
    EXPECT_EQ(CountOf(run.out, "^C"), 1U) << run.out;
    // What the program wrote last: only the line end where the terminal
    // showed ^C, else ^C and the line end.
    std::string out = run.out;
    if (const auto echoed = out.find(how.echo); how.typed && echoed != std::string::npos) {
      out.erase(echoed, std::string(how.echo).size());
    }
    const bool shown_by_terminal = how.typed && how.echoctl;
    EXPECT_TRUE(out.ends_with(shown_by_terminal ? "\r\n\r\n" : "^C\r\n")) << run.out;
    EXPECT_TRUE(out.starts_with(program.first_line)) << run.out;
    return;
  }
  FAIL() << "the program was never stopped in its first line";
}

INSTANTIATE_TEST_SUITE_P(Programs, BreakOnTheTerminal,
                         testing::Combine(testing::ValuesIn(Programs()),
                                          testing::Values(BreakCase{"CtrlCTyped", true, true, "^C"},
                                                          BreakCase{"KillInt", false, true, ""},
                                                          // stty -echoctl: the terminal echoes the byte itself, unseen.
                                                          BreakCase{"CtrlCTypedNoCaretShown", true, false, "\x03"})),
                         [](const testing::TestParamInfo<std::tuple<ProgramCase, BreakCase>>& case_info) {
                           return std::string(std::get<0>(case_info.param).name) + "_" +
                                  std::get<1>(case_info.param).name;
                         });

class BreakShownOnAnotherTerminal : public testing::TestWithParam<ProgramCase> {};

// Ctrl+C typed on the controlling terminal while standard output is another
// terminal, which echoes control characters too: only the controlling one,
// whose foreground got the signal, showed it, so the program writes ^C.
TEST_P(BreakShownOnAnotherTerminal, TypedOnTheControllingOneGetsCaretCFromTheProgram) {
  PtySession keyboard;
  PtySession screen;
  screen.HoldOutput(true);
  const int null = OpenDevNull();
  keyboard.Start(GetParam().path, screen.slave(), Launch("C"), null);
  close(null);
  // Held in its first line, its break handler in place.
  WaitUntilBlockedInAWrite(keyboard.pid());
  keyboard.Type("\x03");
  // The echo comes once the terminal has sent the signal.
  keyboard.WaitForEcho("^C");
  screen.HoldOutput(false);
  EXPECT_EQ(keyboard.Finish().status, ExitedWith(255));
  EXPECT_EQ(screen.WaitForLineEnds(2), GetParam().first_line + "^C\r\n");
}

INSTANTIATE_TEST_SUITE_P(Programs, BreakShownOnAnotherTerminal, testing::ValuesIn(Programs()),
                         [](const testing::TestParamInfo<ProgramCase>& case_info) { return case_info.param.name; });

// Ctrl+C typed on the controlling terminal while the output goes down a
// pipe: the terminal's echo is not in the output, so the program writes ^C.
TEST(BreakIntoAPipe, TypedOnTheTerminalGetsCaretCFromTheProgram) {
  PtySession pty;
  FullPipe out;
  pty.Start(PI_SERIES_PATH, out.write_end);
  WaitUntilBlockedInAWrite(pty.pid());
  pty.Type("\x03");
  // The terminal echoes it once it has sent the signal.
  pty.WaitForEcho("^C");
  EXPECT_EQ(out.DrainAfterFiller(), kSeriesReport.substr(0, kSeriesReport.find('\n') + 1) + "^C\r\n");
  EXPECT_EQ(pty.Finish().status, ExitedWith(255));
}

}  // namespace

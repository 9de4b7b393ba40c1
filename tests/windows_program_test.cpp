// The Windows programs, cross-built, run under Wine as a user's shell would
// run them: through pipes and files, with failed writes, and on a
// pseudo-terminal, where Wine makes a Windows console of it.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/montecarlo_output.hpp"
#include "tests/pc_key_codes.hpp"
#include "tests/pc_key_reports.hpp"
#include "tests/program_runner.hpp"
#include "tests/pty_session.hpp"
#include "tests/series_output.hpp"

namespace {

using testing::HasSubstr;

constexpr const char* kSeries = PI_WINDOWS_SERIES_PATH;
constexpr const char* kMontecarlo = PI_WINDOWS_MONTECARLO_PATH;
constexpr const char* kLauncher = PI_WINDOWS_LAUNCHER_PATH;
constexpr const char* kPipeLauncher = PI_WINDOWS_PIPE_LAUNCHER_PATH;
constexpr const char* kMontecarloReadingLate = PI_WINDOWS_SLOW_FIRST_READ_PATH;

// Every program in the Windows build's own Wine prefix, where the test run's
// session is.
Launch UnderWine(const char* locale = "C") {
  setenv("WINEPREFIX", PI_WINE_PREFIX, 1);
  return std::move(Launch(locale).Through({PI_WINE_PATH}));
}

// Wine's console writes escape sequences of its own around the text (cursor
// hidden and shown, titles): only the text is compared.
std::string WithoutTerminalSequences(const std::string& screen) {
  static const std::regex sequences("\x1b\\[[0-?]*[ -/]*[@-~]|\x1b\\][^\x07]*\x07|\x1b[=>]");
  return std::regex_replace(screen, sequences, "");
}

// What the program wrote to standard error, without the lines Wine's own
// client adds when a thread's call to its server meets the process ending
// ("wine client error:...: sendmsg: ...", seen under load).
std::string WithoutWineClientErrors(const std::string& err) {
  std::string own;
  std::size_t start = 0;
  while (start < err.size()) {
    const std::size_t end = std::min(err.find('\n', start), err.size() - 1) + 1;
    if (err.compare(start, 18, "wine client error:") != 0) {
      own.append(err, start, end - start);
    }
    start = end;
  }
  return own;
}

// Under load Wine now and then fails to start a process at all (its
// CreateProcess fails with error 1359, or wine64 ends with status 1 before
// the program runs), and now and then kills one with SIGKILL as it ends. A
// run whose program never wrote its first line nor named itself in an
// error, or that SIGKILL ended (the program never sends it), was such a
// run, and is made again; five in a row would be the program's fault.
Finished Started(const std::function<Finished()>& run) {
  Finished finished;
  for (int attempt = 1; attempt <= 5; ++attempt) {
    finished = run();
    const bool ran = finished.out.find("Obliczanie warto") != std::string::npos ||
                     finished.out.find("Liczba pi = ") != std::string::npos ||
                     WithoutWineClientErrors(finished.err).starts_with("pi_series: ") ||
                     WithoutWineClientErrors(finished.err).starts_with("pi_montecarlo: ");
    if (ran && finished.status != KilledBy(SIGKILL)) {
      break;
    }
  }
  return finished;
}

// pi_montecarlo (or `program`) in a Wine console on a pseudo-terminal, the
// key launcher typing what `launcher_arguments` give before it starts it.
Finished InTheConsole(std::vector<std::string> launcher_arguments, const char* program = kMontecarlo) {
  launcher_arguments.emplace_back(program);
  Launch launch = UnderWine("C.UTF-8");
  launch.WithArguments(std::move(launcher_arguments));
  return Started([&] {
    PtySession pty;
    pty.Start(kLauncher, -1, launch);
    return pty.Finish();
  });
}

TEST(WindowsSeries, WritesItsThreeLinesThroughAPipe) {
  const Finished run = Started([] { return RunWithInput(kSeries, -1, UnderWine()); });
  EXPECT_EQ(run.status, ExitedWith(0));
  EXPECT_EQ(run.out, kSeriesReport);
}

TEST(WindowsMontecarlo, RunsToTheEndWithNoKeys) {
  const Finished run = Started([] {
    const int null = open("/dev/null", O_RDONLY | O_CLOEXEC);
    Finished finished = RunWithInput(kMontecarlo, null, UnderWine());
    close(null);
    return finished;
  });
  EXPECT_EQ(run.status, ExitedWith(0));
  ExpectFinalReport(AfterHeader(run.out));
}

// A file holding `bytes`, read from its start; gone when closed.
int FileHolding(std::string_view bytes) {
  std::array<char, 32> name{"/tmp/pi_keys_XXXXXX"};
  const int fd = mkstemp(name.data());
  EXPECT_GE(fd, 0);
  unlink(name.data());
  EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  EXPECT_EQ(lseek(fd, 0, SEEK_SET), 0);
  return fd;
}

// Runs `program` with `keys` waiting in a Windows pipe, its writing end
// closed, as cmd's `type keys.txt | program` gives them.
Finished RunOnAWindowsPipe(const char* program, std::string_view keys) {
  const int in = FileHolding(keys);
  Launch launch = UnderWine();
  launch.WithArguments({"input", program});
  Finished run = RunWithInput(kPipeLauncher, in, launch);
  close(in);
  return run;
}

TEST(WindowsMontecarlo, KeysInAPipeAreAnsweredOnSuccessiveTrials) {
  // Enter, Alt+x on trials 2 and 3, Enter, then an Escape at the end.
  const Finished run = Started([] { return RunOnAWindowsPipe(kMontecarlo, "\r\x1bx\n\x1b"); });
  EXPECT_EQ(run.status, ExitedWith(0));
  EXPECT_TRUE(std::regex_match(AfterHeader(run.out), std::regex(ReportAt(1, true) + ReportAt(4) +
                                                                "Obliczenia zakonczono po wykonaniu  0% prob\r\n"
                                                                "Wynik dotychczasowy: pi = [0-9.]{12}\r\n")))
      << run.out;
}

// An empty pipe held open: no key waits, and the run goes to its end.
TEST(WindowsMontecarlo, RunsToTheEndFromAnEmptyOpenPipe) {
  Launch launch = UnderWine();
  launch.WithArguments({"open-input", kMontecarlo});
  const Finished run = Started([&launch] {
    const int null = open("/dev/null", O_RDONLY | O_CLOEXEC);
    Finished finished = RunWithInput(kPipeLauncher, null, launch);
    close(null);
    return finished;
  });
  EXPECT_EQ(run.status, ExitedWith(0));
  ExpectFinalReport(AfterHeader(run.out));
}

// The status report and the summary after `keys` ignored keys, Enter and
// Escape, each at its own trial.
std::string ReportAndSummaryAfter(int keys) {
  std::array<char, 16> share{};
  (void)std::snprintf(share.data(), share.size(), "%2.0f", (keys + 1) / 100'000.0);
  return "Zosta\xb3o wykonane " + std::to_string(keys + 1) + " \\(" + share.data() +
         "%\\) pr\xf3"
         "b\\.\r\nWynik dotychczasowy: pi = [0-9.]{12}\r\n\r\nObliczenia zakonczono po wykonaniu " +
         share.data() + "% prob\r\nWynik dotychczasowy: pi = [0-9.]{12}\r\n";
}

struct TypedAhead {
  const char* name;
  Finished (*run)(const char* program, std::string_view keys);
  int keys;
};

void PrintTo(const TypedAhead& c, std::ostream* out) { *out << c.name; }

Finished RunOnAFile(const char* program, std::string_view keys) {
  const int in = FileHolding(keys);
  Finished run = RunWithInput(program, in, UnderWine());
  close(in);
  return run;
}

class WindowsKeysTypedAhead : public testing::TestWithParam<TypedAhead> {};

// However many keys wait at the start, and however the thread's reads cut
// them, each is answered at its own trial: Enter after them at the next,
// Escape at the one after. Many runs: a key handed over late lands on a
// random trial in some runs only.
TEST_P(WindowsKeysTypedAhead, AreEachAnsweredAtTheirOwnTrial) {
  const std::string keys = std::string(static_cast<std::size_t>(GetParam().keys), 'a') + "\r\x1b";
  const std::regex expected(ReportAndSummaryAfter(GetParam().keys));
  for (int run_number = 1; run_number <= 30; ++run_number) {
    const Finished run = Started([&] { return GetParam().run(kMontecarlo, keys); });
    ASSERT_EQ(run.status, ExitedWith(0)) << "run " << run_number << ": " << run.err;
    ASSERT_TRUE(std::regex_match(AfterHeader(run.out), expected)) << "run " << run_number << ":\n" << run.out;
  }
}

INSTANTIATE_TEST_SUITE_P(Sources, WindowsKeysTypedAhead,
                         testing::Values(TypedAhead{"File1000", RunOnAFile, 1'000},
                                         TypedAhead{"File100000", RunOnAFile, 100'000},
                                         TypedAhead{"Pipe1000", RunOnAWindowsPipe, 1'000},
                                         TypedAhead{"Pipe100000", RunOnAWindowsPipe, 100'000}),
                         [](const testing::TestParamInfo<TypedAhead>& case_info) { return case_info.param.name; });

class WindowsFailedWrite : public testing::TestWithParam<std::tuple<const char*, FailedWrite>> {};

TEST_P(WindowsFailedWrite, NamesTheReasonAndExitsWithTheCErrorNumber) {
  // Named apart, not bound: clang 14 lets no lambda capture a binding.
  const char* const program = std::get<0>(GetParam());
  const FailedWrite& c = std::get<1>(GetParam());
  const Finished run = Started([&] {
    const int null = open("/dev/null", O_RDONLY | O_CLOEXEC);
    Finished finished = RunWithFailingOutput(program, null, c, UnderWine());
    close(null);
    return finished;
  });
  EXPECT_EQ(run.status, ExitedWith(c.status));
  const std::string name = std::string(program) == kSeries ? "pi_series" : "pi_montecarlo";
  EXPECT_EQ(WithoutWineClientErrors(run.err), name + ": cannot write to standard output: " + c.reason + "\n");
}

INSTANTIATE_TEST_SUITE_P(Outputs, WindowsFailedWrite,
                         testing::Combine(testing::Values(kSeries, kMontecarlo), testing::ValuesIn(kFailedWrites)),
                         [](const auto& case_info) {
                           return std::string(std::get<0>(case_info.param) == kSeries ? "pi_series" : "pi_montecarlo") +
                                  "_" + std::get<1>(case_info.param).name;
                         });

// A Windows pipe whose reader has gone fails a write with ERROR_NO_DATA,
// where a Linux pipe under Wine gives ERROR_BROKEN_PIPE: a closed pipe all
// the same.
class WindowsClosedPipe : public testing::TestWithParam<const char*> {};

TEST_P(WindowsClosedPipe, IsABrokenPipe) {
  Launch launch = UnderWine();
  launch.WithArguments({"closed-output", GetParam()});
  const Finished run = Started([&launch] {
    const int null = open("/dev/null", O_RDONLY | O_CLOEXEC);
    Finished finished = RunWithInput(kPipeLauncher, null, launch);
    close(null);
    return finished;
  });
  EXPECT_EQ(run.status, ExitedWith(32));
  const std::string name = std::string(GetParam()) == kSeries ? "pi_series" : "pi_montecarlo";
  EXPECT_EQ(WithoutWineClientErrors(run.err), name + ": cannot write to standard output: Broken pipe\n");
}

INSTANTIATE_TEST_SUITE_P(Programs, WindowsClosedPipe, testing::Values(kSeries, kMontecarlo),
                         [](const testing::TestParamInfo<const char*>& case_info) {
                           return std::string(case_info.param) == kSeries ? "pi_series" : "pi_montecarlo";
                         });

// A signal to Wine's process is the console's Ctrl+C event: the break key.
// Sent once the first status report's first line is out (so past the key
// read, which may wait for the key thread): the break ends the run, with no
// final report. Enter on every trial keeps the program writing status
// reports, far more than a pipe holds, so that however late the break comes
// it finds the run going on, writing or waiting for the test to read.
TEST(WindowsBreakKey, TakesEffectAfterTheLineBeingWritten) {
  const std::string first_line =
      "Zosta\xb3o wykonane 1 ( 0%) pr\xf3"
      "b.\r\n";
  const Finished run = Started([&first_line] {
    std::array<int, 2> out{};
    Check(pipe2(out.data(), O_CLOEXEC) == 0, "pipe");
    const int in = FileHolding(std::string(1'000'000, '\r'));
    const pid_t pid = Spawn(kMontecarlo, in, out[1], STDERR_FILENO, UnderWine());
    close(in);
    close(out[1]);
    Finished finished;
    std::array<char, 256> chunk{};
    for (ssize_t count = 1; count > 0 && finished.out.size() < kHeader.size() + first_line.size();) {
      count =
          read(out[0], chunk.data(), std::min(chunk.size(), kHeader.size() + first_line.size() - finished.out.size()));
      finished.out.append(chunk.data(), static_cast<std::size_t>(std::max<ssize_t>(count, 0)));
    }
    EXPECT_EQ(kill(pid, SIGINT), 0);
    finished.out += ReadAll(out[0]);
    close(out[0]);
    finished.status = WaitFor(pid);
    return finished;
  });
  EXPECT_EQ(run.status, ExitedWith(255));
  // Wine hands the event to a thread it starts for it, a moment later: the
  // break comes after one of the reports' lines, or at a key read.
  const std::string after_header = AfterHeader(run.out);
  ASSERT_TRUE(after_header.starts_with(first_line)) << after_header.substr(0, 200);
  ASSERT_TRUE(after_header.ends_with("\r\n^C\r\n"))
      << after_header.substr(after_header.size() - std::min<std::size_t>(after_header.size(), 200));
  std::size_t line_start = 0;
  for (std::size_t end = 0; (end = after_header.find("\r\n", line_start)) != std::string::npos; line_start = end + 2) {
    const std::string_view line(after_header.data() + line_start, end - line_start);
    const bool report_line = line.empty() || line.starts_with("Zosta\xb3o wykonane ") ||
                             line.starts_with("Wynik dotychczasowy: pi = ") || line == "^C";
    ASSERT_TRUE(report_line) << line;
  }
}

// On a terminal Wine makes a console; the program selects code page 1250 for
// its run and the console shows the letters in the terminal's set.
TEST(WindowsSeriesOnAConsole, ShowsThePolishLetters) {
  const Finished run = Started([] {
    PtySession pty;
    pty.Start(kSeries, -1, UnderWine("C.UTF-8"));
    return pty.Finish();
  });
  EXPECT_EQ(run.status, ExitedWith(0));
  const std::string text = WithoutTerminalSequences(run.out);
  EXPECT_THAT(text, HasSubstr("Liczba pi = 3.1415925581"));
  EXPECT_THAT(text, HasSubstr("Dok\xc5\x82"
                              "adno\xc5\x9b\xc4\x87: 0.0000001000"));
  EXPECT_THAT(text, HasSubstr("B\xc5\x82\xc4\x85"
                              "d: 0.0000000955"));
}

struct ConsoleKeys {
  const char* name;
  const char* keys;
  std::string after_header;
};

void PrintTo(const ConsoleKeys& c, std::ostream* out) { *out << c.name; }

class WindowsMontecarloConsoleKeys : public testing::TestWithParam<ConsoleKeys> {};

// Key events typed into the console before the program starts, as a person
// typing while it runs: one key a trial, in order.
TEST_P(WindowsMontecarloConsoleKeys, AreAnsweredOnSuccessiveTrials) {
  const Finished run = InTheConsole({GetParam().keys});
  EXPECT_EQ(run.status, ExitedWith(0));
  const std::string text = WithoutTerminalSequences(run.out);
  EXPECT_TRUE(std::regex_search(text, std::regex(GetParam().after_header))) << testing::PrintToString(text);
}

const std::string kSummaryUtf8 =
    "Obliczenia zakonczono po wykonaniu  0% prob\r\n"
    "Wynik dotychczasowy: pi = [0-9.]{12}\r\n";

std::string ReportUtf8At(int trial) {
  std::string report = "Zosta\xc5\x82o wykonane ";
  report += std::to_string(trial);
  report +=
      " \\( 0%\\) pr\xc3\xb3"
      "b\\.\r\nWynik dotychczasowy: pi = [0-9.]{12}\r\n\r\n";
  return report;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, WindowsMontecarloConsoleKeys,
    testing::Values(
        ConsoleKeys{"EnterThenEscape", "enter,escape", ReportUtf8At(1) + kSummaryUtf8},
        // Shift alone gives nothing; Up, F1 and Alt+x two codes each; Ctrl+C and a letter one.
        ConsoleKeys{"KeysBeforeEnter", "shift,up,f1,alt-x,ctrl-c,a,enter,escape", ReportUtf8At(9) + kSummaryUtf8},
        // Alt+x with the right Alt key: two codes, as with the left one.
        ConsoleKeys{"RightAltXThenEnter", "right-alt-x,enter,escape", ReportUtf8At(3) + kSummaryUtf8},
        // Two codes each, Ctrl+Enter one (10), a dead key none.
        ConsoleKeys{"PcKeyboardCodesBeforeEnter", "shift-tab,alt-backspace,alt-escape,ctrl-enter,dead-key,enter,escape",
                    ReportUtf8At(8) + kSummaryUtf8},
        ConsoleKeys{"HeldKeyIsAPressForEachRepeat", "a-held,enter,escape", ReportUtf8At(4) + kSummaryUtf8}),
    [](const testing::TestParamInfo<ConsoleKeys>& case_info) { return case_info.param.name; });

// Every key of the PC table as a console event, each followed by Enter, in
// one run, then Escape: each key costs its two trials and gives no output.
TEST(WindowsMontecarloPcKeys, CostTwoTrialsEachAndNoOutput) {
  std::string keys;
  for (const pc_keys::PcKeyCase& key : pc_keys::kPcKeys) {
    const ConsoleKeyEvent& event = key.console;
    std::array<char, 64> fields{};
    (void)std::snprintf(fields.data(), fields.size(), "event:%x:%x:%x:%x,enter,", event.virtual_key, event.scan_code,
                        event.character, event.control_keys);
    keys += fields.data();
  }
  keys += "escape";
  const Finished run = InTheConsole({keys});
  EXPECT_EQ(run.status, ExitedWith(0));
  const std::string text = WithoutTerminalSequences(run.out);
  const std::string header_end = "zakonczyc obliczenia.\r\n\r\n";
  const std::size_t reports = text.find(header_end);
  ASSERT_NE(reports, std::string::npos) << testing::PrintToString(text);
  const std::optional<std::string> rest = AfterTheReportOfEachPcKey(text.substr(reports + header_end.size()),
                                                                    [](int trial) { return ReportUtf8At(trial); });
  if (rest) {
    EXPECT_TRUE(std::regex_search(*rest, std::regex(kSummaryUtf8), std::regex_constants::match_continuous))
        << testing::PrintToString(*rest);
  }
}

class WindowsConsoleKeysTypedAhead : public testing::TestWithParam<int> {};

// Letters typed ahead as console events, then Enter and Escape: each at its
// own trial, in every run; 5,000 presses are 10,004 events, more than one
// read takes.
void ExpectKeysTypedAheadAnsweredAtTheirOwnTrials(const char* program, int presses, int runs) {
  std::string keys;
  for (int key = 0; key < presses; ++key) {
    keys += "a,";
  }
  keys += "enter,escape";
  const std::regex expected(ReportUtf8At(presses + 1) + kSummaryUtf8);
  for (int run_number = 1; run_number <= runs; ++run_number) {
    const Finished run = InTheConsole({keys}, program);
    ASSERT_EQ(run.status, ExitedWith(0)) << "run " << run_number << ":\n" << run.out;
    const std::string text = WithoutTerminalSequences(run.out);
    ASSERT_TRUE(std::regex_search(text, expected)) << "run " << run_number << ":\n" << testing::PrintToString(text);
  }
}

TEST_P(WindowsConsoleKeysTypedAhead, AreEachAnsweredAtTheirOwnTrial) {
  ExpectKeysTypedAheadAnsweredAtTheirOwnTrials(kMontecarlo, GetParam(), 40);
}

INSTANTIATE_TEST_SUITE_P(Presses, WindowsConsoleKeysTypedAhead, testing::Values(500, 5'000));

// A console that answers the key thread's first read late, as a busy one
// does (200 ms, four Escape windows): the keys typed ahead still come each
// at its own trial, none after the run has gone on without them.
TEST(WindowsConsoleAnsweringLate, KeysTypedAheadAreEachAnsweredAtTheirOwnTrial) {
  ExpectKeysTypedAheadAnsweredAtTheirOwnTrials(kMontecarloReadingLate, 50, 10);
}

class WindowsConsoleWithASecondReader : public testing::TestWithParam<int> {};

// Enter typed ahead `GetParam()` times, then Escape, and a second reader on
// the same console that takes what it finds as soon as the program runs:
// the key thread may have promised input that reader took. The run never
// waits for it for long: every run ends (a stalled one would wait for a key
// that never comes, past the test's time limit), and the Enters the program
// saw are answered at trials 1, 2, 3 ..., then the Escape summary, or the
// final report if the Escape went to the other reader.
TEST_P(WindowsConsoleWithASecondReader, EndsEveryRunAndAnswersTheKeysItSawInOrder) {
  std::string keys;
  for (int key = 0; key < GetParam(); ++key) {
    keys += "enter,";
  }
  keys += "escape";
  const std::regex report("Zosta\xc5\x82o wykonane ([0-9]+) ");
  for (int run_number = 1; run_number <= 25; ++run_number) {
    const Finished run = InTheConsole({"--second-reader", keys});
    ASSERT_EQ(run.status, ExitedWith(0)) << "run " << run_number << ":\n" << run.out;
    const std::string text = WithoutTerminalSequences(run.out);
    int trial = 0;
    for (auto found = std::sregex_iterator(text.begin(), text.end(), report); found != std::sregex_iterator();
         ++found) {
      ASSERT_EQ((*found)[1], std::to_string(++trial)) << "run " << run_number << ":\n" << testing::PrintToString(text);
    }
    ASSERT_LE(trial, GetParam()) << "run " << run_number;
    const bool summary = text.find("Obliczenia zakonczono po wykonaniu  0% prob\r\n") != std::string::npos;
    const bool final_report = text.find("Rezultaty ko\xc5\x84") != std::string::npos;
    ASSERT_NE(summary, final_report) << "run " << run_number << ":\n" << testing::PrintToString(text);
  }
}

// 4 x 25 runs: a hundred.
INSTANTIATE_TEST_SUITE_P(Presses, WindowsConsoleWithASecondReader, testing::Values(1, 10, 100, 1'000));

// With its output in a pipe, as to a pager on the same console, the program
// leaves the console alone: the keys typed stay unread and it runs to its
// end.
TEST(WindowsMontecarloIntoAPipe, LeavesTheConsoleKeysAlone) {
  Launch launch = UnderWine("C.UTF-8");
  launch.WithArguments({"enter,escape", kMontecarlo});
  std::string screen;
  // The run's output is what went into the pipe; the console shows the rest.
  const Finished run = Started([&] {
    std::array<int, 2> out{};
    Check(pipe2(out.data(), O_CLOEXEC) == 0, "pipe");
    PtySession pty;
    pty.Start(kLauncher, out[1], launch);
    close(out[1]);
    const std::string piped = ReadAll(out[0]);
    close(out[0]);
    Finished finished = pty.Finish();
    screen = std::exchange(finished.out, piped);
    return finished;
  });
  EXPECT_EQ(run.status, ExitedWith(0)) << screen;
  ExpectFinalReport(AfterHeader(run.out));
}

}  // namespace

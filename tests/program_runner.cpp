/*
 * Runs programs in forked children with chosen descriptors, environment and signal state, and
 * collects what they write and how they end. Launch prepares the strings and pointer arrays in the
 * parent; Spawn forks, and the child places its descriptors in BecomeChild and leaves through
 * Launch::Exec, while the parent goes on with the pid. The RunWith functions then follow a fixed
 * order: close the parent's copies of the pipes' writing ends, read to the end, and only then reap
 * with WaitFor. The waiting functions poll /proc or waitpid through WaitUntil, which gives up
 * after a fixed time.
 */
#include "tests/program_runner.hpp"

#include <fcntl.h>
#include <locale.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "tests/can_convert.hpp"

// Reads errno only here, so the call behind `ok` must be the last one that could have set it.
void Check(bool ok, const char* what) {
  if (!ok) {
    throw std::runtime_error(std::string(what) + " failed: " + std::strerror(errno));
  }
}

namespace {

// In the child, between fork and exec: only async-signal-safe calls.
void BecomeChild(const std::vector<char*>& command_line, std::array<int, 3> fds, const Launch& launch) {
  // Moves the given descriptors to 10 or above first, so that filling 0 to 2 cannot destroy one
  // still needed. With err_fd 2, for example, the copy survives the close(2) below and is then put
  // back at 2.
  for (int& fd : fds) {
    if (fd >= 0) {
      fd = fcntl(fd, F_DUPFD, 10);
    }
  }
  // An entry of -1 leaves its target closed, so a write to standard output then fails with EBADF.
  // The high copies must be closed by hand, because F_DUPFD makes them without close-on-exec.
  for (int target = 0; target < 3; ++target) {
    close(target);
    if (fds[target] >= 0) {
      dup2(fds[target], target);
      close(fds[target]);
    }
  }
  launch.Exec(command_line);
}

// rfind with position 0 is a prefix test. "LC_" has no "=" because it stands for a whole family of
// variables, LC_ALL among them.
bool IsLocaleVariable(const std::string& entry) {
  return entry.rfind("LC_", 0) == 0 || entry.rfind("LANG=", 0) == 0 || entry.rfind("LANGUAGE=", 0) == 0;
}

// Standard output that fails as `c` says; -1 is no standard output at all.
int OutputFailingAs(const FailedWrite& c) {
  // The wanted exit status is also the errno number that picks the failure: 28 is ENOSPC, and each
  // write to /dev/full fails with it.
  if (c.status == ENOSPC) {
    return open("/dev/full", O_WRONLY | O_CLOEXEC);
  }
  if (c.status == EPIPE) {
    // With the reading end closed at once, a write fails with EPIPE, and raises SIGPIPE as well.
    std::array<int, 2> ends{};
    if (pipe2(ends.data(), O_CLOEXEC) != 0) {
      return -1;
    }
    close(ends[0]);
    return ends[1];
  }
  return -1;
}

// The system call `pid` is asleep in, with its arguments; -1 when in its own
// code, "running" when running in a system call.
std::string SystemCall(pid_t pid) {
  // Gives an empty string when the file cannot be read, as when the process is gone; both callers
  // then answer no.
  std::ifstream syscall("/proc/" + std::to_string(pid) + "/syscall");
  std::string line;
  std::getline(syscall, line);
  return line;
}

// What /proc gives for a task asleep in a system call: its number, then its
// arguments, the descriptor first. The number is the machine's (under an
// emulator, the host's): the descriptor tells. Of the calls the programs make
// on standard output only a write can wait.
bool BlockedInAWrite(pid_t pid) {
  // "1 0x1 0x7f10 ..." passes, with number 1 and descriptor 0x1. "running" fails to parse as a
  // number, and "-1 ..." is turned away by the test for a negative one.
  std::istringstream call(SystemCall(pid));
  long long number = -1;
  std::string descriptor;
  return call >> number && number >= 0 && call >> descriptor && descriptor == "0x1";
}

}  // namespace

Launch::Launch(const char* locale, std::vector<int> ignored) : ignored_(std::move(ignored)) {
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (!IsLocaleVariable(*entry)) {
      environment_.emplace_back(*entry);
    }
  }
  environment_.push_back(std::string("LC_ALL=") + locale);
#ifdef PI_TEST_EMULATOR
  // Split at white space, so no word of the emulator's command can itself contain a space.
  std::istringstream words(PI_TEST_EMULATOR);
  for (std::string word; words >> word;) {
    emulator_.push_back(word);
  }
#endif
  PointAtEnvironment();
}

// The pointers lead into the strings of environment_, so they hold only until that vector changes:
// whatever changes it must call this again. The null pointer at the end is what tells execve where
// the list stops.
void Launch::PointAtEnvironment() {
  pointers_.clear();
  for (std::string& entry : environment_) {
    pointers_.push_back(entry.data());
  }
  pointers_.push_back(nullptr);
}

Launch& Launch::WithLocalesIn(const std::filesystem::path& folder) {
  // An inherited LOCPATH goes first, so that the program finds one entry and not two.
  std::erase_if(environment_, [](const std::string& entry) { return entry.rfind("LOCPATH=", 0) == 0; });
  environment_.push_back("LOCPATH=" + folder.string());
  PointAtEnvironment();
  return *this;
}

void Launch::Exec(const std::vector<char*>& command_line) const {
  // A test runner may have changed these; a user's shell leaves them default.
  for (int signal = 1; signal < NSIG; ++signal) {
    // Ignored signals stay ignored through exec, so they have to be reset here. The result is
    // dropped because SIGKILL and SIGSTOP refuse any change.
    const bool ignored = std::find(ignored_.begin(), ignored_.end(), signal) != ignored_.end();
    (void)std::signal(signal, ignored ? SIG_IGN : SIG_DFL);
  }
  sigset_t blocked;
  sigemptyset(&blocked);
  for (const int signal : blocked_) {
    sigaddset(&blocked, signal);
  }
  // Replaces the whole mask, which exec would pass on. This also lifts the SIGTTOU block that a
  // foreground job of PtySession sets before it comes here.
  sigprocmask(SIG_SETMASK, &blocked, nullptr);
  // Comes after the caller has placed descriptors 0 to 2, and so overrides the standard input it
  // chose.
  if (standard_input_ >= 0) {
    dup2(standard_input_, STDIN_FILENO);
  }
  // Tests send crash signals on purpose: no core files.
  const rlimit no_core{0, 0};
  setrlimit(RLIMIT_CORE, &no_core);
  if (lowest_priority_) {
    (void)setpriority(PRIO_PROCESS, 0, 19);
  }
  // execve does not search PATH, so the first word, the emulator or else the program, must be a
  // usable path.
  execve(command_line[0], command_line.data(), pointers_.data());
  // Reached only if execve failed; 127 is also a shell's status for a command it cannot find.
  // _exit skips the exit handlers and stream buffers copied from the test runner, which would
  // otherwise run or be written twice.
  _exit(127);
}

// Emulator words, then the path, then the arguments: emulator {"e", "-x"}, path "p" and argument
// "1" give e, -x, p, 1, null. The pointers lead into this object and the caller's `path`, so both
// must stay alive and unchanged until the child has run exec.
std::vector<char*> Launch::CommandLine(const char* path) const {
  std::vector<char*> command_line;
  for (const std::string& word : emulator_) {
    command_line.push_back(const_cast<char*>(word.c_str()));  // NOLINT(cppcoreguidelines-pro-type-const-cast)
  }
  command_line.push_back(const_cast<char*>(path));  // NOLINT(cppcoreguidelines-pro-type-const-cast)
  for (const std::string& argument : arguments_) {
    command_line.push_back(const_cast<char*>(argument.c_str()));  // NOLINT(cppcoreguidelines-pro-type-const-cast)
  }
  command_line.push_back(nullptr);
  return command_line;
}

// Replaces the emulator that the constructor took from the build; an empty list runs the program
// directly.
Launch& Launch::Through(std::vector<std::string> emulator) {
  emulator_ = std::move(emulator);
  return *this;
}

Launch& Launch::WithArguments(std::vector<std::string> arguments) {
  arguments_ = std::move(arguments);
  return *this;
}

Launch& Launch::Blocking(std::vector<int> signals) {
  blocked_ = std::move(signals);
  return *this;
}

Launch& Launch::AtTheLowestPriority() {
  lowest_priority_ = true;
  return *this;
}

Launch& Launch::WithStandardInput(int fd) {
  standard_input_ = fd;
  return *this;
}

// The descriptors stay open in the parent. A caller that reads a pipe to its end must first close
// its own copy of the writing end.
pid_t Spawn(const char* path, int in_fd, int out_fd, int err_fd, const Launch& launch) {
  const std::vector<char*> command_line = launch.CommandLine(path);
  const pid_t pid = fork();
  Check(pid >= 0, "fork");
  if (pid == 0) {
    // Never returns, since Exec ends in execve or _exit; only the parent reaches the return below.
    BecomeChild(command_line, {in_fd, out_fd, err_fd}, launch);
  }
  return pid;
}

// Reaps the child, so it can succeed only once for each pid. Stops are not reported, as WUNTRACED
// is not given.
ExitStatus WaitFor(pid_t pid) {
  int status = 0;
  Check(waitpid(pid, &status, 0) == pid, "waitpid");
  if (WIFSIGNALED(status)) {
    return KilledBy(WTERMSIG(status));
  }
  return ExitedWith(WEXITSTATUS(status));
}

// The end comes once no process holds the writing end any more. A read error other than EINTR also
// ends the text, and what came before it is returned.
std::string ReadAll(int fd) {
  std::string all;
  std::array<char, 65536> chunk{};
  for (;;) {
    const ssize_t count = read(fd, chunk.data(), chunk.size());
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count <= 0) {
      return all;
    }
    all.append(chunk.data(), static_cast<std::size_t>(count));
  }
}

bool CanShowUtf8() {
  locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  if (utf8 == nullptr) {
    return false;
  }
  freelocale(utf8);
  return true;
}

bool UnderEmulator() {
#ifdef PI_TEST_EMULATOR
  return true;
#else
  return false;
#endif
}

// The condition is tested before the clock, so one that already holds returns without a sleep.
// What `happened` throws passes through.
void WaitUntil(const std::function<bool()>& happened, const char* what) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!happened()) {
    if (std::chrono::steady_clock::now() > give_up) {
      throw std::runtime_error(what);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

void WaitUntilCaught(pid_t pid, int signal) {
  // Bit n-1 of the mask stands for signal n: SIGINT, 2, is tested with 0x2.
  const unsigned long long bit = 1ULL << (signal - 1);
  WaitUntil(
      [&] {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        std::string line;
        while (std::getline(status, line)) {
          if (line.rfind("SigCgt:", 0) == 0) {
            // Seven characters are "SigCgt:"; stoull skips the tab after them and reads the rest
            // as hexadecimal.
            return (std::stoull(line.substr(7), nullptr, 16) & bit) != 0;
          }
        }
        return false;
      },
      "the program never caught the signal");
}

void WaitUntilBlockedInAWrite(pid_t pid) {
  WaitUntil([&] { return BlockedInAWrite(pid); }, "the program never waited in a write to its output");
}

bool WaitUntilBlockedInAWriteOrEnded(pid_t pid) {
  WaitUntil(
      [&] {
        // '?' means that /proc has no entry to read any more, 'Z' that the program ended and
        // awaits its reaping.
        const char state = ProcessState(pid);
        return state == 'Z' || state == '?' || BlockedInAWrite(pid);
      },
      "the program neither waited in a write to its output nor ended");
  return BlockedInAWrite(pid);
}

bool StopInItsOwnCode(pid_t pid) {
  // Works on a child that has ended too, since a process not yet reaped can still be signalled;
  // waitid then reports the end instead of a stop.
  Check(kill(pid, SIGSTOP) == 0, "stopping");
  // Not waited for: an end is left for WaitFor.
  siginfo_t info{};
  Check(waitid(P_PID, pid, &info, WSTOPPED | WEXITED | WNOWAIT) == 0, "waiting for the stop");
  return info.si_code == CLD_STOPPED && InItsOwnCode(pid);
}

// The kernel writes -1 in place of the call number for a task blocked outside any system call,
// with a space before the stack pointer.
bool InItsOwnCode(pid_t pid) { return SystemCall(pid).rfind("-1 ", 0) == 0; }

void WaitUntilStopped(pid_t pid) {
  WaitUntil(
      [&] {
        int status = 0;
        // Returns 0 while nothing has changed. An end is reported here as well, and the check
        // below turns it into a failure at once instead of 30 seconds of polling.
        const pid_t changed = waitpid(pid, &status, WUNTRACED | WNOHANG);
        Check(changed >= 0 && (changed == 0 || WIFSTOPPED(status)), "waiting for the stop");
        return changed == pid;
      },
      "the program never stopped");
}

char ProcessState(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string fields;
  std::getline(stat, fields);
  // The state follows the parenthesised command name.
  const auto name_end = fields.rfind(')');
  // The search runs from the right because a command name may itself hold parentheses: in "12 (a)
  // b) T 1" the last ")" is followed by a space and then the state, T.
  return name_end != std::string::npos && name_end + 2 < fields.size() ? fields[name_end + 2] : '?';
}

pid_t TerminalForeground(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string fields;
  std::getline(stat, fields);
  const auto name_end = fields.rfind(')');
  if (name_end == std::string::npos) {
    return -1;
  }
  // After the name: state, parent, group, session, terminal, foreground.
  std::istringstream after_name(fields.substr(name_end + 1));
  std::string state;
  pid_t parent = 0;
  pid_t group = 0;
  pid_t session = 0;
  int terminal = 0;
  pid_t foreground = -1;
  after_name >> state >> parent >> group >> session >> terminal >> foreground;
  return foreground;
}

Finished RunWithFailingOutput(const char* path, int in_fd, const FailedWrite& c, const Launch& launch) {
  const int out = OutputFailingAs(c);
  std::array<int, 2> err{};
  Check(pipe2(err.data(), O_CLOEXEC) == 0, "pipe");
  const pid_t pid = Spawn(path, in_fd, out, err[1], launch);
  // Were this copy left open, ReadAll would never see the end of the pipe.
  close(err[1]);
  if (out >= 0) {
    close(out);
  }
  Finished finished;
  finished.err = ReadAll(err[0]);
  close(err[0]);
  // Waiting comes after reading: a program whose errors overfilled the pipe would block in its
  // write and never end.
  finished.status = WaitFor(pid);
  return finished;
}

Finished RunWithInput(const char* path, int in_fd, const Launch& launch) {
  std::array<int, 2> out{};
  std::array<int, 2> err{};
  Check(pipe2(out.data(), O_CLOEXEC) == 0 && pipe2(err.data(), O_CLOEXEC) == 0, "pipe");
  const pid_t pid = Spawn(path, in_fd, out[1], err[1], launch);
  close(out[1]);
  close(err[1]);
  Finished finished;
  // The error text is short; the output may not fit a pipe, so read it first.
  finished.out = ReadAll(out[0]);
  finished.err = ReadAll(err[0]);
  close(out[0]);
  close(err[0]);
  finished.status = WaitFor(pid);
  return finished;
}

Finished RunWithNoKeys(const char* path) {
  const int null = open("/dev/null", O_RDONLY | O_CLOEXEC);
  Check(null >= 0, "opening /dev/null");
  Finished finished = RunWithInput(path, null);
  close(null);
  return finished;
}

Finished RunWithKeys(const char* path, std::string_view keys) {
  std::array<int, 2> in{};
  Check(pipe2(in.data(), O_CLOEXEC) == 0, "pipe");
  // Written before anything reads, so `keys` must fit the pipe's buffer or this write would wait
  // forever.
  Check(write(in[1], keys.data(), keys.size()) == static_cast<ssize_t>(keys.size()), "typing into the pipe");
  // Lets the program find the end of input after the last key.
  close(in[1]);
  Finished finished = RunWithInput(path, in[0]);
  close(in[0]);
  return finished;
}

FullPipe::FullPipe() {
  std::array<int, 2> ends{};
  // Non-blocking while it is being filled, so that a full pipe answers EAGAIN instead of hanging
  // the test.
  Check(pipe2(ends.data(), O_CLOEXEC | O_NONBLOCK) == 0, "pipe");
  read_end = ends[0];
  write_end = ends[1];
  // Filled a byte at a time at the end, until not one more fits; then
  // blocking again, as a program's output is.
  const std::string block(4096, 'x');
  // Tries 4096, 2048 and so on down to 1 byte. A small write to a pipe goes in whole or not at
  // all, so the halving sizes use up what room the larger ones left.
  for (std::size_t size = block.size(); size > 0; size /= 2) {
    for (ssize_t count = 0; (count = write(write_end, block.data(), size)) > 0;) {
      filler += static_cast<std::size_t>(count);
    }
    Check(errno == EAGAIN, "filling the pipe");
  }
  // Clears O_NONBLOCK for both ends; close-on-exec is a flag of the descriptor, not of its status,
  // and stays set.
  Check(fcntl(write_end, F_SETFL, 0) == 0 && fcntl(read_end, F_SETFL, 0) == 0, "making the pipe blocking");
}

FullPipe::~FullPipe() {
  close(read_end);
  // DrainAfterFiller has closed this end already if it is -1.
  if (write_end >= 0) {
    close(write_end);
  }
}

std::string FullPipe::DrainAfterFiller() {
  // The test's own writing end must go first, or the read would never end. ReadAll then lasts
  // until the program has closed its copy, which its exit does at the latest.
  close(write_end);
  write_end = -1;
  const std::string all = ReadAll(read_end);
  // The minimum keeps substr from throwing when less than the filler could be read.
  return all.substr(std::min(filler, all.size()));
}

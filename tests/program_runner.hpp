#pragma once

#include <sys/types.h>

#include <array>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Runs the real programs as a user's shell would, with standard input and
// output wired to what a test needs, and reports how they ended.

// Throws, naming `what` and the system's reason, unless `ok`: a step of a
// test's own that failed.
void Check(bool ok, const char* what);

struct ExitStatus {
  bool signalled = false;
  int value = 0;  // the exit status, or the signal that ended the program

  friend bool operator==(const ExitStatus&, const ExitStatus&) = default;
};

inline ExitStatus ExitedWith(int status) { return {false, status}; }
inline ExitStatus KilledBy(int signal) { return {true, signal}; }

struct Finished {
  std::string out;
  std::string err;
  ExitStatus status;
};

// How a user's shell starts a program, besides its descriptors: the test
// runner's environment with the locale set to `locale` alone, signal
// dispositions default but for `ignored` (as nohup leaves SIGHUP).
class Launch {
 public:
  explicit Launch(const char* locale = "C", std::vector<int> ignored = {});

  // Runs the program through `emulator` (Wine, qemu: the command and its
  // options), or with `arguments`. A cross build's tests start every
  // program through the build's emulator.
  Launch& Through(std::vector<std::string> emulator);
  Launch& WithArguments(std::vector<std::string> arguments);
  // Starts the program with `signals` blocked, as a parent may leave them.
  Launch& Blocking(std::vector<int> signals);
  // Starts the program with `fd` as its standard input instead.
  Launch& WithStandardInput(int fd);
  // Starts the program at the lowest priority (nice 19): under load a test
  // that must stop it in its short run then wakes before the run has ended.
  Launch& AtTheLowestPriority();
  // Has the program find locales in `folder` (LOCPATH), as one built for a
  // test.
  Launch& WithLocalesIn(const std::filesystem::path& folder);

  // The command line that runs `path`; made before the fork, since the child
  // may not allocate.
  [[nodiscard]] std::vector<char*> CommandLine(const char* path) const;

  // In a child between fork and exec: resets what a test runner may have
  // changed (signal dispositions and mask, core files) and runs
  // `command_line`.
  [[noreturn]] void Exec(const std::vector<char*>& command_line) const;

 private:
  // Points the program's environment at environment_ as it now is.
  void PointAtEnvironment();

  std::vector<std::string> environment_;
  std::vector<char*> pointers_;
  std::vector<int> ignored_;
  std::vector<int> blocked_;
  int standard_input_ = -1;
  bool lowest_priority_ = false;
  std::vector<std::string> emulator_;
  std::vector<std::string> arguments_;
};

// Starts `path` with the given descriptors as its standard input, output and
// error; -1 leaves that descriptor closed in the program.
pid_t Spawn(const char* path, int in_fd, int out_fd, int err_fd, const Launch& launch = Launch());

ExitStatus WaitFor(pid_t pid);

// Reads `fd` to its end.
std::string ReadAll(int fd);

// Waits until `pid` waits in a write to its standard output that does not
// fit, as a program on a full pipe or a held terminal does.
void WaitUntilBlockedInAWrite(pid_t pid);

// The same for a program that may end first, with no write left to wait in
// (a child not yet waited for): true when it waits in the write, false when
// it ended.
bool WaitUntilBlockedInAWriteOrEnded(pid_t pid);

// Stops `pid` and tells whether it was running its own code then, not in a
// system call; false too if it had ended, which WaitFor still reports.
bool StopInItsOwnCode(pid_t pid);

// Whether `pid`, stopped, was stopped in its own code.
bool InItsOwnCode(pid_t pid);

// Waits until `pid`, a child, has stopped.
void WaitUntilStopped(pid_t pid);

// The state of `pid` as /proc shows it: R running, S asleep, T stopped, Z
// ended but not waited for, ...
char ProcessState(pid_t pid);

// The foreground process group of `pid`'s controlling terminal, as /proc
// shows it; -1 if none.
pid_t TerminalForeground(pid_t pid);

// Whether the C.UTF-8 locale is there, in which the programs show their
// letters and read typed ones with no character set converter (a cross
// build's C library, run under qemu, has none).
bool CanShowUtf8();

// Whether the tests run the programs under an emulator.
bool UnderEmulator();

// Polls until `happened` holds. A hung program fails with `what` after 30
// seconds, far past any delay of a loaded machine and before the test's own
// time limit.
void WaitUntil(const std::function<bool()>& happened, const char* what);

// Waits until `pid` has a handler of its own for `signal`.
void WaitUntilCaught(pid_t pid, int signal);

// A write failure a test can cause, and how the program must end with it.
struct FailedWrite {
  const char* name;
  int status;
  const char* reason;
};

inline void PrintTo(const FailedWrite& c, std::ostream* out) { *out << c.name; }

inline const std::array kFailedWrites{FailedWrite{"FullDisk", 28, "No space left on device"},
                                      FailedWrite{"ClosedPipe", 32, "Broken pipe"},
                                      FailedWrite{"NoOutput", 9, "Bad file descriptor"}};

// Runs `path` with `in_fd` as standard input and a standard output that
// fails as `c` says (a full disk, a pipe with no reader, none at all),
// collecting its errors.
Finished RunWithFailingOutput(const char* path, int in_fd, const FailedWrite& c, const Launch& launch = Launch());

// Runs `path` with `in_fd` as standard input, collecting output and errors.
Finished RunWithInput(const char* path, int in_fd, const Launch& launch = Launch());

// Runs `path` with /dev/null as standard input: no key ever waits.
Finished RunWithNoKeys(const char* path);

// Runs `path` with `keys` waiting in a pipe on standard input, then its end.
Finished RunWithKeys(const char* path, std::string_view keys);

// A pipe whose buffer is full, so that the first write into it blocks until
// the test reads.
struct FullPipe {
  FullPipe();
  ~FullPipe();
  FullPipe(const FullPipe&) = delete;
  FullPipe& operator=(const FullPipe&) = delete;

  // Closes the writing end and reads what comes after the filler.
  std::string DrainAfterFiller();

  int read_end = -1;
  int write_end = -1;
  std::size_t filler = 0;
};

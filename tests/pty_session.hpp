#pragma once

#include <fcntl.h>
#include <sys/types.h>
#include <termios.h>

#include <array>
#include <string>
#include <string_view>

#include "tests/program_runner.hpp"

// A pseudo-terminal the program runs on as its controlling terminal, the way
// a user's shell starts it; the test holds both ends.
class PtySession {
 public:
  PtySession();
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // What a user's terminal settings and standard input's flags look like.
  struct InputState {
    termios settings{};
    int flags = 0;
    f_owner_ex owner{};
  };
  [[nodiscard]] InputState Input() const;

  // Holds the terminal's output, so that the program's first line waits
  // until Finish lets it go.
  void BlockOutput();

  // Starts `path` on the terminal, in its foreground; with `out_fd`, standard
  // output goes there, with `in_fd` standard input comes from there.
  void Start(const char* path, int out_fd = -1, const Launch& launch = Launch(), int in_fd = -1);
  // Starts `path` as a background job of a shell that owns the terminal: the
  // shell waits for it and ends as it ended, with 128 + the signal if a
  // signal ended it, or 200 + the signal after killing it if it stopped
  // (unless asked to continue it in the background).
  void StartInBackground(const char* path, const Launch& launch = Launch());
  // Starts `path` as that shell's foreground job.
  void StartInForeground(const char* path, const Launch& launch = Launch());

  // Has the shell bring the background job to the foreground and continue
  // it, as `fg` does.
  void BringToForeground() const;
  // Has the shell give the terminal to the background job and send it
  // nothing, as bash's `fg` does for a job that runs.
  void GiveTheTerminal() const;

  // Has the shell, at the job's next stop, take the terminal back and
  // continue the job in the background, as `bg` does; may be asked before
  // the job starts. With `own_settings` the shell sets the terminal so
  // before the continue, as a shell puts back its own modes at a stop.
  void BackgroundAtTheNextStop() const;
  void BackgroundAtTheNextStop(const termios& own_settings) const;

  // Has the shell, at the job's next stop, take the terminal back and keep
  // the job stopped until BringToForeground, as a shell after Ctrl+Z; may
  // be asked before the job starts.
  void HoldAtTheNextStop() const;

  void Type(std::string_view keys) const;
  void Signal(int signal) const;

  // Waits until the program has put the terminal into key mode.
  void WaitForKeyMode() const;

  // Waits until the program asks for a notice (SIGIO) when input arrives.
  void WaitForNotices() const;

  // Waits until the program has stopped.
  void WaitForStop() const;

  // Waits until the shell's job has stopped and the shell has taken the
  // terminal back (asked to hold it), or until the job runs again.
  void WaitForJobStop() const;
  void WaitForJobRunning() const;

  // Waits until the program has written `bytes` bytes, which Finish gives
  // too.
  void WaitForOutput(std::size_t bytes);

  // Stops the terminal's output, as Ctrl+S does where the terminal allows
  // it (tcflow), so that the program's next write waits; or starts it again.
  void HoldOutput(bool held) const;

  // Stops the program and tells whether it was running its own code then,
  // not in a system call; false too if it had ended.
  bool StopInItsOwnCode();

  // Sets the terminal as a shell would.
  void SetSettings(const termios& settings) const;

  // Closes the test's side, as a terminal window closed: the program's side
  // is hung up.
  void HangUp();

  // The program's side, to hand a program as a terminal that does not
  // control it.
  int slave() const { return slave_; }

  // How many typed bytes wait unread.
  int InputWaiting() const;

  // Waits until `bytes` typed bytes wait: the terminal passes them on a
  // moment after they are typed.
  void WaitForInputWaiting(int bytes) const;

  // Waits until the terminal has echoed `echo`, as it does for keys typed in
  // line mode once they have come; what it read is kept for Finish.
  void WaitForEcho(std::string_view echo);

  // Waits until the terminal has shown `count` line ends (CR LF) in all, as
  // a terminal that is only a program's output; gives what it has shown.
  std::string WaitForLineEnds(std::size_t count);

  // Reads everything the program writes until it ends; a program still
  // running 30 s on is hung, and ended with SIGKILL.
  Finished Finish();

  // The program: in the background it is the shell's child.
  pid_t pid() const { return program_pid_; }

 private:
  void StartJob(const char* path, const Launch& launch, bool foreground);

  int master_ = -1;
  int slave_ = -1;
  bool output_blocked_ = false;
  pid_t pid_ = -1;
  pid_t program_pid_ = -1;
  std::string received_;
  std::array<int, 2> foreground_{-1, -1};
};

bool SameSettings(const termios& a, const termios& b);

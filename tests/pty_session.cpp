/*
 * Runs a program on a pseudo-terminal while the test plays the user at the master end and, for
 * jobs, a small forked shell plays the user's shell. Start makes the program the test's own child;
 * StartJob puts the shell between them, so that pid_ is the process to reap and program_pid_ the
 * job, and the shell obeys one-letter commands sent through the foreground_ pipe. Output read by
 * the waiting methods gathers in received_, and Finish puts it before the rest. A test sets up the
 * terminal, starts one program, waits for states, and calls Finish, which reaps; the destructor
 * kills what is still left.
 */
#include "tests/pty_session.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstring>
#include <optional>
#include <thread>

PtySession::PtySession() {
  Check(openpty(&master_, &slave_, nullptr, nullptr, nullptr) == 0, "openpty");
  // openpty sets no close-on-exec. A program that inherited the master would itself keep its
  // terminal from being hung up.
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(slave_, F_SETFD, FD_CLOEXEC);
  // A cooked terminal as a shell leaves it, but with output passed through
  // unchanged, so the test reads the program's exact bytes.
  termios settings{};
  Check(tcgetattr(slave_, &settings) == 0, "tcgetattr");
  // With OPOST off, a "\n" the program writes is not turned into "\r\n".
  settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  Check(tcsetattr(slave_, TCSANOW, &settings) == 0, "tcsetattr");
  // Open before a job starts, so that a command can wait for it there.
  Check(pipe2(foreground_.data(), O_CLOEXEC) == 0, "pipe");
}

PtySession::~PtySession() {
  // pid_ is set to -1 once the child is reaped, so no signal can reach a stranger that has been
  // given the same number. The job is killed by its own pid, since killing the shell would not end
  // it.
  if (pid_ > 0) {
    kill(program_pid_, SIGKILL);
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) {
    close(master_);
  }
  close(slave_);
  for (const int end : foreground_) {
    if (end >= 0) {
      close(end);
    }
  }
}

// Flags and owner belong to the open terminal, which the program's descriptors share as duplicates
// of slave_. What the program sets on it is therefore visible through the test's own descriptor.
PtySession::InputState PtySession::Input() const {
  InputState state;
  Check(tcgetattr(slave_, &state.settings) == 0, "tcgetattr");
  state.flags = fcntl(slave_, F_GETFL);
  Check(fcntl(slave_, F_GETOWN_EX, &state.owner) == 0, "F_GETOWN_EX");
  return state;
}

// Called before Start, it makes the program's first write to the terminal wait; Finish lets the
// output go again.
void PtySession::BlockOutput() {
  HoldOutput(true);
  output_blocked_ = true;
}

void PtySession::Start(const char* path, int out_fd, const Launch& launch, int in_fd) {
  const std::vector<char*> command_line = launch.CommandLine(path);
  pid_ = fork();
  Check(pid_ >= 0, "fork");
  // With no shell between, the process to reap and the program are the same.
  program_pid_ = pid_;
  if (pid_ == 0) {
    // The new session comes first, because only a session leader with no controlling terminal can
    // take one with TIOCSCTTY.
    setsid();
    ioctl(slave_, TIOCSCTTY, 0);
    // Copies at 10 or above, so that no dup2 below overwrites a descriptor that is still to be
    // placed.
    const int slave = fcntl(slave_, F_DUPFD, 10);
    const int out = out_fd >= 0 ? fcntl(out_fd, F_DUPFD, 10) : slave;
    const int in = in_fd >= 0 ? fcntl(in_fd, F_DUPFD, 10) : slave;
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(slave, STDERR_FILENO);
    launch.Exec(command_line);
  }
}

void PtySession::StartInBackground(const char* path, const Launch& launch) { StartJob(path, launch, false); }

void PtySession::StartInForeground(const char* path, const Launch& launch) { StartJob(path, launch, true); }

void PtySession::StartJob(const char* path, const Launch& launch, bool foreground) {
  const std::vector<char*> command_line = launch.CommandLine(path);
  // The job is a grandchild, whose pid the test cannot learn from fork; the shell sends it through
  // this pipe.
  std::array<int, 2> job_pid{};
  Check(pipe2(job_pid.data(), O_CLOEXEC) == 0, "pipe");
  pid_ = fork();
  Check(pid_ >= 0, "fork");
  if (pid_ == 0) {
    setsid();
    ioctl(slave_, TIOCSCTTY, 0);
    const pid_t job = fork();
    if (job == 0) {
      // Set here and again by the shell below, so that the group exists whichever of the two runs
      // first.
      setpgid(0, 0);
      if (foreground) {
        // Made here, before the program starts; the shell, which could make
        // it too, might come later.
        sigset_t ttou;
        // tcsetpgrp from a background group raises SIGTTOU, which would stop the job before it
        // starts; blocked, the call goes through. Launch::Exec resets the mask before the program
        // runs.
        sigemptyset(&ttou);
        sigaddset(&ttou, SIGTTOU);
        sigprocmask(SIG_BLOCK, &ttou, nullptr);
        tcsetpgrp(slave_, getpid());
      }
      const int slave = fcntl(slave_, F_DUPFD, 10);
      for (int target = 0; target < 3; ++target) {
        dup2(slave, target);
      }
      launch.Exec(command_line);
    }
    setpgid(job, job);
    [[maybe_unused]] const ssize_t sent = write(job_pid[1], &job, sizeof job);
    // Waits for the job, and brings it to the foreground (`fg`) or continues
    // it in the background after a stop (`bg`) when the test asks, setting
    // the terminal its own way first if the test gave settings.
    std::optional<termios> own_settings;
    // Waits up to `timeout_ms` for one letter and gives '\0' when none came. 's' carries terminal
    // settings behind it; they are stored and the letter becomes 'b', so the loop below knows only
    // f, g, b and h.
    const auto next_command = [&](int timeout_ms) {
      pollfd asked{foreground_[0], POLLIN, 0};
      char command = 0;
      if (poll(&asked, 1, timeout_ms) <= 0 || read(foreground_[0], &command, 1) != 1) {
        return '\0';
      }
      if (command == 's') {
        termios settings{};
        // Can expect the settings at once, as the test sends them in the same write as the letter.
        if (read(foreground_[0], &settings, sizeof settings) != sizeof settings) {
          _exit(127);
        }
        own_settings = settings;
        command = 'b';
      }
      return command;
    };
    // Each round looks for a change of the job without blocking, then waits up to 1 ms for a
    // command, which also keeps the loop from spinning. It leaves only through _exit.
    for (bool background_at_stop = false, hold_at_stop = false;;) {
      int status = 0;
      const pid_t changed = waitpid(job, &status, WUNTRACED | WNOHANG);
      if (changed < 0) {
        _exit(127);
      }
      if (changed == job) {
        if (WIFEXITED(status)) {
          _exit(WEXITSTATUS(status));
        }
        if (WIFSIGNALED(status)) {
          // As shells report it: a job killed by SIGKILL, 9, gives 137, so Finish sees an exit
          // with status 137 and not a signal.
          _exit(128 + WTERMSIG(status));
        }
        // The test asks before it stops the job: the asking may still wait.
        if (!background_at_stop && !hold_at_stop) {
          const char asked = next_command(0);
          background_at_stop = asked == 'b';
          hold_at_stop = asked == 'h';
        }
        if (background_at_stop || hold_at_stop) {
          // As a shell does, with SIGTTOU kept off while not in the
          // foreground.
          sigset_t ttou;
          sigemptyset(&ttou);
          sigaddset(&ttou, SIGTTOU);
          sigprocmask(SIG_BLOCK, &ttou, nullptr);
          // Order matters: the shell takes the terminal, sets it its own way, and only then
          // continues the job, which so wakes in the background under the shell's settings. A held
          // job gets no SIGCONT and stays stopped until 'f' comes.
          tcsetpgrp(slave_, getpgrp());
          if (background_at_stop) {
            if (own_settings) {
              tcsetattr(slave_, TCSANOW, &*own_settings);
            }
            kill(-job, SIGCONT);
          }
          // One request covers one stop; the next stop needs a new one.
          background_at_stop = false;
          hold_at_stop = false;
          continue;
        }
        // A stop nobody asked for would leave the job hanging. It is ended and reported as 200
        // plus the signal: SIGTSTP, 20, gives 220.
        kill(job, SIGKILL);
        waitpid(job, nullptr, 0);
        _exit(200 + WSTOPSIG(status));
      }
      const char command = next_command(1);
      // Both letters give the job the terminal, but only 'f' also continues it. The terminal comes
      // first: a job woken in the background would be stopped again by SIGTTIN as soon as it read.
      if (command == 'f' || command == 'g') {
        tcsetpgrp(slave_, job);
      }
      if (command == 'f') {
        kill(-job, SIGCONT);
      }
      // A request that arrives while the job still runs is remembered until it stops.
      background_at_stop = background_at_stop || command == 'b';
      hold_at_stop = hold_at_stop || command == 'h';
    }
  }
  // With the test's copy closed, a shell that died before sending gives an end of file, and so a
  // failed check, instead of an endless wait.
  close(job_pid[1]);
  Check(read(job_pid[0], &program_pid_, sizeof program_pid_) == sizeof program_pid_, "reading the job's pid");
  close(job_pid[0]);
}

// Returns once the request is in the pipe, before the shell has acted on it; WaitForJobRunning
// waits for the effect.
void PtySession::BringToForeground() const { Check(write(foreground_[1], "f", 1) == 1, "asking the shell for fg"); }

void PtySession::GiveTheTerminal() const { Check(write(foreground_[1], "g", 1) == 1, "asking the shell for fg"); }

void PtySession::BackgroundAtTheNextStop() const {
  Check(write(foreground_[1], "b", 1) == 1, "asking the shell for bg");
}

void PtySession::HoldAtTheNextStop() const { Check(write(foreground_[1], "h", 1) == 1, "asking the shell to hold"); }

void PtySession::BackgroundAtTheNextStop(const termios& own_settings) const {
  // Letter and settings go out in one write, so the shell never finds the letter without the bytes
  // that belong to it.
  std::array<char, 1 + sizeof own_settings> command{'s'};
  std::memcpy(command.data() + 1, &own_settings, sizeof own_settings);
  Check(write(foreground_[1], command.data(), command.size()) == static_cast<ssize_t>(command.size()),
        "asking the shell for bg");
}

// Uses waitpid, which works only on the test's own child, as Start makes it. A job's stop is
// collected by the shell, so WaitForJobStop looks in /proc instead.
void PtySession::WaitForStop() const { WaitUntilStopped(program_pid_); }

void PtySession::WaitForJobStop() const {
  // The job leads its own group, so its pid is also the group's number. Once another group is in
  // the foreground, the shell has finished taking the terminal back.
  WaitUntil([this] { return ProcessState(program_pid_) == 'T' && TerminalForeground(program_pid_) != program_pid_; },
            "the job never stopped, or the shell never took the terminal back");
}

void PtySession::WaitForJobRunning() const {
  WaitUntil([this] { return ProcessState(program_pid_) != 'T'; }, "the job was never continued");
}

void PtySession::WaitForOutput(std::size_t bytes) {
  std::array<char, 4096> chunk{};
  // `bytes` counts from the start of the run, not from this call. No read asks for more than is
  // missing, so later output stays in the terminal.
  while (received_.size() < bytes) {
    const ssize_t count = read(master_, chunk.data(), std::min(chunk.size(), bytes - received_.size()));
    Check(count > 0, "reading the program's output");
    received_.append(chunk.data(), static_cast<std::size_t>(count));
  }
}

void PtySession::HoldOutput(bool held) const { Check(tcflow(slave_, held ? TCOOFF : TCOON) == 0, "tcflow"); }

// Needs a program begun with Start. If it had ended, this call has reaped it and its status is
// gone; pid_ then keeps the destructor from signalling it.
bool PtySession::StopInItsOwnCode() {
  int status = 0;
  Check(kill(program_pid_, SIGSTOP) == 0 && waitpid(program_pid_, &status, WUNTRACED) == program_pid_, "stopping");
  if (!WIFSTOPPED(status)) {
    pid_ = -1;
    return false;
  }
  return InItsOwnCode(program_pid_);
}

void PtySession::SetSettings(const termios& settings) const {
  Check(tcsetattr(slave_, TCSANOW, &settings) == 0, "tcsetattr");
}

void PtySession::Type(std::string_view keys) const {
  Check(write(master_, keys.data(), keys.size()) == static_cast<ssize_t>(keys.size()), "typing");
}

void PtySession::Signal(int signal) const { Check(kill(program_pid_, signal) == 0, "kill"); }

void PtySession::WaitForKeyMode() const {
  WaitUntil([this] { return (Input().settings.c_lflag & ICANON) == 0; }, "the program never entered key mode");
}

void PtySession::WaitForEcho(std::string_view echo) {
  std::array<char, 256> chunk{};
  // Searches all that has come so far, so an echo read earlier counts too. What is read beyond it
  // is kept for Finish.
  while (received_.find(echo) == std::string::npos) {
    const ssize_t count = read(master_, chunk.data(), chunk.size());
    Check(count > 0, "reading the echo");
    received_.append(chunk.data(), static_cast<std::size_t>(count));
  }
}

std::string PtySession::WaitForLineEnds(std::size_t count) {
  const auto line_ends = [this] {
    std::size_t found = 0;
    // Steps over both characters of each pair: "a\r\nb\r\nc" counts 2.
    for (auto at = received_.find("\r\n"); at != std::string::npos; at = received_.find("\r\n", at + 2)) {
      ++found;
    }
    return found;
  };
  std::array<char, 256> chunk{};
  while (line_ends() < count) {
    const ssize_t count_read = read(master_, chunk.data(), chunk.size());
    Check(count_read > 0, "reading what the terminal shows");
    received_.append(chunk.data(), static_cast<std::size_t>(count_read));
  }
  return received_;
}

void PtySession::WaitForNotices() const {
  WaitUntil(
      [this] {
        const InputState now = Input();
        // The owner must be the program by its pid, so that the signal for new input goes to it
        // and not to a group.
        return (now.flags & O_ASYNC) != 0 && now.owner.type == F_OWNER_PID && now.owner.pid == program_pid_;
      },
      "the program never asked for input notices");
}

Finished PtySession::Finish() {
  if (output_blocked_) {
    HoldOutput(false);
  }
  Finished finished;
  finished.out = received_;
  std::array<char, 4096> chunk{};
  bool ended = false;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < give_up) {
    pollfd output{master_, POLLIN, 0};
    // The test keeps the slave open, so the master never reports an end of output; only waitpid
    // can tell it. After that the timeout is 0, and the loop goes on until the output still held
    // by the terminal is read.
    if (poll(&output, 1, ended ? 0 : 10) > 0 && (output.revents & POLLIN) != 0) {
      const ssize_t count = read(master_, chunk.data(), chunk.size());
      if (count > 0) {
        finished.out.append(chunk.data(), static_cast<std::size_t>(count));
        continue;
      }
    }
    if (ended) {
      break;
    }
    int status = 0;
    // After StartJob this is the shell, whose exit status stands for the job's.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      ended = true;
      pid_ = -1;
      finished.status = WIFSIGNALED(status) ? KilledBy(WTERMSIG(status)) : ExitedWith(WEXITSTATUS(status));
    }
  }
  if (!ended) {
    // Far past any run's length: hung, as a Wine console run has been seen
    // to be once in thousands under load. Ended here, it is seen killed by
    // SIGKILL, which the program never sends itself, and a caller that makes
    // such runs again may do so.
    Check(kill(pid_, SIGKILL) == 0 && waitpid(pid_, nullptr, 0) == pid_, "ending a hung program");
    pid_ = -1;
    finished.status = KilledBy(SIGKILL);
  }
  return finished;
}

// Finish can still follow: poll passes over a descriptor of -1, so the loop there only waits for
// the program's end.
void PtySession::HangUp() {
  close(master_);
  master_ = -1;
}

// In canonical mode the terminal counts only finished lines here, in key mode each byte.
int PtySession::InputWaiting() const {
  int waiting = 0;
  Check(ioctl(slave_, FIONREAD, &waiting) == 0, "FIONREAD");
  return waiting;
}

void PtySession::WaitForInputWaiting(int bytes) const {
  // Asks for the exact number, so the program must not be reading meanwhile, for instance because
  // its output is held.
  WaitUntil([this, bytes] { return InputWaiting() == bytes; }, "the typed keys never arrived");
}

// Field by field, since one memcmp over the whole struct would also compare padding bytes.
bool SameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// The keyboard of a Linux terminal: key mode, input notices (SIGIO), the
// break key (SIGINT) and every signal that ends or stops the program, which
// give the terminal back first.
#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "common/input_notice.hpp"
#include "common/platform.hpp"
#include "common/posix/stop_signals.hpp"
#include "common/posix/terminal_state.hpp"

namespace {

// Signals whose default action ends the program, beside the real-time ones:
// the terminal is given back first, then the signal is raised again with its
// default action, so the parent sees it.
constexpr std::array kEndingSignals{SIGTERM, SIGHUP,  SIGQUIT, SIGSEGV, SIGBUS,   SIGFPE,  SIGILL,
                                    SIGABRT, SIGTRAP, SIGSYS,  SIGUSR1, SIGUSR2,  SIGALRM, SIGVTALRM,
                                    SIGPROF, SIGXCPU, SIGXFSZ, SIGPWR,  SIGSTKFLT};

// The break key also makes the next key test look, so a run acts on it at
// once, in its key read.
void OnBreak(int /*signal*/, siginfo_t* info, void* /*context*/) {
  if (info->si_code == SI_KERNEL) {
    State().break_from_terminal = 1;
  }
  State().break_pending = 1;
  RaiseInputNotice();
}

termios KeyMode(termios mode) {
  // Keys one at a time, unseen, with no line editing and no signals from
  // Ctrl+C, Ctrl+Z or Ctrl+\; Ctrl+V and Ctrl+O lose their meaning too.
  mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
  // Enter arrives as 13 and Ctrl+S, Ctrl+Q as keys; all 8 bits kept.
  // BRKINT stays, so a terminal BREAK is still the break key.
  mode.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
  // A read returns as soon as one byte is there.
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  return mode;
}

bool InKeyMode(const termios& mode) {
  return (mode.c_lflag & (ICANON | ECHO | ISIG)) == 0 && (mode.c_iflag & (ICRNL | IXON)) == 0;
}

// Only async-signal-safe calls from here to GiveBack: signal handlers use them.

// A background job that changes the terminal is stopped by SIGTTOU, and a
// handler stopped that way holds back every ending signal. With SIGTTOU
// blocked the change is made instead, so only the foreground makes it.
int SetTerminal(const termios& settings) {
  sigset_t ttou;
  sigset_t before;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &before);
  const int error = tcsetattr(STDIN_FILENO, TCSANOW, &settings) == 0 ? 0 : errno;
  sigprocmask(SIG_SETMASK, &before, nullptr);
  return error;
}

// A terminal that is not the controlling one has no foreground to keep to.
bool InForeground() {
  const pid_t group = tcgetpgrp(STDIN_FILENO);
  return group < 0 ? errno == ENOTTY : group == getpgrp();
}

// Whether the program was stopped and continued while SIGCONT was held
// back: the shell had the terminal meanwhile and may have set its own
// settings, and the continue's handler settles who has it now.
bool ContinuePending() {
  sigset_t pending;
  return sigpending(&pending) == 0 && sigismember(&pending, SIGCONT) == 1;
}

int EnterKeyMode() {
  // Marked first: a signal that lands just after the change must give the
  // terminal back, and giving back settings never changed does no harm.
  State().taken = 1;
  if (const int error = SetTerminal(KeyMode(State().settings)); error != 0) {
    return error;
  }
  // tcsetattr succeeds when any one change took: check that all did.
  termios now{};
  if (tcgetattr(STDIN_FILENO, &now) != 0) {
    return errno;
  }
  return InKeyMode(now) || ContinuePending() ? 0 : EINVAL;
}

// Asks for SIGIO on input; false where the descriptor cannot give one.
bool ArmNotices() {
  // Marked first, as the owner may change before the flags fail.
  State().notices_armed = 1;
  if (fcntl(STDIN_FILENO, F_SETOWN, getpid()) != 0 || fcntl(STDIN_FILENO, F_SETFL, State().flags | O_ASYNC) != 0) {
    return false;
  }
  // Regular files and /dev/null take the flag without complaint and drop it.
  const int flags = fcntl(STDIN_FILENO, F_GETFL);
  return flags >= 0 && (flags & O_ASYNC) != 0;
}

// The flags and the owner are the open terminal's, shared with whoever has
// it now: given back only where the program changed them.
int DisarmNotices() {
  if (State().notices_armed == 0) {
    return 0;
  }
  State().notices_armed = 0;
  if (fcntl(STDIN_FILENO, F_SETFL, State().flags) != 0 || fcntl(STDIN_FILENO, F_SETOWN_EX, &State().owner) != 0) {
    return errno;
  }
  return 0;
}

// A tick every 10 ms while the terminal is not taken: soon enough after a
// shell's fg that the keys typed next are read in key mode, not echoed.
void WatchForTheForeground(bool watching) {
  if (State().foreground_watch_made) {
    const long tick_nanoseconds = watching ? 10'000'000 : 0;
    itimerspec ticks{};
    ticks.it_interval.tv_nsec = tick_nanoseconds;
    ticks.it_value.tv_nsec = tick_nanoseconds;
    timer_settime(State().foreground_watch, 0, &ticks, nullptr);
  }
}

int GiveBack() {
  WatchForTheForeground(false);
  int error = DisarmNotices();
  if (State().taken != 0) {
    State().taken = 0;
    if (const int restore_error = SetTerminal(State().settings); restore_error != 0) {
      error = restore_error;
    }
  }
  return error;
}

void OnEndingSignal(int signal) {
  RestoreConsole();
  // The handler was reset to the default on entry; the signal stays blocked
  // until this returns, then ends the program. Nothing is left to do if
  // raise fails.
  (void)raise(signal);
}

// While stopped the shell owned the terminal and may have reset it, and a key
// typed meanwhile need not have raised a notice: take it again and look. A
// job continued in the background has no keyboard, and leaves the terminal to
// the foreground.
//
// Done in the stop's and the continue's handlers, not at the next key test:
// a program continued while blocked in a write to a held terminal makes no
// key test until that write returns, and the terminal would echo the keys
// typed meanwhile in its normal mode.
void TakeAgain() {
  if (State().keyboard_started != 0) {
    if (!State().terminal) {
      ArmNotices();
    } else if (InForeground()) {
      WatchForTheForeground(false);
      if (EnterKeyMode() == 0) {
        ArmNotices();
      }
    } else {
      DisarmNotices();
      State().taken = 0;
      WatchForTheForeground(true);
    }
    RaiseInputNotice();
  }
}

// An input notice; while the terminal is not taken, where no notice is
// asked for, a tick of the foreground watch: a shell's fg of a job that
// runs sends it no continue.
void OnInput(int /*signal*/) {
  if (State().taken != 0 || !State().terminal) {
    RaiseInputNotice();
    return;
  }
  const int saved_errno = errno;
  if (InForeground()) {
    TakeAgain();
  }
  errno = saved_errno;
}

void Install(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  // One handler at a time, so a continue cannot cut into a stop or an end.
  sigfillset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

void OnStop(int signal) {
  const int saved_errno = errno;
  // Given back here, before the stop: the shell takes the terminal at once,
  // and the program may be blocked in a write to a held terminal, where no
  // code of its own would run until the write returns.
  if (State().keyboard_started != 0) {
    GiveBack();
  }
  // Stopped by the signal itself, by its default action, so the shell sees
  // the stop it asked for. It waits, blocked in this handler, until let
  // through here. The kernel drops it for a process group that no shell
  // watches (an orphaned one), which nobody could continue.
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(signal, &stop, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  (void)raise(signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  sigprocmask(SIG_BLOCK, &only, nullptr);
  Install(signal, OnStop, SA_RESTART);
  // Continued, or never stopped: the continue's own handler, held back until
  // this returns, would take the terminal again too, but a dropped stop has
  // no continue.
  TakeAgain();
  errno = saved_errno;
}

void OnContinue(int /*signal*/) {
  const int saved_errno = errno;
  TakeAgain();
  errno = saved_errno;
}

// Like Install, but a signal ignored when the program started (nohup, a
// background job) stays ignored. Adds a signal caught to `caught`.
void Catch(int signal, void (*handler)(int), int flags, sigset_t& caught) {
  struct sigaction before {};
  sigaction(signal, nullptr, &before);
  if (before.sa_handler != SIG_IGN) {
    Install(signal, handler, flags);
    sigaddset(&caught, signal);
  }
}

void RestoreAtExit() { RestoreConsole(); }

// Standard output read by the next program of a pipeline (a pager, say),
// which shares the terminal and may save and restore its settings too.
bool OutputGoesDownAPipeline() {
  struct stat output {};
  return fstat(STDOUT_FILENO, &output) == 0 && (S_ISFIFO(output.st_mode) || S_ISSOCK(output.st_mode));
}

// Key mode and notices, in the foreground; in the background, only once a
// continue finds the program in the foreground.
KeyboardStart TakeKeyboard() {
  if (State().terminal) {
    if (!InForeground()) {
      // Until a continue or the foreground watch finds it in the foreground.
      WatchForTheForeground(true);
      return {.kind = KeyboardKind::kNotified};
    }
    if (const int error = EnterKeyMode(); error != 0) {
      return {.kind = KeyboardKind::kNone, .error = error};
    }
  }
  const KeyboardKind kind = ArmNotices() ? KeyboardKind::kNotified : KeyboardKind::kPolled;
  // No notice comes for bytes that were already waiting.
  RaiseInputNotice();
  return {.kind = kind};
}

}  // namespace

void InstallBreakHandler() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
  // A break ignored when the program started stays ignored; one blocked
  // stays blocked, as the mask is left alone here.
  struct sigaction before {};
  sigaction(SIGINT, nullptr, &before);
  if (before.sa_handler != SIG_IGN) {
    struct sigaction action {};
    action.sa_sigaction = OnBreak;
    action.sa_flags = SA_RESTART | SA_SIGINFO;
    sigfillset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
  }
}

bool BreakPending() { return State().break_pending != 0; }
void ClearBreak() { State().break_pending = 0; }

bool BreakShownByTerminal() {
  if (State().break_from_terminal == 0) {
    return false;
  }
  // A Ctrl+C comes from the controlling terminal, to its foreground, and the
  // terminal shows it as ^C where it echoes control characters. Only the
  // controlling terminal tells its foreground.
  termios output{};
  constexpr tcflag_t kShowsCtrlC = ISIG | ECHO | ECHOCTL;
  return tcgetattr(STDOUT_FILENO, &output) == 0 && tcgetpgrp(STDOUT_FILENO) == getpgrp() &&
         (output.c_lflag & kShowsCtrlC) == kShowsCtrlC;
}

KeyboardStart StartKeyboard() {
  State().flags = fcntl(STDIN_FILENO, F_GETFL);
  if (State().flags < 0) {
    return {.kind = KeyboardKind::kNone};
  }
  State().terminal = tcgetattr(STDIN_FILENO, &State().settings) == 0;
  if (State().terminal && OutputGoesDownAPipeline()) {
    // Its keys and settings belong to the pipeline: a pager that saved our
    // key mode would put it back after we had restored theirs.
    return {.kind = KeyboardKind::kNone};
  }
  (void)fcntl(STDIN_FILENO, F_GETOWN_EX, &State().owner);
  // Every way out gives the terminal back: these are in place before the
  // first change.
  sigset_t caught;
  sigemptyset(&caught);
  for (const int signal : kEndingSignals) {
    Catch(signal, OnEndingSignal, SA_RESETHAND, caught);
  }
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
    Catch(signal, OnEndingSignal, SA_RESETHAND, caught);
  }
  for (const int signal : kStopSignals) {
    Catch(signal, OnStop, SA_RESTART, caught);
  }
  Install(SIGCONT, OnContinue, SA_RESTART);
  sigaddset(&caught, SIGCONT);
  // A safety net: every exit the console makes restores by itself too.
  (void)std::atexit(RestoreAtExit);
  // SIGIO's default action ends the process: the handler comes first.
  Install(SIGIO, OnInput, SA_RESTART);
  sigaddset(&caught, SIGIO);
  if (State().terminal) {
    sigevent tick{};
    tick.sigev_notify = SIGEV_SIGNAL;
    tick.sigev_signo = SIGIO;
    State().foreground_watch_made = timer_create(CLOCK_MONOTONIC, &tick, &State().foreground_watch) == 0;
  }
  // A parent may have blocked signals: those the keyboard's handlers stand
  // on must come through, or a key would raise no notice and a stop would
  // keep the terminal. The rest stay as they were.
  sigprocmask(SIG_UNBLOCK, &caught, nullptr);
  State().keyboard_started = 1;
  // A stop or a continue while the terminal is taken waits until it is:
  // the stop then gives it back, and the continue's handler settles who has
  // it (in the background it leaves it to the shell). A stop landing halfway
  // would let the change into key mode finish from the background.
  const sigset_t stop_and_continue = StopsAndContinue();
  sigset_t before;
  sigprocmask(SIG_BLOCK, &stop_and_continue, &before);
  const KeyboardStart start = TakeKeyboard();
  sigprocmask(SIG_SETMASK, &before, nullptr);
  if (start.error != 0) {
    RestoreConsole();
  }
  return start;
}

bool KeysReadable() { return !State().terminal || State().taken != 0; }

void DiscardInput() {
  if (State().taken != 0) {
    tcflush(STDIN_FILENO, TCIFLUSH);
  }
}

int RestoreConsole() {
  // A signal that ended or stopped the program halfway would find the
  // console marked as given back and leave the rest: every signal waits
  // until all of it is.
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &before);
  int error = 0;
  if (State().keyboard_started != 0) {
    error = GiveBack();
    State().keyboard_started = 0;
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
  return error;
}

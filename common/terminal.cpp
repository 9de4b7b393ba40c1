#include "common/terminal.hpp"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace {

struct SavedInput {
  volatile std::sig_atomic_t break_pending = 0;
  volatile std::sig_atomic_t keyboard_started = 0;
  bool terminal = false;
  termios settings{};
  int flags = 0;
  int owner = 0;
};

SavedInput saved;

void OnBreak(int /*signal*/) { saved.break_pending = 1; }
void OnInput(int /*signal*/) { InputNotice() = 1; }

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

int EnterKeyMode() {
  const termios key_mode = KeyMode(saved.settings);
  if (tcsetattr(STDIN_FILENO, TCSANOW, &key_mode) != 0) {
    return errno;
  }
  // tcsetattr succeeds when any one change took: check that all did.
  termios now{};
  if (tcgetattr(STDIN_FILENO, &now) != 0) {
    return errno;
  }
  return InKeyMode(now) ? 0 : EINVAL;
}

KeyboardKind AskForNotices() {
  struct sigaction action {};
  action.sa_handler = OnInput;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  // SIGIO's default action ends the process: the handler comes first.
  if (sigaction(SIGIO, &action, nullptr) != 0 || fcntl(STDIN_FILENO, F_SETOWN, getpid()) != 0 ||
      fcntl(STDIN_FILENO, F_SETFL, saved.flags | O_ASYNC) != 0) {
    return KeyboardKind::kPolled;
  }
  // Regular files and /dev/null take the flag without complaint and drop it.
  const int flags = fcntl(STDIN_FILENO, F_GETFL);
  return flags >= 0 && (flags & O_ASYNC) != 0 ? KeyboardKind::kNotified : KeyboardKind::kPolled;
}

}  // namespace

void InstallBreakHandler() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);

  struct sigaction before {};
  sigaction(SIGINT, nullptr, &before);
  if (before.sa_handler == SIG_IGN) {
    return;
  }
  struct sigaction action {};
  action.sa_handler = OnBreak;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
}

bool BreakPending() { return saved.break_pending != 0; }
void ClearBreak() { saved.break_pending = 0; }

KeyboardStart StartKeyboard() {
  saved.flags = fcntl(STDIN_FILENO, F_GETFL);
  if (saved.flags < 0) {
    return {KeyboardKind::kNone, 0};
  }
  saved.owner = fcntl(STDIN_FILENO, F_GETOWN);
  saved.terminal = tcgetattr(STDIN_FILENO, &saved.settings) == 0;
  saved.keyboard_started = 1;
  if (saved.terminal) {
    if (const int error = EnterKeyMode(); error != 0) {
      RestoreKeyboard();
      return {KeyboardKind::kNone, error};
    }
  }
  const KeyboardKind kind = AskForNotices();
  // No notice comes for bytes that were already waiting.
  InputNotice() = 1;
  return {kind, 0};
}

void DiscardTerminalInput() {
  if (saved.terminal) {
    tcflush(STDIN_FILENO, TCIFLUSH);
  }
}

int RestoreKeyboard() {
  if (saved.keyboard_started == 0) {
    return 0;
  }
  saved.keyboard_started = 0;
  int error = 0;
  if (fcntl(STDIN_FILENO, F_SETFL, saved.flags) != 0 || fcntl(STDIN_FILENO, F_SETOWN, saved.owner) != 0) {
    error = errno;
  }
  if (saved.terminal && tcsetattr(STDIN_FILENO, TCSANOW, &saved.settings) != 0) {
    error = errno;
  }
  return error;
}

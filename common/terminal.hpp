#pragma once

#include <csignal>

// The process-wide side of the console: signal flags, the terminal's key mode
// and standard input's descriptor flags. Only this part touches termios,
// fcntl and signal dispositions.

// Catches the break key (SIGINT) into a flag, unless SIGINT was ignored when
// the program started, and keeps SIGPIPE from ending the program, so that a
// closed pipe is reported as a failed write.
void InstallBreakHandler();

[[nodiscard]] bool BreakPending();
void ClearBreak();

enum class KeyboardKind {
  kNone,      // no standard input: no key ever waits
  kNotified,  // the kernel raises a notice flag when input arrives
  kPolled,    // no notice possible (a regular file, /dev/null): test each time
};

struct KeyboardStart {
  KeyboardKind kind = KeyboardKind::kNone;
  int error = 0;  // errno when the terminal could not be put into key mode
};

// Puts a terminal on standard input into key mode and asks for input notices.
// The notice flag is raised once at the start, for keys typed ahead.
// From here on the terminal is given back on every way out: at exit, and on
// every signal whose default action ends the program, which then ends it as
// it would have. SIGTSTP, SIGTTIN and SIGTTOU give it back and stop; SIGCONT
// takes it again. The terminal is taken only while the program is in its
// foreground process group: a background job has no keyboard until a
// continue finds it in the foreground.
KeyboardStart StartKeyboard();

// Whether keys may be read now: not from a terminal in the background.
[[nodiscard]] bool KeysReadable();

// Raised by the kernel's input notice (SIGIO), and by the console itself while
// input is still waiting or must be tested each time: "look at standard
// input". Tested after every trial, so it is reached without a call.
inline volatile std::sig_atomic_t& InputNotice() {
  static volatile std::sig_atomic_t raised = 0;
  return raised;
}

// Throws away what the terminal holds of typed keys, not yet read, when the
// terminal is in key mode.
void DiscardTerminalInput();

// Gives standard input back its saved terminal settings, flags and owner.
// Safe to call more than once, and from a signal handler. Returns 0, or the
// errno of a step that failed.
int RestoreKeyboard();

#pragma once

#include <fcntl.h>
#include <termios.h>
#include <time.h>

#include <csignal>
#include <optional>

#include "common/posix/locale_charset.hpp"
#include "common/posix/terminal_charset.hpp"

// What the Linux side keeps for the run, in one place: the settings saved at
// the start and given back, the flags the signal handlers set, and the
// character sets worked out once. The flags are volatile sig_atomic_t: the
// handlers run on the main thread, in the middle of its code.
struct TerminalState {
  // Saved by StartKeyboard before any handler of the keyboard is in place;
  // read from then on by the main flow and the handlers alike.
  bool terminal = false;  // standard input is a terminal
  termios settings{};
  int flags = 0;
  // A process, a process group or a thread: given back as it was.
  f_owner_ex owner{};

  // Set by StartKeyboard once every handler is in place; cleared by
  // RestoreConsole, from the main flow or an ending signal's handler, with
  // every signal held back.
  volatile std::sig_atomic_t keyboard_started = 0;
  // Whether the terminal is in key mode now: only in the foreground. Set on
  // entering key mode, by the start or by the stop's and the continue's
  // handlers; cleared on giving it back (RestoreConsole, the stop's
  // handler) and by the continue's handler in the background. Read by the
  // main flow (KeysReadable, DiscardInput).
  volatile std::sig_atomic_t taken = 0;

  // Whether the program asked for input notices, changing the flags and the
  // owner above: set by ArmNotices before its first change, cleared by
  // DisarmNotices as it gives them back (from the main flow, the stop's and
  // the continue's handlers and an ending signal's).
  volatile std::sig_atomic_t notices_armed = 0;

  // A timer made by StartKeyboard on a terminal, running while the terminal
  // is not taken: a shell's fg of a job that runs sends it no signal, so its
  // ticks look for the foreground. Armed and stopped by the main flow and the
  // handlers alike.
  bool foreground_watch_made = false;
  timer_t foreground_watch{};

  // Set by the break's handler; read and cleared by the console
  // (BreakPending, ClearBreak).
  volatile std::sig_atomic_t break_pending = 0;
  // Set by the break's handler when the break came as a terminal's own
  // Ctrl+C (sent by the kernel, not by kill), which the terminal may have
  // shown already; read by BreakShownByTerminal.
  volatile std::sig_atomic_t break_from_terminal = 0;

  // Set by StartOutput when standard output is a terminal; read by each
  // write.
  std::optional<TerminalCharset> shown_charset;
  // The user's locale's spellings, for the letters shown and the keys read:
  // worked out by the first UserLocaleSpellings, in the main flow.
  bool locale_spellings_known = false;
  std::optional<Windows1250Spellings> locale_spellings;
};

// The one state, constant-initialized, so that a handler never finds it
// unmade (common/posix/terminal_state.cpp).
TerminalState& State();

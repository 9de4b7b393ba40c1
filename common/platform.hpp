#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/input_form.hpp"
#include "common/key_charset.hpp"

// What each platform gives the console: standard output, the keyboard, the
// break key and the console's settings. The same names are defined once for
// a Linux terminal (common/posix/) and once for the Windows console
// (common/windows/); the build picks the folder. Only these files touch
// terminals, consoles, signals, descriptors and handles, and ask the
// processor what it runs.

// What this processor, and the system under it, run of the vector code
// (common/processor.hpp): AVX2 with FMA and POPCNT (the AVX2 hit count uses
// it, and a virtual processor may offer AVX2 without it); AVX-512 F, DQ and
// VL. Neither off x86-64.
struct ProcessorFeatures {
  bool avx2 = false;
  bool avx512 = false;
};
ProcessorFeatures ReadProcessorFeatures();

// Gets standard output ready: on a terminal, lines are shown in its
// character set; on the Windows console, the code page becomes 1250.
void StartOutput();

// Writes all of `bytes` to standard output, or to standard error. Returns 0,
// or the C error number of what failed (EPIPE, ENOSPC, EBADF, ...).
int WriteOutput(std::string_view bytes);
int WriteErrorOutput(std::string_view bytes);

// Catches the break key into a flag, and raises the input notice with it,
// unless the break was ignored when the program started. A closed pipe is
// then a failed write, not the end of the program.
void InstallBreakHandler();
[[nodiscard]] bool BreakPending();
void ClearBreak();

// Whether the terminal on standard output has shown a break as ^C itself:
// it came as that terminal's own Ctrl+C, which it echoes.
[[nodiscard]] bool BreakShownByTerminal();

enum class KeyboardKind {
  kNone,      // no standard input, or a terminal left alone: no key ever waits
  kNotified,  // the input notice is raised when input arrives
  kPolled,    // no notice possible (a regular file, /dev/null): test each time
};

struct KeyboardStart {
  KeyboardKind kind = KeyboardKind::kNone;
  // Bytes to decode, or key codes already (a console's key events).
  InputForm form = InputForm::kBytes;
  int error = 0;  // the error number when the keyboard could not be set up
};

// Sets the keyboard up: a terminal or console into key mode, input notices
// asked for. The notice is raised once at the start, for keys typed ahead.
// From here on the console is given back on every way out. A Linux terminal
// is left alone when standard output is a pipe or a socket: it belongs to
// the pipeline (a pager may save and restore its settings too).
KeyboardStart StartKeyboard();

// The character set of the keys' bytes, for the key decoder: on a terminal,
// the user's locale's; from a file or a pipe, Windows-1250.
KeyCharset KeyboardCharset();

// Whether keys may be read now (not from a terminal in the background).
[[nodiscard]] bool KeysReadable();

struct InputRead {
  std::size_t count = 0;   // bytes or codes put in `into`
  bool ended = false;      // no input will come again
  bool cut_short = false;  // nothing taken this time, but input may be there: read again
};

// Takes what input has into `into`, waiting at most `timeout_ms` (-1: as
// long as it takes, or until the break key). Nothing read, not ended and
// not cut short: nothing came. Reads only while keys are readable, tested
// in the same step as the read.
InputRead ReadInput(std::span<std::uint8_t> into, int timeout_ms);

// Throws away keys typed and not yet read.
void DiscardInput();

// Gives back every setting the console changed, with no signal acted on
// before all are back. Safe to call more than once. Returns 0, or the error
// number of a step that failed.
int RestoreConsole();

#pragma once

#include <array>
#include <chrono>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/input_notice.hpp"
#include "common/key_decoder.hpp"

// What the programs' logic needs of a console; tests put a scripted one in.
template <typename T>
concept ConsoleIo = requires(T io, std::string_view text) {
  io.WriteLine(text);
  { io.KeyWaiting() } -> std::same_as<bool>;
  { io.NoKeyAtTheNextTests(8) } -> std::same_as<bool>;
  { io.ReadKey() } -> std::same_as<std::uint8_t>;
  io.Exit(0);
};

// The console of a Linux terminal or of the Windows console: lines out on
// standard output, keys in from standard input. Construct one per program,
// first thing in main.
//
// Lines go out as Windows-1250 bytes; on a terminal they show in the
// character set of the user's locale wherever it has the letters, and the
// Windows console shows them in code page 1250 for the run.
//
// The break key (SIGINT, Ctrl+Break) is acted on after each line written and
// in each key read; it also makes the next key test find a key waiting, so a
// run that tests for keys meets it at once. Then the waiting keys are
// dropped, "^C" and the line end written, the console restored and the
// program ended with status 255.
//
// A failed write ends the program at once: "<program>: cannot write to
// standard output: <reason>" on standard error, the error number as exit
// status.
class Console {
 public:
  enum class Keys { kIgnored, kRead };

  // With Keys::kRead, a terminal or console on standard input is put into key
  // mode until the program ends; other input (a pipe, a file) is read as the
  // keys.
  Console(const char* program, Keys keys);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Writes `text` and the line end (CR LF) with one write.
  void WriteLine(std::string_view text);

  // Whether a key code is waiting, or the break key was pressed; consumes
  // nothing. Costs one flag test unless input has arrived, or is still
  // waiting, since the last test.
  bool KeyWaiting() { return InputNotice() != 0 && Refill(); }

  // Whether none of the next `tests` key tests could find a key: no input
  // notice has come, so each would be that one flag test and say no. Then
  // they count as made.
  bool NoKeyAtTheNextTests(int /*tests*/) const { return InputNotice() == 0; }

  // Takes the next key code; call only after KeyWaiting() said one is there.
  // Waits at most the Escape window for the rest of an escape sequence.
  std::uint8_t ReadKey();

  // Restores the console and ends the program with `status`.
  [[noreturn]] void Exit(int status);

 private:
  bool Refill();
  bool Read(int timeout_ms);
  void UpdatePending();
  void ActOnBreak();
  [[noreturn]] void FailWrite(int error);
  void ReportRestoreFailure(int error);

  const char* program_;
  bool pending_ = false;
  bool test_every_time_ = false;
  bool input_open_ = false;
  bool input_is_codes_ = false;
  KeyDecoder decoder_{std::chrono::milliseconds(50)};
  std::array<std::uint8_t, 256> input_{};
  std::size_t input_next_ = 0;
  std::size_t input_end_ = 0;
  std::string line_;
};

#pragma once

#include <array>
#include <chrono>
#include <concepts>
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
  { io.SkipKeyTests(8) } -> std::same_as<bool>;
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
  // nothing. Costs two loads unless input has arrived since the last test,
  // or the console looks again by itself: while keys wait, after a key read,
  // and for input that gives no notice.
  bool KeyWaiting() { return (InputNoticed() || look_again_) && Refill(); }

  // Whether the next `tests` key tests may be left out: none could find a
  // key now, since no input notice has come and the console need not look
  // again. A key that arrives during those trials is then found at the first
  // test after them: nothing can tell it from one that arrived that much
  // later. This console counts no tests, so `tests` is for one that does.
  bool SkipKeyTests(int /*tests*/) const { return !InputNoticed() && !look_again_; }

  // Takes the next key code; call only after KeyWaiting() said one is there.
  // Waits at most the Escape window for the rest of an escape sequence.
  std::uint8_t ReadKey();

  // Restores the console and ends the program with `status`.
  [[noreturn]] void Exit(int status);

 private:
  bool Refill();
  bool Read(int timeout_ms);
  [[nodiscard]] bool KeyPending() const { return !codes_.Empty() || decoder_.Holding(); }
  void ActOnBreak();
  [[noreturn]] void FailWrite(int error);
  void ReportRestoreFailure(int error);

  const char* program_;
  // Whether input may still come: false at its end, and with no keyboard.
  bool input_open_ = false;
  // Input that gives no notice (a regular file, /dev/null): read at each test.
  bool polled_ = false;
  // Whether the next key test reads input though no notice came.
  bool look_again_ = false;
  // The codes waiting for ReadKey, pushed by the decoder in whatever form
  // the input comes.
  KeyCodeQueue codes_;
  KeyDecoder decoder_{kEscapeWindow, codes_};
  // One read's bytes, fed at once to the decoder; a read is made only when
  // the queue of codes is empty, so every code they give fits.
  std::array<std::uint8_t, KeyCodeQueue::Capacity() / kMostCodesPerByte> input_{};
  std::string line_;
};

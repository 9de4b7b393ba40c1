#pragma once

#include <windows.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>

#include "common/platform.hpp"

// The keyboard interrupt of the Windows side. A console key test is a system
// call of some 20 to 100 microseconds, far too dear for every trial, and a
// pipe cannot be waited on; so a thread waits on standard input, puts what it
// reads into a buffer and raises the input notice, and the run tests only the
// notice.
//
// Input already waiting when a read ends (console events pending, a file not
// at its end, a pipe holding bytes) is known to the thread; until it has
// handed that over, the program's next take waits for it rather than find
// nothing. So keys typed ahead come one a trial, in order, whatever a read
// holds. A pipe that cannot be asked (a Linux pipe under Wine) gives its
// keys as they are read.
class KeyThread {
 public:
  explicit KeyThread(const std::atomic<bool>& break_pending) : break_pending_(break_pending) {}

  // Starts the thread on `input`: a console's key events become PC key codes,
  // other input is bytes. A read takes at most `read_bound` events or bytes.
  // The object must outlive the thread, which ends only at the input's end.
  void Start(HANDLE input, bool console, std::size_t read_bound);

  // Takes what the thread has into `into`. While input is known to be
  // waiting, waits for it; then waits at most `timeout_ms` more (-1: until
  // input comes, it ends or the break key). Nothing taken and not ended:
  // nothing came.
  InputRead Take(std::span<std::uint8_t> into, int timeout_ms);

  // Drops what was read and not taken, and what waits in a console.
  void Discard();

  // Wakes a take that waits, for the break key.
  void Wake();

 private:
  enum class Source { kConsole, kPipe, kFile, kOther };

  [[nodiscard]] bool InputWaiting() const;
  void ReadConsoleKeys(std::size_t read_bound);
  void ReadBytes(std::size_t read_bound);
  void Deliver(std::span<const std::uint8_t> codes, bool more_waiting);
  void End();

  const std::atomic<bool>& break_pending_;
  HANDLE input_ = nullptr;
  Source source_ = Source::kOther;

  std::mutex lock_;
  std::condition_variable changed_;
  std::array<std::uint8_t, 4096> keys_{};
  std::size_t count_ = 0;
  bool more_waiting_ = false;
  bool ended_ = false;
};

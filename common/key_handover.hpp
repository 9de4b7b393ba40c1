#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>

#include "common/byte_queue.hpp"
#include "common/platform.hpp"

// Where a thread that reads standard input hands its keys over to the
// program, which takes them without a system call. Plain C++, so it is
// tested and raced on every platform; the reads stay in the platform's
// folder.
//
// A thread that knows more input is waiting when it hands a read over (its
// read was cut short) says so, and the program's next take waits for it
// rather than find nothing: keys typed ahead come one a trial, in order.
// That promise can fail: another reader of the same console may take the
// input first. So a take waits for a promise at most `promise_limit` (for
// keys typed ahead, the limit given with them), and then forgets it.
class KeyHandover {
 public:
  // `input_arrived` is called whenever something comes for the program to
  // take: codes, or the input's end.
  KeyHandover(std::chrono::milliseconds promise_limit, void (*input_arrived)())
      : promise_limit_(promise_limit), input_arrived_(input_arrived), promise_wait_(promise_limit) {}

  // The reading thread's side. Stores `codes`, waiting while the store is
  // full; `more_waiting` says the input holds more already.
  void Deliver(std::span<const std::uint8_t> codes, bool more_waiting);
  // Input was waiting before the thread's first read (keys typed ahead):
  // the next take waits for it at most `limit`. Longer than a later
  // promise's limit, since a busy console may be slow to answer that read,
  // and what was typed before the start would be lost to the trials.
  void PromiseTypedAhead(std::chrono::milliseconds limit);
  // From now on a later promise waits at most `limit`. Called by the
  // reading thread's starter, before the first read.
  void LimitPromises(std::chrono::milliseconds limit);
  // No input will come again.
  void End();

  // The program's side. Takes what was handed over into `into`: first waits
  // for input promised (at most the promise's limit), then at most
  // `timeout_ms` more (-1: until input comes, it ends or Wake is called).
  // Nothing taken and not ended: nothing came.
  InputRead Take(std::span<std::uint8_t> into, int timeout_ms);

  // Whether input is promised that no take has found yet: the next take
  // waits for it first.
  [[nodiscard]] bool Promised() const;

  // Drops what was handed over and not taken, and any promise.
  void Discard();

  // Makes a take that waits, or the next one, return at once (the break
  // key). Safe from any thread.
  void Wake();

 private:
  std::chrono::milliseconds promise_limit_;
  void (*input_arrived_)();

  mutable std::mutex lock_;
  std::condition_variable changed_;
  ByteQueue<4096> codes_;
  bool more_waiting_ = false;
  // How long a take waits for what `more_waiting_` promises.
  std::chrono::milliseconds promise_wait_;
  bool ended_ = false;
  bool woken_ = false;
};

#include "common/key_handover.hpp"

#include <algorithm>

void KeyHandover::Deliver(std::span<const std::uint8_t> codes, bool more_waiting) {
  std::unique_lock held(lock_);
  for (const std::uint8_t code : codes) {
    if (codes_.Full()) {
      input_arrived_();
      changed_.notify_all();
      changed_.wait(held, [this] { return !codes_.Full(); });
    }
    codes_.Push(code);
  }
  more_waiting_ = more_waiting;
  promise_wait_ = promise_limit_;
  // Even a delivery of nothing wakes a take: what it waited for may have
  // been input that gives no code (a key release, a modifier alone).
  input_arrived_();
  changed_.notify_all();
}

void KeyHandover::PromiseTypedAhead(std::chrono::milliseconds limit) {
  const std::lock_guard held(lock_);
  more_waiting_ = true;
  promise_wait_ = limit;
  input_arrived_();
  changed_.notify_all();
}

void KeyHandover::LimitPromises(std::chrono::milliseconds limit) {
  const std::lock_guard held(lock_);
  promise_limit_ = limit;
}

void KeyHandover::End() {
  const std::lock_guard held(lock_);
  ended_ = true;
  more_waiting_ = false;
  input_arrived_();
  changed_.notify_all();
}

InputRead KeyHandover::Take(std::span<std::uint8_t> into, int timeout_ms) {
  std::unique_lock held(lock_);
  const auto ready = [this] { return !codes_.Empty() || ended_ || woken_; };
  if (!changed_.wait_for(held, promise_wait_, [&] { return ready() || !more_waiting_; })) {
    // Another reader took what was promised, or the thread is very late: no
    // take waits for it again.
    more_waiting_ = false;
  }
  if (timeout_ms < 0) {
    changed_.wait(held, ready);
  } else if (timeout_ms > 0) {
    changed_.wait_for(held, std::chrono::milliseconds(timeout_ms), ready);
  }
  woken_ = false;
  const std::size_t count = std::min(into.size(), codes_.Size());
  if (count == 0) {
    return {0, ended_};
  }
  for (std::uint8_t& code : into.first(count)) {
    code = codes_.Pop();
  }
  changed_.notify_all();
  return {count, false};
}

bool KeyHandover::Promised() const {
  const std::lock_guard held(lock_);
  return more_waiting_;
}

void KeyHandover::Discard() {
  const std::lock_guard held(lock_);
  codes_.Clear();
  more_waiting_ = false;
  changed_.notify_all();
}

void KeyHandover::Wake() {
  const std::lock_guard held(lock_);
  woken_ = true;
  changed_.notify_all();
}

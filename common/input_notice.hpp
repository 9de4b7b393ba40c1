#pragma once

#include <atomic>

// Raised when input arrives or the break key is pressed (by a signal handler,
// or by the thread that waits on the keyboard), and by the console while
// input is still waiting or must be tested each time: "look at standard
// input". Tested after every trial: one load, no call.
inline std::atomic<int>& InputNotice() {
  static_assert(std::atomic<int>::is_always_lock_free, "a signal handler sets it");
  static std::atomic<int> raised = 0;
  return raised;
}

inline void RaiseInputNotice() { InputNotice().store(1, std::memory_order_relaxed); }

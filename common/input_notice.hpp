#pragma once

#include <csignal>

// Raised when input arrives or the break key is pressed (by a signal handler,
// or by the thread that waits on the Windows keyboard), and by the console
// while input is still waiting or must be tested each time: "look at
// standard input". Tested after every trial: one load, no call.
//
// A volatile flag rather than std::atomic: around an atomic load, even a
// relaxed one, GCC keeps the run's generator state in memory, and the run
// takes 17% longer (measured). The flag is only a hint, read and written
// whole; the keys themselves pass from the Windows thread under a lock.
inline volatile std::sig_atomic_t& InputNotice() {
  static volatile std::sig_atomic_t raised = 0;
  return raised;
}

inline void RaiseInputNotice() { InputNotice() = 1; }

#pragma once

#include <csignal>

// "Input arrived, or the break key": raised only by the platform (a signal
// handler, the start, the thread that reads the Windows keyboard), cleared
// by the console when it looks. Tested after every trial: one load, no call.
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

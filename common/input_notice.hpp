#pragma once

#include <atomic>
#include <csignal>

// "Input arrived, or the break key": raised only by the platform (a signal
// handler, the start, the thread that reads the Windows keyboard), cleared
// by the console when it looks. Tested after every trial: one load, no call.
// The one notice of both platforms lives here, beside the key test that
// reads it inline, and in neither platform's record of its state
// (common/posix/terminal_state.hpp, common/windows/console_state.hpp).
//
// An atomic, since on Windows two threads raise it while the main one reads
// and clears it. Lock-free, so a signal handler may raise it too.
//
// The test after each trial is relaxed: the notice is only a hint to look,
// and the keys themselves pass under the handover's lock or through a read.
// A raise is a release, and the console's clear an acquire exchange, so that
// whatever the raiser wrote before it is seen by the look that the notice
// starts, whichever thread raised it. With relaxed order GCC keeps the run's loop as it was
// with a plain flag: the same instructions.
using InputNoticeFlag = std::atomic<std::sig_atomic_t>;
static_assert(InputNoticeFlag::is_always_lock_free, "the input notice is raised in signal handlers");

inline InputNoticeFlag& InputNotice() {
  static InputNoticeFlag raised = 0;
  return raised;
}

inline void RaiseInputNotice() { InputNotice().store(1, std::memory_order_release); }

// Whether the notice is up: the test after each trial.
inline bool InputNoticed() { return InputNotice().load(std::memory_order_relaxed) != 0; }

// Lowers the notice before the console looks; a raise after this is kept for
// the next test.
inline void ClearInputNotice() { (void)InputNotice().exchange(0, std::memory_order_acquire); }

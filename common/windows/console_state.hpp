#pragma once

#include <windows.h>

#include <atomic>

#include "common/input_notice.hpp"
#include "common/key_decoder.hpp"
#include "common/key_handover.hpp"

// What the Windows side keeps for the run, in one place: the handles, the
// console settings to give back, the break flag and the keys handed over.
struct ConsoleState {
  HANDLE output = nullptr;
  bool output_is_console = false;
  UINT saved_output_code_page = 0;
  std::atomic<bool> output_started = false;

  HANDLE input = nullptr;
  bool input_is_console = false;
  DWORD saved_input_mode = 0;
  UINT saved_input_code_page = 0;
  std::atomic<bool> keyboard_started = false;

  std::atomic<bool> break_pending = false;
  KeyHandover keys{kEscapeWindow, RaiseInputNotice};
};

// The one state, never destroyed: the key thread may still deliver while
// the program exits.
inline ConsoleState& State() {
  static ConsoleState& state = *new ConsoleState;
  return state;
}

inline bool IsHandle(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

// Gives the console its output code page back, if the output changed it;
// 0, or the error number (common/windows/output.cpp).
int RestoreOutputCodePage();

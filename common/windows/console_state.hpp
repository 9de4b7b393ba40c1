#pragma once

#include <windows.h>

#include <atomic>

#include "common/windows/key_thread.hpp"

// What the Windows side keeps for the run, in one place: the handles, the
// console settings to give back, the break flag and the keys read.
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
  KeyThread keys{break_pending};
};

// The one state, never destroyed: the key thread may still wake while the
// program exits.
ConsoleState& State();

inline bool IsHandle(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

// The Windows console: whole lines with one WriteFile each, code page 1250
// for the run, console key events turned into PC key codes, Ctrl+Break as the
// break key.
//
// A console key test is a system call of some 20 to 100 microseconds, far
// too dear for every trial, and a pipe cannot be asked whether it holds
// anything. So a thread of this file plays the keyboard interrupt: it waits
// on standard input from the start, puts what it reads into a small buffer
// and raises the input notice; the run only tests the notice.
#include <windows.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "common/console_key_event.hpp"
#include "common/input_notice.hpp"
#include "common/platform.hpp"

namespace {

struct ConsoleState {
  HANDLE output = nullptr;
  bool output_is_console = false;
  UINT saved_output_code_page = 0;

  HANDLE input = nullptr;
  bool input_is_console = false;
  DWORD saved_input_mode = 0;
  UINT saved_input_code_page = 0;

  std::atomic<bool> output_started = false;
  std::atomic<bool> keyboard_started = false;
  std::atomic<bool> break_pending = false;

  // What the keyboard thread has read and the program not yet taken.
  std::mutex lock;
  std::condition_variable changed;
  std::array<std::uint8_t, 4096> keys{};
  std::size_t key_count = 0;
  bool input_ended = false;
  bool first_read_done = false;
};

// Never destroyed: the keyboard thread may still wake while the program
// exits.
ConsoleState& state = *new ConsoleState;

// The C error number for a failed handle operation, as a Linux program sees it.
int ErrorNumberOf(DWORD error) {
  switch (error) {
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
    case ERROR_PIPE_NOT_CONNECTED: return EPIPE;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_INVALID_HANDLE: return EBADF;
    case ERROR_ACCESS_DENIED: return EACCES;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    default: return EIO;
  }
}

bool IsHandle(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

int WriteAll(HANDLE handle, std::string_view bytes) {
  if (!IsHandle(handle)) {
    return EBADF;
  }
  while (!bytes.empty()) {
    DWORD written = 0;
    if (WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) == 0) {
      return ErrorNumberOf(GetLastError());
    }
    if (written == 0) {
      return EIO;
    }
    bytes.remove_prefix(written);
  }
  return 0;
}

// Hands `codes` to the program, waiting while the buffer is full.
void Deliver(const std::uint8_t* codes, std::size_t count) {
  std::unique_lock held(state.lock);
  for (std::size_t i = 0; i < count; ++i) {
    state.changed.wait(held, [] { return state.key_count < state.keys.size(); });
    state.keys[state.key_count++] = codes[i];
  }
  RaiseInputNotice();
  state.changed.notify_all();
}

void MarkRead() {
  const std::lock_guard held(state.lock);
  state.first_read_done = true;
  state.changed.notify_all();
}

void EndInput() {
  const std::lock_guard held(state.lock);
  state.input_ended = true;
  state.first_read_done = true;
  RaiseInputNotice();
  state.changed.notify_all();
}

void ReadConsoleKeys() {
  std::array<INPUT_RECORD, 64> records{};
  for (;;) {
    DWORD count = 0;
    if (WaitForSingleObject(state.input, INFINITE) != WAIT_OBJECT_0 ||
        ReadConsoleInputA(state.input, records.data(), static_cast<DWORD>(records.size()), &count) == 0) {
      EndInput();
      return;
    }
    for (DWORD i = 0; i < count; ++i) {
      if (records[i].EventType != KEY_EVENT) {
        continue;
      }
      const KEY_EVENT_RECORD& key = records[i].Event.KeyEvent;
      const ConsoleKeyCodes codes =
          CodesOf({key.bKeyDown != 0, key.wVirtualKeyCode, key.wVirtualScanCode,
                   static_cast<std::uint8_t>(key.uChar.AsciiChar), key.dwControlKeyState, key.wRepeatCount});
      for (int press = 0; press < codes.presses; ++press) {
        Deliver(codes.press.codes.data(), codes.press.count);
      }
    }
    MarkRead();
  }
}

void ReadBytes() {
  std::array<std::uint8_t, 256> bytes{};
  for (;;) {
    DWORD count = 0;
    if (ReadFile(state.input, bytes.data(), static_cast<DWORD>(bytes.size()), &count, nullptr) == 0 || count == 0) {
      EndInput();
      return;
    }
    Deliver(bytes.data(), count);
    MarkRead();
  }
}

BOOL WINAPI OnControl(DWORD event) {
  if (event == CTRL_BREAK_EVENT || event == CTRL_C_EVENT) {
    state.break_pending = true;
    RaiseInputNotice();
    const std::lock_guard held(state.lock);
    state.changed.notify_all();
    return TRUE;
  }
  // The console window closed, or the user logs off: the default ends the
  // program.
  RestoreConsole();
  return FALSE;
}

}  // namespace

void StartOutput() {
  state.output = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (IsHandle(state.output) && GetConsoleMode(state.output, &mode) != 0) {
    // The console then shows the Windows-1250 bytes as Polish letters.
    state.saved_output_code_page = GetConsoleOutputCP();
    state.output_is_console = SetConsoleOutputCP(1250) != 0;
  }
  state.output_started = true;
}

int WriteOutput(std::string_view bytes) { return WriteAll(state.output, bytes); }

int WriteErrorOutput(std::string_view bytes) { return WriteAll(GetStdHandle(STD_ERROR_HANDLE), bytes); }

void InstallBreakHandler() { SetConsoleCtrlHandler(OnControl, TRUE); }

bool BreakPending() { return state.break_pending; }
void ClearBreak() { state.break_pending = false; }

KeyboardStart StartKeyboard() {
  state.input = GetStdHandle(STD_INPUT_HANDLE);
  if (!IsHandle(state.input)) {
    return {KeyboardKind::kNone, false, 0};
  }
  DWORD mode = 0;
  state.input_is_console = GetConsoleMode(state.input, &mode) != 0;
  if (state.input_is_console) {
    state.saved_input_mode = mode;
    state.saved_input_code_page = GetConsoleCP();
    state.keyboard_started = true;
    // Key events one at a time, unseen, with Ctrl+C a key; no mouse or window
    // events, and keys as key events rather than terminal sequences.
    const DWORD key_mode =
        mode & ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT | ENABLE_MOUSE_INPUT |
                                   ENABLE_WINDOW_INPUT | ENABLE_VIRTUAL_TERMINAL_INPUT);
    if (SetConsoleMode(state.input, key_mode) == 0 || SetConsoleCP(1250) == 0) {
      const int error = ErrorNumberOf(GetLastError());
      RestoreConsole();
      return {KeyboardKind::kNone, false, error};
    }
  }
  // Keys typed ahead are waiting already: the first trial must see them, as
  // a read of its own would. A console tells whether it has any; an empty
  // pipe would keep the first read waiting, so that wait is short.
  DWORD typed_ahead = 1;
  if (state.input_is_console && GetNumberOfConsoleInputEvents(state.input, &typed_ahead) == 0) {
    typed_ahead = 0;
  }
  std::thread(state.input_is_console ? ReadConsoleKeys : ReadBytes).detach();
  if (typed_ahead > 0) {
    std::unique_lock held(state.lock);
    state.changed.wait_for(held, std::chrono::milliseconds(50), [] { return state.first_read_done; });
  }
  RaiseInputNotice();
  return {KeyboardKind::kNotified, state.input_is_console, 0};
}

bool KeysReadable() { return true; }

InputRead ReadInput(std::span<std::uint8_t> into, int timeout_ms) {
  std::unique_lock held(state.lock);
  const auto ready = [] { return state.key_count > 0 || state.input_ended || state.break_pending; };
  if (timeout_ms < 0) {
    state.changed.wait(held, ready);
  } else {
    state.changed.wait_for(held, std::chrono::milliseconds(timeout_ms), ready);
  }
  const std::size_t count = std::min(into.size(), state.key_count);
  if (count == 0) {
    return {0, state.input_ended};
  }
  std::memcpy(into.data(), state.keys.data(), count);
  std::memmove(state.keys.data(), state.keys.data() + count, state.key_count - count);
  state.key_count -= count;
  state.changed.notify_all();
  return {count, false};
}

void DiscardInput() {
  const std::lock_guard held(state.lock);
  state.key_count = 0;
  if (state.input_is_console) {
    FlushConsoleInputBuffer(state.input);
  }
  state.changed.notify_all();
}

int RestoreConsole() {
  int error = 0;
  if (state.keyboard_started.exchange(false)) {
    if (SetConsoleMode(state.input, state.saved_input_mode) == 0 || SetConsoleCP(state.saved_input_code_page) == 0) {
      error = ErrorNumberOf(GetLastError());
    }
  }
  if (state.output_started.exchange(false) && state.output_is_console &&
      SetConsoleOutputCP(state.saved_output_code_page) == 0) {
    error = ErrorNumberOf(GetLastError());
  }
  return error;
}

// The Windows console's settings and the break key: key mode and code page
// 1250 for the run, given back on every way out; Ctrl+Break caught into a
// flag.
#include "common/windows/console_modes.hpp"

#include "common/input_notice.hpp"
#include "common/platform.hpp"
#include "common/windows/console_state.hpp"
#include "common/windows/error_number.hpp"
#include "common/windows/key_thread.hpp"

namespace {

// A read takes at most this many console events or bytes; keys beyond it are
// handed over by the reads that follow, each still at its own trial.
constexpr std::size_t kReadBound = 4096;

BOOL WINAPI OnControl(DWORD event) {
  if (event == CTRL_BREAK_EVENT || event == CTRL_C_EVENT) {
    State().break_pending = true;
    RaiseInputNotice();
    State().keys.Wake();
    return TRUE;
  }
  // The console window closed, or the user logs off: the default ends the
  // program.
  RestoreConsole();
  return FALSE;
}

// A pager reading the same console behind a pipe saves and gives back its
// mode too: the console is left to it.
bool OutputIsAPipe() { return GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_PIPE; }

}  // namespace

DWORD KeyModeOf(DWORD mode) {
  return mode & ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT |
                                    ENABLE_MOUSE_INPUT | ENABLE_WINDOW_INPUT | ENABLE_VIRTUAL_TERMINAL_INPUT);
}

void InstallBreakHandler() { SetConsoleCtrlHandler(OnControl, TRUE); }

bool BreakPending() { return State().break_pending; }
void ClearBreak() { State().break_pending = false; }
// The console shows nothing for Ctrl+Break.
bool BreakShownByTerminal() { return false; }

KeyboardStart StartKeyboard() {
  ConsoleState& state = State();
  state.input = GetStdHandle(STD_INPUT_HANDLE);
  if (!IsHandle(state.input)) {
    return {.kind = KeyboardKind::kNone};
  }
  DWORD mode = 0;
  state.input_is_console = GetConsoleMode(state.input, &mode) != 0;
  if (state.input_is_console) {
    if (OutputIsAPipe()) {
      return {.kind = KeyboardKind::kNone};
    }
    state.saved_input_mode = mode;
    state.saved_input_code_page = GetConsoleCP();
    state.keyboard_started = true;
    if (SetConsoleMode(state.input, KeyModeOf(mode)) == 0 || SetConsoleCP(1250) == 0) {
      const int error = ErrorNumberOf(GetLastError());
      RestoreConsole();
      return {.kind = KeyboardKind::kNone, .error = error};
    }
  }
  StartKeyThread(state.input, state.input_is_console, kReadBound, state.keys);
  // Keys typed ahead: the first key test looks, and waits for them if any
  // are known to be there.
  RaiseInputNotice();
  // The console's key events come as codes; a file's or a pipe's bytes are
  // decoded as a terminal's are.
  return {.kind = KeyboardKind::kNotified, .form = state.input_is_console ? InputForm::kCodes : InputForm::kBytes};
}

bool KeysReadable() { return true; }

int RestoreConsole() {
  ConsoleState& state = State();
  int error = 0;
  if (state.keyboard_started.exchange(false)) {
    if (SetConsoleMode(state.input, state.saved_input_mode) == 0 || SetConsoleCP(state.saved_input_code_page) == 0) {
      error = ErrorNumberOf(GetLastError());
    }
  }
  if (const int output_error = RestoreOutputCodePage(); output_error != 0) {
    error = output_error;
  }
  return error;
}

// Standard output of a Windows program: whole lines with one WriteFile each,
// and on the console code page 1250 for the run, so the Windows-1250 bytes
// show as Polish letters; the console's own page given back at the end.
#include <windows.h>

#include <cerrno>

#include "common/platform.hpp"
#include "common/windows/console_state.hpp"
#include "common/windows/error_number.hpp"

namespace {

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

}  // namespace

void StartOutput() {
  ConsoleState& state = State();
  state.output = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (IsHandle(state.output) && GetConsoleMode(state.output, &mode) != 0) {
    state.saved_output_code_page = GetConsoleOutputCP();
    state.output_is_console = SetConsoleOutputCP(1250) != 0;
  }
  state.output_started = true;
}

int RestoreOutputCodePage() {
  ConsoleState& state = State();
  if (state.output_started.exchange(false) && state.output_is_console &&
      SetConsoleOutputCP(state.saved_output_code_page) == 0) {
    return ErrorNumberOf(GetLastError());
  }
  return 0;
}

int WriteOutput(std::string_view bytes) { return WriteAll(State().output, bytes); }

int WriteErrorOutput(std::string_view bytes) { return WriteAll(GetStdHandle(STD_ERROR_HANDLE), bytes); }

// Linked into a Windows copy of pi_montecarlo with
// -Wl,--wrap=__imp_ReadConsoleInputA: the key thread's first read of the
// console is answered 200 ms late, as a busy console's host has answered it.
#include <windows.h>

// The import's address, which the program calls through; wrapped, the
// program calls through ours.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the linker's --wrap name
extern "C" decltype(&ReadConsoleInputA) __real___imp_ReadConsoleInputA;

namespace {

BOOL WINAPI ReadLateTheFirstTime(HANDLE input, PINPUT_RECORD records, DWORD length, LPDWORD count) {
  // Only the key thread reads the console.
  static bool first = true;
  if (first) {
    first = false;
    Sleep(200);
  }
  return __real___imp_ReadConsoleInputA(input, records, length, count);
}

}  // namespace

extern "C" {
decltype(&ReadConsoleInputA) __wrap___imp_ReadConsoleInputA = ReadLateTheFirstTime;  // NOLINT
}

// Starts a program with a Windows pipe for its standard input or output, as
// cmd's | makes one, and ends as it ended. Under Wine a Linux pipe is not
// such a pipe: it cannot be asked what it holds.
//
//   windows_pipe_launcher input PROGRAM
//     what the launcher reads from its own standard input waits in the pipe,
//     whose writing end is closed, when PROGRAM starts;
//   windows_pipe_launcher open-input PROGRAM
//     the pipe is empty and its writing end open until PROGRAM ends;
//   windows_pipe_launcher closed-output PROGRAM
//     PROGRAM's standard output is a pipe whose reading end is closed.
//
// The other standard handles are the launcher's own.
#include <windows.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace {

int Fail(const char* what) {
  std::fprintf(stderr, "windows_pipe_launcher: %s failed (%lu)\n", what, GetLastError());
  return 2;
}

std::string ReadAll(HANDLE input) {
  std::string all;
  char chunk[65536];
  DWORD count = 0;
  while (ReadFile(input, chunk, sizeof chunk, &count, nullptr) != 0 && count > 0) {
    all.append(chunk, count);
  }
  return all;
}

HANDLE Inheritable(HANDLE handle) {
  SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  return handle;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc == 3 ? argv[1] : "";
  if (mode != "input" && mode != "open-input" && mode != "closed-output") {
    std::fprintf(stderr, "usage: windows_pipe_launcher input|open-input|closed-output PROGRAM\n");
    return 2;
  }
  const std::string keys = mode == "input" ? ReadAll(GetStdHandle(STD_INPUT_HANDLE)) : "";
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  if (CreatePipe(&read_end, &write_end, nullptr, static_cast<DWORD>(keys.size() + 4096)) == 0) {
    return Fail("CreatePipe");
  }
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = Inheritable(GetStdHandle(STD_INPUT_HANDLE));
  startup.hStdOutput = Inheritable(GetStdHandle(STD_OUTPUT_HANDLE));
  startup.hStdError = Inheritable(GetStdHandle(STD_ERROR_HANDLE));
  if (mode == "closed-output") {
    CloseHandle(read_end);
    startup.hStdOutput = Inheritable(write_end);
  } else {
    DWORD written = 0;
    if (!keys.empty() && (WriteFile(write_end, keys.data(), static_cast<DWORD>(keys.size()), &written, nullptr) == 0 ||
                          written != keys.size())) {
      return Fail("writing the keys into the pipe");
    }
    if (mode == "input") {
      CloseHandle(write_end);
    }
    startup.hStdInput = Inheritable(read_end);
  }
  std::string command = std::string("\"") + argv[2] + "\"";
  PROCESS_INFORMATION process{};
  if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process) == 0) {
    return Fail("starting the program");
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 2;
  GetExitCodeProcess(process.hProcess, &status);
  return static_cast<int>(status);
}

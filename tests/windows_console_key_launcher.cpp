// Types key events into the Windows console, then starts a program on the
// same console and ends as it ended: the program reads exactly those
// events, as if a person had typed them while it ran. The console's code
// pages are set to 852 (output) and 850 (input) first, as a user's may be;
// if the program leaves the console's input mode or a code page other than
// it found them, or a read waiting that takes a key typed after it ended,
// the launcher says which and ends with status 3.
//
//   console_key_launcher [--second-reader] KEYS PROGRAM
//
// With --second-reader a thread of the launcher's reads the console once,
// as soon as the program has put it into key mode, as another program on
// the same console may: it takes what events are there, all at once, and
// the program sees only the rest.
//
// KEYS is a comma-separated list of: enter, escape, up, f1, a, alt-x,
// ctrl-c, shift, right-alt-x, shift-tab, alt-backspace, alt-escape,
// ctrl-enter, dead-key (an accent key with no character yet), a-held (one
// event for three presses), or any key as event:VK:SCAN:CHARACTER:CONTROL
// (the event's fields in hexadecimal).
#include <windows.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Key {
  std::string_view name;
  WORD virtual_key;
  WORD scan_code;
  char character;
  DWORD control_keys;
  WORD repeat_count = 1;
};

constexpr std::array kKeys{
    Key{"enter", VK_RETURN, 0x1C, '\r', 0},
    Key{"escape", VK_ESCAPE, 0x01, '\x1b', 0},
    Key{"up", VK_UP, 0x48, 0, ENHANCED_KEY},
    Key{"f1", VK_F1, 0x3B, 0, 0},
    Key{"a", 'A', 0x1E, 'a', 0},
    Key{"alt-x", 'X', 0x2D, 'x', LEFT_ALT_PRESSED},
    Key{"ctrl-c", 'C', 0x2E, '\x03', LEFT_CTRL_PRESSED},
    Key{"shift", VK_SHIFT, 0x2A, 0, SHIFT_PRESSED},
    Key{"right-alt-x", 'X', 0x2D, 'x', RIGHT_ALT_PRESSED},
    Key{"shift-tab", VK_TAB, 0x0F, '\t', SHIFT_PRESSED},
    Key{"alt-backspace", VK_BACK, 0x0E, '\b', LEFT_ALT_PRESSED},
    Key{"alt-escape", VK_ESCAPE, 0x01, '\x1b', LEFT_ALT_PRESSED},
    Key{"ctrl-enter", VK_RETURN, 0x1C, '\n', LEFT_CTRL_PRESSED},
    Key{"dead-key", VK_OEM_7, 0x28, 0, 0},
    Key{"a-held", 'A', 0x1E, 'a', 0, 3},
};

INPUT_RECORD Event(const Key& key, bool down) {
  INPUT_RECORD record{};
  record.EventType = KEY_EVENT;
  record.Event.KeyEvent.bKeyDown = down ? TRUE : FALSE;
  record.Event.KeyEvent.wRepeatCount = key.repeat_count;
  record.Event.KeyEvent.wVirtualKeyCode = key.virtual_key;
  record.Event.KeyEvent.wVirtualScanCode = key.scan_code;
  record.Event.KeyEvent.uChar.AsciiChar = key.character;
  record.Event.KeyEvent.dwControlKeyState = key.control_keys;
  return record;
}

// A key given by its event's fields, event:VK:SCAN:CHARACTER:CONTROL in
// hexadecimal; false if `name` is none.
bool KeyOfFields(std::string_view name, Key& key) {
  constexpr std::string_view kPrefix = "event:";
  if (!name.starts_with(kPrefix)) {
    return false;
  }
  const std::string fields(name.substr(kPrefix.size()));
  unsigned virtual_key = 0;
  unsigned scan_code = 0;
  unsigned character = 0;
  unsigned long control_keys = 0;
  if (std::sscanf(fields.c_str(), "%x:%x:%x:%lx", &virtual_key, &scan_code, &character, &control_keys) != 4) {
    return false;
  }
  key = Key{name, static_cast<WORD>(virtual_key), static_cast<WORD>(scan_code), static_cast<char>(character),
            static_cast<DWORD>(control_keys)};
  return true;
}

bool AddPresses(std::string_view names, std::vector<INPUT_RECORD>& events) {
  while (!names.empty()) {
    const auto comma = names.find(',');
    const std::string_view name = names.substr(0, comma);
    bool known = false;
    if (Key key; KeyOfFields(name, key)) {
      events.push_back(Event(key, true));
      events.push_back(Event(key, false));
      known = true;
    }
    for (const Key& key : kKeys) {
      if (key.name == name) {
        events.push_back(Event(key, true));
        events.push_back(Event(key, false));
        known = true;
      }
    }
    if (!known) {
      std::fprintf(stderr, "console_key_launcher: unknown key %.*s\n", static_cast<int>(name.size()), name.data());
      return false;
    }
    names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
  }
  return true;
}

struct ConsoleSettings {
  DWORD input_mode = 0;
  UINT input_code_page = 0;
  UINT output_code_page = 0;
};

ConsoleSettings SettingsOf(HANDLE console) {
  ConsoleSettings settings;
  GetConsoleMode(console, &settings.input_mode);
  settings.input_code_page = GetConsoleCP();
  settings.output_code_page = GetConsoleOutputCP();
  return settings;
}

bool GivenBack(const char* what, unsigned long before, unsigned long after) {
  if (before == after) {
    return true;
  }
  std::fprintf(stderr, "console_key_launcher: the console's %s was not given back (%lu before, %lu after)\n", what,
               before, after);
  return false;
}

struct SecondReader {
  HANDLE console;
  HANDLE program;
  DWORD mode_before;
};

// Waits until the program has changed the console's mode (or has ended),
// then takes what events wait, in one read; a read that finds none waits
// until the launcher ends.
DWORD WINAPI ReadOnce(void* argument) {
  const SecondReader& reader = *static_cast<const SecondReader*>(argument);
  DWORD mode = reader.mode_before;
  while (GetConsoleMode(reader.console, &mode) != 0 && mode == reader.mode_before &&
         WaitForSingleObject(reader.program, 0) == WAIT_TIMEOUT) {
    Sleep(0);
  }
  std::vector<INPUT_RECORD> records(65536);
  DWORD count = 0;
  ReadConsoleInputA(reader.console, records.data(), static_cast<DWORD>(records.size()), &count);
  return 0;
}

// A key typed once the program has ended is the console's next reader's: a
// read the program left waiting must not take it. Typed into an empty
// buffer, and taken back out after.
bool NextKeyLeftToTheConsole(HANDLE console) {
  FlushConsoleInputBuffer(console);
  constexpr const Key& kA = kKeys[4];
  static_assert(kA.name == "a");
  const std::array typed{Event(kA, true), Event(kA, false)};
  DWORD written = 0;
  DWORD waiting = 0;
  const bool left = WriteConsoleInputA(console, typed.data(), typed.size(), &written) != 0 && written == typed.size() &&
                    GetNumberOfConsoleInputEvents(console, &waiting) != 0 && waiting == typed.size();
  FlushConsoleInputBuffer(console);
  if (!left) {
    std::fprintf(stderr,
                 "console_key_launcher: a key typed after the program ended was taken by it (%lu of %zu left)\n",
                 waiting, typed.size());
  }
  return left;
}

}  // namespace

int main(int argc, char** argv) {
  const bool second_reader = argc == 4 && std::strcmp(argv[1], "--second-reader") == 0;
  if (argc != 3 && !second_reader) {
    std::fprintf(stderr, "usage: console_key_launcher [--second-reader] KEYS PROGRAM\n");
    return 2;
  }
  const char* keys = argv[argc - 2];
  const char* program = argv[argc - 1];
  std::vector<INPUT_RECORD> events;
  if (!AddPresses(keys, events)) {
    return 2;
  }
  // Ctrl+C stays a key event in the buffer, not a signal to the console.
  const HANDLE console = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  if (GetConsoleMode(console, &mode) != 0) {
    SetConsoleMode(console, mode & ~static_cast<DWORD>(ENABLE_PROCESSED_INPUT));
  }
  SetConsoleOutputCP(852);
  SetConsoleCP(850);
  const ConsoleSettings before = SettingsOf(console);
  DWORD written = 0;
  if (!events.empty() &&
      (WriteConsoleInputA(console, events.data(), static_cast<DWORD>(events.size()), &written) == 0 ||
       written != events.size())) {
    std::fprintf(stderr, "console_key_launcher: cannot type into the console (%lu)\n", GetLastError());
    return 2;
  }
  std::string command = std::string("\"") + program + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process) == 0) {
    std::fprintf(stderr, "console_key_launcher: cannot start %s (%lu)\n", program, GetLastError());
    return 2;
  }
  // Never joined: it may wait in its read until the launcher ends.
  SecondReader reader{console, process.hProcess, before.input_mode};
  if (second_reader && CreateThread(nullptr, 0, ReadOnce, &reader, 0, nullptr) == nullptr) {
    std::fprintf(stderr, "console_key_launcher: cannot start the second reader (%lu)\n", GetLastError());
    return 2;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 2;
  GetExitCodeProcess(process.hProcess, &status);
  const ConsoleSettings after = SettingsOf(console);
  const bool mode_given_back = GivenBack("input mode", before.input_mode, after.input_mode);
  const bool input_page_given_back = GivenBack("input code page", before.input_code_page, after.input_code_page);
  const bool output_page_given_back = GivenBack("output code page", before.output_code_page, after.output_code_page);
  // The second reader's read may still wait, and would take the key.
  const bool next_key_left = second_reader || NextKeyLeftToTheConsole(console);
  return mode_given_back && input_page_given_back && output_page_given_back && next_key_left ? static_cast<int>(status)
                                                                                             : 3;
}

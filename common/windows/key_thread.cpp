// Standard input of a Windows program: a thread reads it and hands it over;
// the program takes from the handover.
#include "common/windows/key_thread.hpp"

#include <chrono>
#include <thread>
#include <vector>

#include "common/platform.hpp"
#include "common/windows/console_key_event.hpp"
#include "common/windows/console_state.hpp"

namespace {

// Keys typed ahead: the first take waits this long for the thread's first
// read of them. Under load a console's host has been seen to answer that
// read later than the Escape window; a second reader taking them costs this
// once, at the start.
constexpr std::chrono::milliseconds kTypedAheadLimit{1000};

enum class Source { kConsole, kPipe, kFile, kOther };

struct Reader {
  HANDLE input;
  Source source;
  // Must be above 0: a read of no bytes counts as the end of input.
  std::size_t read_bound;
  KeyHandover* keys;
};

// The console is settled first, since GetFileType reports it and other character devices alike;
// those others land in kOther.
Source SourceOf(HANDLE input, bool console) {
  if (console) {
    return Source::kConsole;
  }
  switch (GetFileType(input)) {
    case FILE_TYPE_PIPE: return Source::kPipe;
    case FILE_TYPE_DISK: return Source::kFile;
    default: return Source::kOther;
  }
}

// Whether input is there now; false where it cannot be told.
bool InputWaiting(const Reader& reader) {
  switch (reader.source) {
    case Source::kConsole: {
      // Counts events of every kind, so a key release or a mouse move also answers yes.
      DWORD events = 0;
      return GetNumberOfConsoleInputEvents(reader.input, &events) != 0 && events > 0;
    }
    case Source::kPipe: {
      // With no buffer the peek takes nothing from the pipe and only reports the bytes available.
      DWORD bytes = 0;
      return PeekNamedPipe(reader.input, nullptr, 0, nullptr, &bytes, nullptr) != 0 && bytes > 0;
    }
    case Source::kFile: {
      // Moving by 0 from the current position only reads it. A 600-byte file read 256 at a time
      // stands at 256, 512 and then 600, where nothing is left.
      LARGE_INTEGER size{};
      LARGE_INTEGER position{};
      return GetFileSizeEx(reader.input, &size) != 0 &&
             SetFilePointerEx(reader.input, LARGE_INTEGER{}, &position, FILE_CURRENT) != 0 &&
             position.QuadPart < size.QuadPart;
    }
    case Source::kOther: return false;
  }
  return false;
}

// Appends the key's whole sequence once per press: two codes and three presses give six bytes.
// Only the first `count` array entries belong to the key.
void AppendCodes(const KEY_EVENT_RECORD& key, std::vector<std::uint8_t>& codes) {
  const ConsoleKeyCodes event =
      CodesOf({key.bKeyDown != 0, key.wVirtualKeyCode, key.wVirtualScanCode,
               static_cast<std::uint8_t>(key.uChar.AsciiChar), key.dwControlKeyState, key.wRepeatCount});
  for (int press = 0; press < event.presses; ++press) {
    codes.insert(codes.end(), event.press.codes.begin(),
                 event.press.codes.begin() + static_cast<std::ptrdiff_t>(event.press.count));
  }
}

void ReadConsoleKeys(Reader reader) {
  std::vector<INPUT_RECORD> records(reader.read_bound);
  std::vector<std::uint8_t> codes;
  for (;;) {
    // Read only once events wait: a read left waiting as the program ends
    // would, under Wine, take the next key typed at the console from its
    // next reader.
    DWORD count = 0;
    if (WaitForSingleObject(reader.input, INFINITE) != WAIT_OBJECT_0 ||
        ReadConsoleInputA(reader.input, records.data(), static_cast<DWORD>(records.size()), &count) == 0) {
      reader.keys->End();
      return;
    }
    codes.clear();
    for (DWORD i = 0; i < count; ++i) {
      if (records[i].EventType == KEY_EVENT) {
        AppendCodes(records[i].Event.KeyEvent, codes);
      }
    }
    reader.keys->Deliver(codes, InputWaiting(reader));
  }
}

void ReadBytes(Reader reader) {
  std::vector<std::uint8_t> bytes(reader.read_bound);
  for (;;) {
    DWORD count = 0;
    // A file's end shows as success with 0 bytes, a pipe whose writer has gone as a failure; both
    // end the input.
    if (ReadFile(reader.input, bytes.data(), static_cast<DWORD>(bytes.size()), &count, nullptr) == 0 || count == 0) {
      reader.keys->End();
      return;
    }
    reader.keys->Deliver(std::span(bytes).first(count), InputWaiting(reader));
  }
}

}  // namespace

void StartKeyThread(HANDLE input, bool console, std::size_t read_bound, KeyHandover& keys) {
  const Reader reader{input, SourceOf(input, console), read_bound, &keys};
  // A console is often shared with a second reader (the shell that started
  // the program in the background), which may take what was promised: there
  // a broken promise costs the run the Escape window. A file or a pipe in
  // practice has this program as its only reader, and a read of waiting
  // bytes always answers; but under load Wine has been seen to answer it
  // later than the Escape window, and the key would come a trial late. So
  // its promises wait as long as keys typed ahead.
  if (reader.source != Source::kConsole) {
    keys.LimitPromises(kTypedAheadLimit);
  }
  if (InputWaiting(reader)) {
    keys.PromiseTypedAhead(kTypedAheadLimit);
  }
  std::thread(console ? ReadConsoleKeys : ReadBytes, reader).detach();
}

InputRead ReadInput(std::span<std::uint8_t> into, int timeout_ms) { return State().keys.Take(into, timeout_ms); }

void DiscardInput() {
  ConsoleState& state = State();
  // Events left in the console would be read and delivered after the discard, so they are flushed
  // first.
  if (state.input_is_console) {
    FlushConsoleInputBuffer(state.input);
  }
  state.keys.Discard();
}

// The console hands its keys over as codes of code page 1250 already; a
// file's or a pipe's bytes are Windows-1250 as the programs write them.
KeyCharset KeyboardCharset() { return KeyCharset::Windows1250(); }

#include "common/windows/key_thread.hpp"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "common/input_notice.hpp"
#include "common/windows/console_key_event.hpp"

namespace {

void AppendCodes(const KEY_EVENT_RECORD& key, std::vector<std::uint8_t>& codes) {
  const ConsoleKeyCodes event =
      CodesOf({key.bKeyDown != 0, key.wVirtualKeyCode, key.wVirtualScanCode,
               static_cast<std::uint8_t>(key.uChar.AsciiChar), key.dwControlKeyState, key.wRepeatCount});
  for (int press = 0; press < event.presses; ++press) {
    codes.insert(codes.end(), event.press.codes.begin(),
                 event.press.codes.begin() + static_cast<std::ptrdiff_t>(event.press.count));
  }
}

}  // namespace

void KeyThread::Start(HANDLE input, bool console, std::size_t read_bound) {
  input_ = input;
  if (console) {
    source_ = Source::kConsole;
  } else if (const DWORD type = GetFileType(input); type == FILE_TYPE_PIPE) {
    source_ = Source::kPipe;
  } else if (type == FILE_TYPE_DISK) {
    source_ = Source::kFile;
  }
  {
    const std::lock_guard held(lock_);
    more_waiting_ = InputWaiting();
  }
  if (console) {
    std::thread(&KeyThread::ReadConsoleKeys, this, read_bound).detach();
  } else {
    std::thread(&KeyThread::ReadBytes, this, read_bound).detach();
  }
}

// Whether input is there now; false where it cannot be told.
bool KeyThread::InputWaiting() const {
  switch (source_) {
    case Source::kConsole: {
      DWORD events = 0;
      return GetNumberOfConsoleInputEvents(input_, &events) != 0 && events > 0;
    }
    case Source::kPipe: {
      DWORD bytes = 0;
      return PeekNamedPipe(input_, nullptr, 0, nullptr, &bytes, nullptr) != 0 && bytes > 0;
    }
    case Source::kFile: {
      LARGE_INTEGER size{};
      LARGE_INTEGER position{};
      return GetFileSizeEx(input_, &size) != 0 &&
             SetFilePointerEx(input_, LARGE_INTEGER{}, &position, FILE_CURRENT) != 0 &&
             position.QuadPart < size.QuadPart;
    }
    case Source::kOther: return false;
  }
  return false;
}

void KeyThread::ReadConsoleKeys(std::size_t read_bound) {
  std::vector<INPUT_RECORD> records(read_bound);
  std::vector<std::uint8_t> codes;
  for (;;) {
    DWORD count = 0;
    if (ReadConsoleInputA(input_, records.data(), static_cast<DWORD>(records.size()), &count) == 0) {
      End();
      return;
    }
    codes.clear();
    for (DWORD i = 0; i < count; ++i) {
      if (records[i].EventType == KEY_EVENT) {
        AppendCodes(records[i].Event.KeyEvent, codes);
      }
    }
    Deliver(codes, InputWaiting());
  }
}

void KeyThread::ReadBytes(std::size_t read_bound) {
  std::vector<std::uint8_t> bytes(read_bound);
  for (;;) {
    DWORD count = 0;
    if (ReadFile(input_, bytes.data(), static_cast<DWORD>(bytes.size()), &count, nullptr) == 0 || count == 0) {
      End();
      return;
    }
    Deliver(std::span(bytes).first(count), InputWaiting());
  }
}

// Stores `codes`, waiting while the buffer is full, and tells the program.
// Every delivery wakes a take, even of nothing: what it waited for may have
// been events that give no code.
void KeyThread::Deliver(std::span<const std::uint8_t> codes, bool more_waiting) {
  std::unique_lock held(lock_);
  for (const std::uint8_t code : codes) {
    if (count_ == keys_.size()) {
      RaiseInputNotice();
      changed_.notify_all();
      changed_.wait(held, [this] { return count_ < keys_.size(); });
    }
    keys_[count_++] = code;
  }
  more_waiting_ = more_waiting;
  RaiseInputNotice();
  changed_.notify_all();
}

void KeyThread::End() {
  const std::lock_guard held(lock_);
  ended_ = true;
  more_waiting_ = false;
  RaiseInputNotice();
  changed_.notify_all();
}

InputRead KeyThread::Take(std::span<std::uint8_t> into, int timeout_ms) {
  std::unique_lock held(lock_);
  const auto ready = [this] { return count_ > 0 || ended_ || break_pending_; };
  changed_.wait(held, [&] { return ready() || !more_waiting_; });
  if (timeout_ms < 0) {
    changed_.wait(held, ready);
  } else if (timeout_ms > 0) {
    changed_.wait_for(held, std::chrono::milliseconds(timeout_ms), ready);
  }
  const std::size_t count = std::min(into.size(), count_);
  if (count == 0) {
    return {0, ended_};
  }
  std::memcpy(into.data(), keys_.data(), count);
  std::memmove(keys_.data(), keys_.data() + count, count_ - count);
  count_ -= count;
  changed_.notify_all();
  return {count, false};
}

void KeyThread::Discard() {
  const std::lock_guard held(lock_);
  count_ = 0;
  more_waiting_ = false;
  if (source_ == Source::kConsole) {
    FlushConsoleInputBuffer(input_);
  }
  changed_.notify_all();
}

void KeyThread::Wake() {
  const std::lock_guard held(lock_);
  changed_.notify_all();
}

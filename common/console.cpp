#include "common/console.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "common/terminal.hpp"
#include "common/write_all.hpp"

namespace {

void WriteError(const char* program, const char* what, int error) {
  std::string message = program;
  message += ": ";
  message += what;
  message += ": ";
  message += std::strerror(error);
  message += '\n';
  WriteAll(STDERR_FILENO, message);
}

// Keeps the notice up while input is still waiting, or must be tested on
// every trial, so the next key test looks again.
void LookAgainIf(bool look) {
  if (look) {
    InputNotice() = 1;
  }
}

}  // namespace

Console::Console(const char* program, Keys keys) : program_(program) {
  line_.reserve(512);
  if (isatty(STDOUT_FILENO) != 0) {
    terminal_charset_.emplace(TerminalCharset::OfUserLocale());
  }
  InstallBreakHandler();
  if (keys == Keys::kIgnored) {
    return;
  }
  const KeyboardStart start = StartKeyboard();
  if (start.error != 0) {
    WriteError(program_, "cannot put the terminal into key mode", start.error);
    std::exit(start.error);
  }
  input_open_ = start.kind != KeyboardKind::kNone;
  test_every_time_ = start.kind == KeyboardKind::kPolled;
}

Console::~Console() { ReportRestoreFailure(RestoreKeyboard()); }

void Console::WriteLine(std::string_view text) {
  line_.assign(text);
  line_ += "\r\n";
  const std::string_view shown = terminal_charset_ ? terminal_charset_->Show(line_) : line_;
  if (const int error = WriteAll(STDOUT_FILENO, shown); error != 0) {
    FailWrite(error);
  }
  ActOnBreak();
}

bool Console::Refill() {
  InputNotice() = 0;
  if (!pending_ && input_open_ && KeysReadable()) {
    ReadInput(0);
  }
  LookAgainIf(pending_ || test_every_time_);
  return pending_ || BreakPending();
}

std::uint8_t Console::ReadKey() {
  ActOnBreak();
  std::uint8_t code = 0;
  for (;;) {
    if (decoder_.HasCode()) {
      code = decoder_.PopCode();
      break;
    }
    if (input_next_ < input_end_) {
      FeedDecoder();
      continue;
    }
    if (!input_open_) {
      decoder_.EndOfInput();
      if (!decoder_.HasCode()) {
        break;
      }
      continue;
    }
    int timeout_ms = -1;
    if (const auto deadline = decoder_.Deadline()) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - KeyDecoder::Clock::now());
      if (left.count() <= 0) {
        decoder_.Expire(KeyDecoder::Clock::now());
        continue;
      }
      timeout_ms = static_cast<int>(left.count());
    }
    if (!ReadInput(timeout_ms)) {
      ActOnBreak();
      decoder_.Expire(KeyDecoder::Clock::now());
    }
  }
  UpdatePending();
  LookAgainIf(pending_ || test_every_time_);
  ActOnBreak();
  return code;
}

// Reads what standard input has, waiting at most `timeout_ms` (-1: as long as
// it takes). Returns false when nothing came.
bool Console::ReadInput(int timeout_ms) {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  const int ready = poll(&input, 1, timeout_ms);
  if (ready <= 0) {
    return false;
  }
  const ssize_t count = read(STDIN_FILENO, input_.data(), input_.size());
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
    // Nothing this time (another reader may have taken it): look again.
    InputNotice() = 1;
    return false;
  }
  if (count <= 0) {
    // End of input, a hang-up or a read error: no key will come again.
    input_open_ = false;
    test_every_time_ = false;
    decoder_.EndOfInput();
  } else {
    input_next_ = 0;
    input_end_ = static_cast<std::size_t>(count);
  }
  UpdatePending();
  return true;
}

void Console::FeedDecoder() { decoder_.Feed(input_[input_next_++], KeyDecoder::Clock::now()); }

void Console::UpdatePending() { pending_ = decoder_.HasCode() || decoder_.Holding() || input_next_ < input_end_; }

void Console::ActOnBreak() {
  if (!BreakPending()) {
    return;
  }
  ClearBreak();
  decoder_.Reset();
  input_next_ = input_end_;
  DiscardTerminalInput();
  if (const int error = WriteAll(STDOUT_FILENO, "^C\r\n"); error != 0) {
    FailWrite(error);
  }
  Exit(255);
}

void Console::Exit(int status) {
  const int error = RestoreKeyboard();
  ReportRestoreFailure(error);
  std::exit(status == 0 && error != 0 ? error : status);
}

void Console::FailWrite(int error) {
  ReportRestoreFailure(RestoreKeyboard());
  WriteError(program_, "cannot write to standard output", error);
  std::exit(error);
}

void Console::ReportRestoreFailure(int error) {
  if (error != 0) {
    WriteError(program_, "cannot restore the terminal settings", error);
  }
}

#include "common/console.hpp"

#include <cstdlib>
#include <cstring>

#include "common/platform.hpp"

namespace {

void WriteError(const char* program, const char* what, int error) {
  std::string message = program;
  message += ": ";
  message += what;
  message += ": ";
  message += std::strerror(error);
  message += '\n';
  (void)WriteErrorOutput(message);
}

// Keeps the notice up while input is still waiting, or must be tested on
// every trial, so the next key test looks again.
void LookAgainIf(bool look) {
  if (look) {
    RaiseInputNotice();
  }
}

}  // namespace

Console::Console(const char* program, Keys keys) : program_(program) {
  line_.reserve(512);
  StartOutput();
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
  input_is_codes_ = start.codes;
  if (input_open_ && !input_is_codes_) {
    decoder_.UseCharset(KeyboardCharset());
  }
  test_every_time_ = start.kind == KeyboardKind::kPolled;
}

Console::~Console() { ReportRestoreFailure(RestoreConsole()); }

void Console::WriteLine(std::string_view text) {
  line_.assign(text);
  line_ += "\r\n";
  if (const int error = WriteOutput(line_); error != 0) {
    FailWrite(error);
  }
  ActOnBreak();
}

bool Console::Refill() {
  InputNotice() = 0;
  if (!pending_ && input_open_ && KeysReadable()) {
    Read(0);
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
      if (input_is_codes_) {
        code = input_[input_next_++];
        break;
      }
      decoder_.Feed(input_[input_next_++], KeyDecoder::Clock::now());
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
    if (!Read(timeout_ms)) {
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
bool Console::Read(int timeout_ms) {
  const InputRead read = ReadInput(input_, timeout_ms);
  if (read.ended) {
    input_open_ = false;
    test_every_time_ = false;
    decoder_.EndOfInput();
  } else if (read.count > 0) {
    input_next_ = 0;
    input_end_ = read.count;
  } else {
    return false;
  }
  UpdatePending();
  return true;
}

void Console::UpdatePending() {
  // Bytes that give no code (the LF of a CR LF) are taken now: a key said to
  // be waiting must be one a read returns without waiting for more input.
  while (!input_is_codes_ && !decoder_.HasCode() && input_next_ < input_end_) {
    decoder_.Feed(input_[input_next_++], KeyDecoder::Clock::now());
  }
  pending_ = decoder_.HasCode() || decoder_.Holding() || input_next_ < input_end_;
}

void Console::ActOnBreak() {
  if (!BreakPending()) {
    return;
  }
  ClearBreak();
  decoder_.Reset();
  input_next_ = input_end_;
  DiscardInput();
  // Where the terminal has shown ^C already, only the line end.
  if (const int error = WriteOutput(BreakShownByTerminal() ? "\r\n" : "^C\r\n"); error != 0) {
    FailWrite(error);
  }
  Exit(255);
}

void Console::Exit(int status) {
  const int error = RestoreConsole();
  ReportRestoreFailure(error);
  std::exit(status == 0 && error != 0 ? error : status);
}

void Console::FailWrite(int error) {
  ReportRestoreFailure(RestoreConsole());
  WriteError(program_, "cannot write to standard output", error);
  std::exit(error);
}

void Console::ReportRestoreFailure(int error) {
  if (error != 0) {
    WriteError(program_, "cannot restore the terminal settings", error);
  }
}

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
  if (input_open_) {
    decoder_.UseForm(start.form);
    decoder_.UseCharset(KeyboardCharset());
  }
  polled_ = start.kind == KeyboardKind::kPolled;
  look_again_ = polled_;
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
  ClearInputNotice();
  bool arrived = false;
  if (codes_.Empty() && input_open_ && KeysReadable()) {
    arrived = Read(0);
  }
  // A read that brought input may have left more than it takes.
  look_again_ = arrived || polled_ || KeyPending();
  return KeyPending() || BreakPending();
}

std::uint8_t Console::ReadKey() {
  ActOnBreak();
  while (codes_.Empty()) {
    if (!input_open_) {
      decoder_.EndOfInput();
      if (codes_.Empty()) {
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
  const std::uint8_t code = codes_.Empty() ? 0 : codes_.Pop();
  // Codes may wait, and the reads made here may have left more input.
  look_again_ = true;
  ActOnBreak();
  return code;
}

// Reads what standard input has, waiting at most `timeout_ms` (-1: as long as
// it takes), and feeds it to the decoder at once. Returns false when nothing
// came and nothing need be looked at again.
bool Console::Read(int timeout_ms) {
  const InputRead read = ReadInput(input_, timeout_ms);
  if (read.ended) {
    input_open_ = false;
    polled_ = false;
    decoder_.EndOfInput();
    return true;
  }
  // The bytes of one read came at one time.
  const KeyDecoder::Clock::time_point now = KeyDecoder::Clock::now();
  for (std::size_t i = 0; i < read.count; ++i) {
    decoder_.Feed(input_[i], now);
  }
  return read.count > 0 || read.cut_short;
}

void Console::ActOnBreak() {
  if (!BreakPending()) {
    return;
  }
  ClearBreak();
  decoder_.Reset();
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

#include "common/key_decoder.hpp"

#include "common/scan_codes.hpp"

namespace {

constexpr std::uint8_t kEscape = 0x1b;
constexpr std::uint8_t kCarriageReturn = '\r';
constexpr std::uint8_t kLineFeed = '\n';
constexpr std::uint8_t kEnter = 13;

constexpr bool IsFinalByte(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7e; }
constexpr bool IsParameterByte(std::uint8_t byte) { return byte >= 0x30 && byte <= 0x3f; }
constexpr bool IsIntermediateByte(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x2f; }
constexpr bool IsPrintable(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x7e; }

// Letters shared by ESC [ and ESC O: cursor keys, Home, End and F1-F4.
std::uint8_t LetterScanCode(std::uint8_t letter) {
  switch (letter) {
    case 'A': return 72;  // Up
    case 'B': return 80;  // Down
    case 'C': return 77;  // Right
    case 'D': return 75;  // Left
    case 'H': return 71;  // Home
    case 'F': return 79;  // End
    case 'P': return 59;  // F1
    case 'Q': return 60;  // F2
    case 'R': return 61;  // F3
    case 'S': return 62;  // F4
    default: return KeyDecoder::kUnknownScanCode;
  }
}

// ESC [ n ~ keys, by n.
std::uint8_t TildeScanCode(int number) {
  switch (number) {
    case 1:
    case 7: return 71;  // Home
    case 2: return 82;  // Insert
    case 3: return 83;  // Delete
    case 4:
    case 8: return 79;  // End
    case 5: return 73;  // PgUp
    case 6: return 81;  // PgDn
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return static_cast<std::uint8_t>(59 + number - 11);  // F1-F5
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return static_cast<std::uint8_t>(64 + number - 17);  // F6-F10
    case 23: return 133;                                          // F11
    case 24: return 134;                                          // F12
    default: return KeyDecoder::kUnknownScanCode;
  }
}

// The Linux console's ESC [ [ A ... ESC [ [ E.
std::uint8_t LinuxFunctionScanCode(std::uint8_t letter) {
  if (letter >= 'A' && letter <= 'E') {
    return static_cast<std::uint8_t>(59 + letter - 'A');
  }
  return KeyDecoder::kUnknownScanCode;
}

}  // namespace

void KeyDecoder::Feed(std::uint8_t byte, Clock::time_point now) {
  last_byte_ = now;
  // A byte that cannot continue what is held settles it and is then read
  // again, so no byte is lost.
  while (!Take(byte)) {
  }
  after_carriage_return_ = byte == kCarriageReturn;
}

bool KeyDecoder::Take(std::uint8_t byte) {
  switch (state_) {
    case State::kPlain:
      if (byte == kEscape) {
        state_ = State::kEscape;
      } else if (byte == kLineFeed) {
        // A cooked terminal turns Enter into LF; a CR LF pair is one Enter.
        if (!after_carriage_return_) {
          Push(kEnter);
        }
      } else {
        Push(byte);
      }
      return true;
    case State::kEscape:
      if (byte == '[' || byte == 'O') {
        StartSequence(byte);
        return true;
      }
      if (byte == kEscape) {
        state_ = State::kEscapeEscape;
        return true;
      }
      if (byte == kCarriageReturn || IsPrintable(byte)) {
        PushExtended(byte == kCarriageReturn ? kAltEnterScanCode : AltScanCode(static_cast<char>(byte)));
        state_ = State::kPlain;
        return true;
      }
      // Escape typed before a key that Alt cannot go with.
      Settle();
      return false;
    case State::kEscapeEscape:
      if (byte == '[' || byte == 'O') {
        // Alt and a cursor or function key: the key itself.
        StartSequence(byte);
        return true;
      }
      // The first ESC was Escape; the second may still begin Alt and a key.
      Push(kEscape);
      state_ = State::kEscape;
      return false;
    case State::kCsi:
      if (byte == '[' && !sequence_started_) {
        state_ = State::kLinuxFunction;
        return true;
      }
      sequence_started_ = true;
      if (IsParameterByte(byte)) {
        if (byte == ';') {
          in_first_parameter_ = false;
        } else if (in_first_parameter_ && byte >= '0' && byte <= '9' && first_parameter_ < 1000) {
          first_parameter_ = first_parameter_ * 10 + (byte - '0');
        }
        return true;
      }
      if (IsIntermediateByte(byte)) {
        return true;
      }
      if (IsFinalByte(byte)) {
        PushExtended(byte == '~' ? TildeScanCode(first_parameter_) : LetterScanCode(byte));
        state_ = State::kPlain;
        return true;
      }
      Settle();
      return false;
    case State::kLinuxFunction:
    case State::kSs3:
      if (IsFinalByte(byte)) {
        PushExtended(state_ == State::kSs3 ? LetterScanCode(byte) : LinuxFunctionScanCode(byte));
        state_ = State::kPlain;
        return true;
      }
      Settle();
      return false;
  }
  return true;
}

void KeyDecoder::StartSequence(std::uint8_t introducer) {
  state_ = introducer == '[' ? State::kCsi : State::kSs3;
  first_parameter_ = 0;
  in_first_parameter_ = true;
  sequence_started_ = false;
}

void KeyDecoder::Expire(Clock::time_point now) {
  if (Holding() && now - last_byte_ >= window_) {
    Settle();
  }
}

void KeyDecoder::EndOfInput() {
  if (Holding()) {
    Settle();
  }
}

void KeyDecoder::Settle() {
  if (state_ == State::kEscapeEscape) {
    Push(kEscape);
    Push(kEscape);
  } else if (state_ == State::kEscape) {
    Push(kEscape);
  } else {
    PushExtended(kUnknownScanCode);
  }
  state_ = State::kPlain;
}

void KeyDecoder::Reset() {
  state_ = State::kPlain;
  after_carriage_return_ = false;
  head_ = 0;
  count_ = 0;
}

std::optional<KeyDecoder::Clock::time_point> KeyDecoder::Deadline() const {
  if (!Holding()) {
    return std::nullopt;
  }
  return last_byte_ + window_;
}

std::uint8_t KeyDecoder::PopCode() {
  const std::uint8_t code = codes_[head_];
  head_ = (head_ + 1) % codes_.size();
  --count_;
  return code;
}

void KeyDecoder::Push(std::uint8_t code) {
  codes_[(head_ + count_) % codes_.size()] = code;
  ++count_;
}

void KeyDecoder::PushExtended(std::uint8_t scan_code) {
  Push(0);
  Push(scan_code);
}

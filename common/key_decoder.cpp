#include "common/key_decoder.hpp"

#include <algorithm>
#include <cassert>
#include <optional>

namespace {

constexpr std::uint8_t kEscape = 0x1b;
constexpr std::uint8_t kCarriageReturn = '\r';
constexpr std::uint8_t kLineFeed = '\n';
constexpr std::uint8_t kBackspace = '\b';
constexpr std::uint8_t kTab = '\t';
constexpr std::uint8_t kDelete = 0x7f;
constexpr std::uint8_t kEnter = 13;

constexpr bool IsFinalByte(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7e; }
constexpr bool IsParameterByte(std::uint8_t byte) { return byte >= 0x30 && byte <= 0x3f; }
constexpr bool IsIntermediateByte(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x2f; }
constexpr bool IsPrintable(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x7e; }

// rxvt ends a key's number with $ for Shift, ^ for Ctrl and @ for both,
// where others write ~; $ would otherwise be an intermediate byte.
constexpr bool EndsNumberedKey(std::uint8_t byte) { return byte == '~' || byte == '$' || byte == '^' || byte == '@'; }

// What a sequence says of Shift and Ctrl by the key it names: rxvt's Shift
// and Ctrl cursor keys, its Shift function keys.
struct ImpliedModifier {
  bool shift = false;
  bool ctrl = false;
};

// The modifier a sequence carries: xterm's second parameter (1, plus 1 for
// Shift, 2 for Alt, 4 for Ctrl, 8 for Meta, taken as Alt), rxvt's final $
// (Shift), ^ (Ctrl) or @ (both), the key itself, or one more ESC in front
// (Alt).
Modifier SequenceModifier(int parameter, std::uint8_t final_byte, ImpliedModifier implied, bool alt_prefix) {
  const int bits = parameter > 1 ? parameter - 1 : 0;
  const bool shift = (bits & 1) != 0 || final_byte == '$' || final_byte == '@' || implied.shift;
  const bool ctrl = (bits & 4) != 0 || final_byte == '^' || final_byte == '@' || implied.ctrl;
  const bool alt = (bits & (2 | 8)) != 0 || alt_prefix;
  return OneModifier(shift, ctrl, alt);
}

KeyCodes ExtendedKeyWith(std::uint8_t scan_code, Modifier modifier) {
  return ExtendedKey(ScanCodeWith(scan_code, modifier));
}

// Letters shared by ESC [ and ESC O: cursor keys, Home, End, F1-F4, and
// Shift+Tab.
KeyCodes LetterKey(std::uint8_t letter, Modifier modifier) {
  switch (letter) {
    case 'A': return ExtendedKeyWith(kUpScanCode, modifier);
    case 'B': return ExtendedKeyWith(kDownScanCode, modifier);
    case 'C': return ExtendedKeyWith(kRightScanCode, modifier);
    case 'D': return ExtendedKeyWith(kLeftScanCode, modifier);
    case 'H': return ExtendedKeyWith(kHomeScanCode, modifier);
    case 'F': return ExtendedKeyWith(kEndScanCode, modifier);
    case 'P':
    case 'Q':
    case 'R':
    case 'S': return ExtendedKeyWith(static_cast<std::uint8_t>(kF1ScanCode + letter - 'P'), modifier);
    case 'Z': return EditingKeyCodes(EditingKey::kTab, modifier == Modifier::kNone ? Modifier::kShift : modifier);
    default: return ExtendedKey(kUnknownScanCode);
  }
}

// rxvt's Shift cursor keys are ESC [ and its Ctrl ones ESC O, each with
// the letter in lower case (ESC [ a Shift+Up, ESC O d Ctrl+Left).
constexpr bool IsRxvtModifiedCursorKey(std::uint8_t letter) { return letter >= 'a' && letter <= 'd'; }

struct NumberedKey {
  std::uint8_t scan_code;
  ImpliedModifier implied;
};

// rxvt and the Linux console send Shift+F3 to Shift+F10 as F13 to F20:
// ESC [ 25 ~ to ESC [ 34 ~. Their Shift+F1 and Shift+F2 would be F11 and F12
// (23, 24); those are F11 and F12 for every other terminal, and win.
std::optional<std::uint8_t> ShiftedFunctionScanCode(int number) {
  switch (number) {
    case 25:
    case 26: return static_cast<std::uint8_t>(kF1ScanCode + 2 + number - 25);  // F3, F4
    case 28:
    case 29: return static_cast<std::uint8_t>(kF1ScanCode + 4 + number - 28);  // F5, F6
    case 31:
    case 32:
    case 33:
    case 34: return static_cast<std::uint8_t>(kF1ScanCode + 6 + number - 31);  // F7-F10
    default: return std::nullopt;
  }
}

// ESC [ n ~ keys, and rxvt's ESC [ n $, ^ and @, by n.
std::uint8_t NumberedScanCode(int number) {
  switch (number) {
    case 1:
    case 7: return kHomeScanCode;
    case 2: return kInsertScanCode;
    case 3: return kDeleteScanCode;
    case 4:
    case 8: return kEndScanCode;
    case 5: return kPageUpScanCode;
    case 6: return kPageDownScanCode;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return static_cast<std::uint8_t>(kF1ScanCode + number - 11);  // F1-F5
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return static_cast<std::uint8_t>(kF1ScanCode + 5 + number - 17);  // F6-F10
    case 23: return kF11ScanCode;
    case 24: return kF12ScanCode;
    default: return kUnknownScanCode;
  }
}

NumberedKey NumberedKeyOf(int number) {
  if (const auto shifted = ShiftedFunctionScanCode(number)) {
    return {*shifted, {.shift = true}};
  }
  return {NumberedScanCode(number), {}};
}

// The Linux console's ESC [ [ A ... ESC [ [ E.
std::uint8_t LinuxFunctionScanCode(std::uint8_t letter) {
  if (letter >= 'A' && letter <= 'E') {
    return static_cast<std::uint8_t>(kF1ScanCode + letter - 'A');
  }
  return kUnknownScanCode;
}

// Alt and a control byte that names a key of its own; none for the others.
std::optional<KeyCodes> AltControlKey(std::uint8_t byte) {
  switch (byte) {
    // Enter as a terminal in its normal mode turns it, typed ahead: LF.
    case kCarriageReturn:
    case kLineFeed: return EditingKeyCodes(EditingKey::kEnter, Modifier::kAlt);
    case kDelete:
    case kBackspace: return EditingKeyCodes(EditingKey::kBackspace, Modifier::kAlt);
    case kTab: return EditingKeyCodes(EditingKey::kTab, Modifier::kAlt);
    default: return std::nullopt;
  }
}

}  // namespace

void KeyDecoder::Feed(std::uint8_t byte, Clock::time_point now) {
  assert(codes_.Capacity() - codes_.Size() >= kMostCodesPerByte);
  if (form_ == InputForm::kCodes) {
    codes_.Push(byte);
    return;
  }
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
      } else if (byte == 0) {
        Push(kCtrlTwoCodes);
      } else if (byte >= 0x80) {
        StartCharacter(byte, false);
      } else {
        Push(byte);
      }
      return true;
    case State::kEscape: return TakeAfterEscape(byte);
    case State::kEscapeEscape:
      if (byte == '[' || byte == 'O') {
        // Alt and a cursor or function key.
        StartSequence(byte);
        alt_prefix_ = true;
        return true;
      }
      // The first ESC was Escape; the second may still begin Alt and a key.
      Push(kEscape);
      state_ = State::kEscape;
      return false;
    case State::kCsi:
    case State::kLinuxFunction:
    case State::kSs3: return TakeInSequence(byte);
    case State::kCharacter:
    case State::kAltCharacter: return TakeInCharacter(byte);
  }
  return true;
}

bool KeyDecoder::TakeAfterEscape(std::uint8_t byte) {
  if (byte == '[' || byte == 'O') {
    StartSequence(byte);
    return true;
  }
  if (byte == kEscape) {
    state_ = State::kEscapeEscape;
    return true;
  }
  if (IsPrintable(byte)) {
    PushExtended(AltScanCode(static_cast<char>(byte)));
    state_ = State::kPlain;
    return true;
  }
  if (const auto codes = AltControlKey(byte)) {
    Push(*codes);
    state_ = State::kPlain;
    return true;
  }
  if (byte >= 0x80 && charset_.LengthOf(byte) > 0) {
    StartCharacter(byte, true);
    return true;
  }
  // Escape typed before a key that Alt cannot go with.
  Settle();
  return false;
}

bool KeyDecoder::TakeInSequence(std::uint8_t byte) {
  if (state_ == State::kCsi) {
    if (byte == '[' && !sequence_started_) {
      state_ = State::kLinuxFunction;
      return true;
    }
    if (EndsNumberedKey(byte)) {
      const NumberedKey key = NumberedKeyOf(parameters_[0]);
      Push(ExtendedKeyWith(key.scan_code, SequenceModifier(parameters_[1], byte, key.implied, alt_prefix_)));
      state_ = State::kPlain;
      return true;
    }
    if (IsParameterByte(byte)) {
      sequence_started_ = true;
      if (byte == ';') {
        parameter_ = std::min(parameter_ + 1, parameters_.size());
      } else if (parameter_ < parameters_.size() && byte >= '0' && byte <= '9' && parameters_[parameter_] < 1000) {
        parameters_[parameter_] = parameters_[parameter_] * 10 + (byte - '0');
      }
      return true;
    }
    if (IsIntermediateByte(byte)) {
      sequence_started_ = true;
      return true;
    }
  }
  if (!IsFinalByte(byte)) {
    Settle();
    return false;
  }
  if (state_ == State::kLinuxFunction) {
    Push(ExtendedKeyWith(LinuxFunctionScanCode(byte), SequenceModifier(parameters_[1], byte, {}, alt_prefix_)));
  } else if (IsRxvtModifiedCursorKey(byte)) {
    const ImpliedModifier implied{.shift = state_ == State::kCsi, .ctrl = state_ == State::kSs3};
    Push(LetterKey(static_cast<std::uint8_t>(byte - 'a' + 'A'),
                   SequenceModifier(parameters_[1], byte, implied, alt_prefix_)));
  } else {
    Push(LetterKey(byte, SequenceModifier(parameters_[1], byte, {}, alt_prefix_)));
  }
  state_ = State::kPlain;
  return true;
}

void KeyDecoder::StartSequence(std::uint8_t introducer) {
  state_ = introducer == '[' ? State::kCsi : State::kSs3;
  parameters_ = {};
  parameter_ = 0;
  sequence_started_ = false;
  alt_prefix_ = false;
}

void KeyDecoder::StartCharacter(std::uint8_t first, bool alt) {
  character_length_ = charset_.LengthOf(first);
  if (character_length_ == 0) {
    Push(KeyCharset::kNoCode);
    return;
  }
  character_[0] = first;
  character_size_ = 1;
  state_ = alt ? State::kAltCharacter : State::kCharacter;
  if (character_length_ == 1) {
    PushCharacter();
  }
}

bool KeyDecoder::TakeInCharacter(std::uint8_t byte) {
  if (!KeyCharset::Continues(byte)) {
    Settle();
    return false;
  }
  character_[character_size_++] = byte;
  if (character_size_ == character_length_) {
    PushCharacter();
  }
  return true;
}

// Alt has a scan code for no character above 127.
void KeyDecoder::PushCharacter() {
  if (state_ == State::kAltCharacter) {
    PushExtended(kUnknownScanCode);
  } else {
    Push(charset_.CodeOf(std::span(character_.data(), character_size_)));
  }
  state_ = State::kPlain;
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
  switch (state_) {
    case State::kEscapeEscape: Push(kEscape); [[fallthrough]];
    case State::kEscape: Push(kEscape); break;
    case State::kCharacter: Push(KeyCharset::kNoCode); break;
    case State::kCsi:
    case State::kSs3:
      // ESC [ or ESC O with nothing of a sequence after it: Alt and that key.
      PushExtended(sequence_started_ || alt_prefix_ ? kUnknownScanCode
                                                    : AltScanCode(state_ == State::kCsi ? '[' : 'O'));
      break;
    default: PushExtended(kUnknownScanCode); break;
  }
  state_ = State::kPlain;
}

void KeyDecoder::Reset() {
  state_ = State::kPlain;
  after_carriage_return_ = false;
  codes_.Clear();
}

std::optional<KeyDecoder::Clock::time_point> KeyDecoder::Deadline() const {
  if (!Holding()) {
    return std::nullopt;
  }
  return last_byte_ + window_;
}

void KeyDecoder::Push(std::uint8_t code) { codes_.Push(code); }

void KeyDecoder::Push(KeyCodes codes) {
  for (std::size_t i = 0; i < codes.count; ++i) {
    Push(codes.codes[i]);
  }
}

void KeyDecoder::PushExtended(std::uint8_t scan_code) { Push(ExtendedKey(scan_code)); }

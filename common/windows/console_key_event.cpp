#include "common/windows/console_key_event.hpp"

#include <algorithm>
#include <optional>

namespace {

// The Windows console's own figures: virtual keys and control key flags.
constexpr std::uint16_t kVirtualBackspace = 0x08;
constexpr std::uint16_t kVirtualTab = 0x09;
constexpr std::uint16_t kVirtualEnter = 0x0D;
constexpr std::uint16_t kVirtualShift = 0x10;
constexpr std::uint16_t kVirtualControl = 0x11;
constexpr std::uint16_t kVirtualAlt = 0x12;
constexpr std::uint16_t kVirtualCapsLock = 0x14;
constexpr std::uint16_t kVirtualEscape = 0x1B;
constexpr std::uint16_t kVirtualSpace = 0x20;
constexpr std::uint16_t kVirtualLeftWindows = 0x5B;
constexpr std::uint16_t kVirtualRightWindows = 0x5C;
constexpr std::uint16_t kVirtualF11 = 0x7A;
constexpr std::uint16_t kVirtualF12 = 0x7B;
constexpr std::uint16_t kVirtualNumLock = 0x90;
constexpr std::uint16_t kVirtualScrollLock = 0x91;
constexpr std::uint16_t kVirtualLeftShift = 0xA0;
constexpr std::uint16_t kVirtualLeftAlt = 0xA4;
constexpr std::uint16_t kVirtualRightAlt = 0xA5;
// The punctuation keys, whose characters depend on the layout.
constexpr std::uint16_t kVirtualFirstPunctuation = 0xBA;
constexpr std::uint16_t kVirtualLastPunctuation = 0xC0;
constexpr std::uint16_t kVirtualSecondFirstPunctuation = 0xDB;
constexpr std::uint16_t kVirtualSecondLastPunctuation = 0xDF;
constexpr std::uint16_t kVirtualAngleBracket = 0xE2;

constexpr std::uint32_t kRightAltPressed = 0x0001;
constexpr std::uint32_t kLeftAltPressed = 0x0002;
constexpr std::uint32_t kRightControlPressed = 0x0004;
constexpr std::uint32_t kLeftControlPressed = 0x0008;
constexpr std::uint32_t kShiftPressed = 0x0010;
constexpr std::uint32_t kEnhancedKey = 0x0100;

bool IsModifier(std::uint16_t key) {
  return key == kVirtualShift || key == kVirtualControl || key == kVirtualAlt || key == kVirtualCapsLock ||
         key == kVirtualNumLock || key == kVirtualScrollLock || key == kVirtualLeftWindows ||
         key == kVirtualRightWindows || (key >= kVirtualLeftShift && key <= kVirtualRightAlt);
}

bool IsAlt(std::uint16_t key) { return key == kVirtualAlt || key == kVirtualLeftAlt || key == kVirtualRightAlt; }

bool IsLetterOrDigit(std::uint16_t key) { return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'); }

// The keys that type characters, by the layout.
bool TypesCharacters(std::uint16_t key) {
  return IsLetterOrDigit(key) || key == kVirtualSpace ||
         (key >= kVirtualFirstPunctuation && key <= kVirtualLastPunctuation) ||
         (key >= kVirtualSecondFirstPunctuation && key <= kVirtualSecondLastPunctuation) || key == kVirtualAngleBracket;
}

// The keypad's digit keys, by their scan codes whatever Num Lock says; the
// grey cursor keys share those codes, marked as enhanced.
bool IsKeypadDigit(const ConsoleKeyEvent& event) {
  constexpr std::uint16_t kKeypadSeven = 0x47;
  constexpr std::uint16_t kKeypadZero = 0x52;
  constexpr std::uint16_t kKeypadMinus = 0x4A;
  constexpr std::uint16_t kKeypadPlus = 0x4E;
  return (event.control_keys & kEnhancedKey) == 0 && event.scan_code >= kKeypadSeven &&
         event.scan_code <= kKeypadZero && event.scan_code != kKeypadMinus && event.scan_code != kKeypadPlus;
}

std::optional<EditingKey> EditingKeyOf(std::uint16_t key) {
  switch (key) {
    case kVirtualEscape: return EditingKey::kEscape;
    case kVirtualBackspace: return EditingKey::kBackspace;
    case kVirtualTab: return EditingKey::kTab;
    case kVirtualEnter: return EditingKey::kEnter;
    default: return std::nullopt;
  }
}

// AltGr is Ctrl and right Alt, and types letters: not Alt.
Modifier ModifierOf(std::uint32_t control_keys) {
  return OneModifier((control_keys & kShiftPressed) != 0,
                     (control_keys & (kLeftControlPressed | kRightControlPressed)) != 0,
                     (control_keys & (kLeftAltPressed | kRightAltPressed)) != 0);
}

KeyCodes CodesOfPress(const ConsoleKeyEvent& event) {
  if (!event.key_down) {
    // Alt released after keypad digits brings the character they made.
    return IsAlt(event.virtual_key) && event.character != 0 ? PlainKey(event.character) : KeyCodes{};
  }
  if (IsModifier(event.virtual_key)) {
    return {};
  }
  const Modifier modifier = ModifierOf(event.control_keys);
  // Escape, Enter and the rest by their keys: a console need not give them a
  // character, or gives one a PC keyboard does not.
  if (const auto key = EditingKeyOf(event.virtual_key)) {
    return EditingKeyCodes(*key, modifier);
  }
  if (modifier == Modifier::kAlt) {
    if (IsKeypadDigit(event)) {
      return {};
    }
    if (IsLetterOrDigit(event.virtual_key)) {
      return ExtendedKey(AltScanCode(static_cast<char>(event.virtual_key)));
    }
    // Punctuation by the character the layout gives it.
    if (TypesCharacters(event.virtual_key) && event.character != 0) {
      return ExtendedKey(AltScanCode(static_cast<char>(event.character)));
    }
    if (event.character != 0 || TypesCharacters(event.virtual_key)) {
      return ExtendedKey(kUnknownScanCode);
    }
  }
  if (modifier == Modifier::kCtrl && event.virtual_key == '2' && event.character == 0) {
    return kCtrlTwoCodes;
  }
  if (event.character != 0) {
    return PlainKey(event.character);
  }
  if (TypesCharacters(event.virtual_key)) {
    return {};
  }
  if (event.virtual_key == kVirtualF11) {
    return ExtendedKey(ScanCodeWith(kF11ScanCode, modifier));
  }
  if (event.virtual_key == kVirtualF12) {
    return ExtendedKey(ScanCodeWith(kF12ScanCode, modifier));
  }
  const bool known = event.scan_code != 0 && event.scan_code <= 0xFF;
  return ExtendedKey(known ? ScanCodeWith(static_cast<std::uint8_t>(event.scan_code), modifier) : kUnknownScanCode);
}

}  // namespace

ConsoleKeyCodes CodesOf(const ConsoleKeyEvent& event) {
  return {CodesOfPress(event), std::max<int>(event.repeat_count, 1)};
}

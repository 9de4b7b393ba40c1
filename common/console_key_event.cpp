/*
 * Turns one Windows console key event into PC key codes by a chain of tests in which the first
 * match wins. Releases and lone modifiers drop out first, then Alt combinations are settled, then
 * keys known by virtual key or character, and the scan code serves whatever is left. No state is
 * kept between events.
 */
#include "common/console_key_event.hpp"

#include "common/scan_codes.hpp"

namespace {

// The Windows console's own figures: virtual keys and control key flags.
constexpr std::uint16_t kVirtualEnter = 0x0D;
constexpr std::uint16_t kVirtualShift = 0x10;
constexpr std::uint16_t kVirtualControl = 0x11;
constexpr std::uint16_t kVirtualAlt = 0x12;
constexpr std::uint16_t kVirtualCapsLock = 0x14;
constexpr std::uint16_t kVirtualEscape = 0x1B;
constexpr std::uint16_t kVirtualLeftWindows = 0x5B;
constexpr std::uint16_t kVirtualRightWindows = 0x5C;
constexpr std::uint16_t kVirtualF11 = 0x7A;
constexpr std::uint16_t kVirtualF12 = 0x7B;
constexpr std::uint16_t kVirtualNumLock = 0x90;
constexpr std::uint16_t kVirtualScrollLock = 0x91;
constexpr std::uint16_t kVirtualLeftShift = 0xA0;
constexpr std::uint16_t kVirtualRightAlt = 0xA5;

constexpr std::uint32_t kRightAltPressed = 0x0001;
constexpr std::uint32_t kLeftAltPressed = 0x0002;
constexpr std::uint32_t kRightControlPressed = 0x0004;
constexpr std::uint32_t kLeftControlPressed = 0x0008;

// The range from 0xA0 to 0xA5 takes in the separate left and right Shift, Ctrl and Alt keys.
bool IsModifier(std::uint16_t key) {
  return key == kVirtualShift || key == kVirtualControl || key == kVirtualAlt || key == kVirtualCapsLock ||
         key == kVirtualNumLock || key == kVirtualScrollLock || key == kVirtualLeftWindows ||
         key == kVirtualRightWindows || (key >= kVirtualLeftShift && key <= kVirtualRightAlt);
}

KeyCodes Plain(std::uint8_t code) { return {{code, 0}, 1}; }
KeyCodes Extended(std::uint8_t scan_code) { return {{0, scan_code}, 2}; }

}  // namespace

KeyCodes CodesOf(const ConsoleKeyEvent& event) {
  if (!event.key_down || IsModifier(event.virtual_key)) {
    return {};
  }
  // Alt without Ctrl: AltGr is Ctrl and right Alt, and types letters.
  const bool alt = (event.control_keys & (kLeftAltPressed | kRightAltPressed)) != 0 &&
                   (event.control_keys & (kLeftControlPressed | kRightControlPressed)) == 0;
  // Virtual keys of letters and digits equal their upper-case ASCII characters, so Alt+a arrives
  // as 0x41 and can be passed on as 'A'.
  const bool letter_or_digit =
      (event.virtual_key >= 'A' && event.virtual_key <= 'Z') || (event.virtual_key >= '0' && event.virtual_key <= '9');
  if (alt && event.virtual_key == kVirtualEnter) {
    return Extended(kAltEnterScanCode);
  }
  // Tested before the character, since an event that carries the letter as well would otherwise
  // lose its Alt.
  if (alt && letter_or_digit) {
    return Extended(AltScanCode(static_cast<char>(event.virtual_key)));
  }
  // Escape and Enter by their keys: a console need not give them a character,
  // or gives Enter with Ctrl as 10.
  if (event.virtual_key == kVirtualEscape) {
    return Plain(27);
  }
  if (event.virtual_key == kVirtualEnter) {
    return Plain(13);
  }
  if (event.character != 0) {
    return Plain(event.character);
  }
  // Caught here because the fallback below would send the event's own scan code instead.
  if (event.virtual_key == kVirtualF11) {
    return Extended(133);
  }
  if (event.virtual_key == kVirtualF12) {
    return Extended(134);
  }
  // A code is one byte: an unchecked 0x100 would be cut to 0.
  const bool known = event.scan_code != 0 && event.scan_code <= 0xFF;
  return Extended(known ? static_cast<std::uint8_t>(event.scan_code) : kUnknownScanCode);
}

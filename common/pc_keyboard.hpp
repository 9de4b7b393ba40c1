#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The codes a PC keyboard gives, one table for the terminal's decoder and the
// Windows console's key events alike: a key with a character gives that
// character's code; an extended key gives 0 and then its scan code.

// The codes of one press: none, one, or 0 and a scan code.
struct KeyCodes {
  std::array<std::uint8_t, 2> codes{};
  std::size_t count = 0;
};

constexpr KeyCodes PlainKey(std::uint8_t code) { return {{code, 0}, 1}; }
constexpr KeyCodes ExtendedKey(std::uint8_t scan_code) { return {{0, scan_code}, 2}; }

// The scan codes of the cursor and function keys.
inline constexpr std::uint8_t kF1ScanCode = 59;  // F2 to F10 follow: 60-68
inline constexpr std::uint8_t kHomeScanCode = 71;
inline constexpr std::uint8_t kUpScanCode = 72;
inline constexpr std::uint8_t kPageUpScanCode = 73;
inline constexpr std::uint8_t kLeftScanCode = 75;
inline constexpr std::uint8_t kRightScanCode = 77;
inline constexpr std::uint8_t kEndScanCode = 79;
inline constexpr std::uint8_t kDownScanCode = 80;
inline constexpr std::uint8_t kPageDownScanCode = 81;
inline constexpr std::uint8_t kInsertScanCode = 82;
inline constexpr std::uint8_t kDeleteScanCode = 83;
inline constexpr std::uint8_t kF11ScanCode = 133;
inline constexpr std::uint8_t kF12ScanCode = 134;

// The second code of an extended key this console does not know, and of Alt
// with a key that has no Alt code of its own.
inline constexpr std::uint8_t kUnknownScanCode = 0xFF;

// The keys whose codes change with Shift, Ctrl or Alt.
enum class EditingKey { kEscape, kBackspace, kTab, kEnter };
enum class Modifier { kNone, kShift, kCtrl, kAlt };

// The one modifier that counts, as on a PC: Alt before Ctrl before Shift;
// Ctrl and Alt together (AltGr on the console) count as Ctrl.
constexpr Modifier OneModifier(bool shift, bool ctrl, bool alt) {
  if (alt && !ctrl) {
    return Modifier::kAlt;
  }
  if (ctrl) {
    return Modifier::kCtrl;
  }
  return shift ? Modifier::kShift : Modifier::kNone;
}

// The second code of a cursor, editing or function key, by its plain scan
// code, with `modifier`: a key not in the table keeps its code.
constexpr std::uint8_t ScanCodeWith(std::uint8_t plain, Modifier modifier) {
  struct Row {
    std::uint8_t plain, shift, ctrl, alt;
  };
  // Alone, with Shift, Ctrl, Alt; Shift leaves the cursor and editing keys
  // as they are.
  constexpr std::array kRows{
      Row{kF1ScanCode, 84, 94, 104},         // F1
      Row{60, 85, 95, 105},                  // F2
      Row{61, 86, 96, 106},                  // F3
      Row{62, 87, 97, 107},                  // F4
      Row{63, 88, 98, 108},                  // F5
      Row{64, 89, 99, 109},                  // F6
      Row{65, 90, 100, 110},                 // F7
      Row{66, 91, 101, 111},                 // F8
      Row{67, 92, 102, 112},                 // F9
      Row{68, 93, 103, 113},                 // F10
      Row{kF11ScanCode, 135, 137, 139},      // F11
      Row{kF12ScanCode, 136, 138, 140},      // F12
      Row{kHomeScanCode, 71, 119, 151},      // Home
      Row{kUpScanCode, 72, 141, 152},        // Up
      Row{kPageUpScanCode, 73, 132, 153},    // Page Up
      Row{kLeftScanCode, 75, 115, 155},      // Left
      Row{kRightScanCode, 77, 116, 157},     // Right
      Row{kEndScanCode, 79, 117, 159},       // End
      Row{kDownScanCode, 80, 145, 160},      // Down
      Row{kPageDownScanCode, 81, 118, 161},  // Page Down
      Row{kInsertScanCode, 82, 146, 162},    // Insert
      Row{kDeleteScanCode, 83, 147, 163},    // Delete
  };
  for (const Row& row : kRows) {
    if (row.plain == plain) {
      switch (modifier) {
        case Modifier::kNone: return row.plain;
        case Modifier::kShift: return row.shift;
        case Modifier::kCtrl: return row.ctrl;
        case Modifier::kAlt: return row.alt;
      }
    }
  }
  return plain;
}

// Ctrl+2 (and Ctrl+@): NUL on a PC, given as an extended key.
inline constexpr KeyCodes kCtrlTwoCodes = ExtendedKey(3);

constexpr KeyCodes EditingKeyCodes(EditingKey key, Modifier modifier) {
  // By key; alone, with Shift, with Ctrl, with Alt.
  constexpr std::array<std::array<KeyCodes, 4>, 4> kCodes{{
      {PlainKey(27), PlainKey(27), PlainKey(27), ExtendedKey(1)},          // Escape
      {PlainKey(8), PlainKey(8), PlainKey(127), ExtendedKey(14)},          // Backspace
      {PlainKey(9), ExtendedKey(15), ExtendedKey(148), ExtendedKey(165)},  // Tab
      {PlainKey(13), PlainKey(13), PlainKey(10), ExtendedKey(28)},         // Enter
  }};
  return kCodes[static_cast<std::size_t>(key)][static_cast<std::size_t>(modifier)];
}

// The scan code of Alt and `key`, a letter (either case), a digit or the
// punctuation of a US keyboard's keys, by the keyboard's rows;
// kUnknownScanCode for any other key.
constexpr std::uint8_t AltScanCode(char key) {
  constexpr std::array<std::string_view, 4> kRows{"qwertyuiop[", "asdfghjkl;'`", "\\zxcvbnm,./", "123456789"};
  constexpr std::array<std::uint8_t, 4> kRowStarts{16, 30, 43, 120};
  switch (key) {
    case '0': return 129;
    case '-': return 130;
    case '=': return 131;
    // A PC gives Alt+] as 0, 27: that second code would stop the run as
    // Escape, and an extended key must never act.
    case ']': return kUnknownScanCode;
    default: break;
  }
  const char lower = key >= 'A' && key <= 'Z' ? static_cast<char>(key - 'A' + 'a') : key;
  for (std::size_t row = 0; row < kRowStarts.size(); ++row) {
    if (const auto column = kRows[row].find(lower); column != std::string_view::npos) {
      return static_cast<std::uint8_t>(kRowStarts[row] + column);
    }
  }
  return kUnknownScanCode;
}

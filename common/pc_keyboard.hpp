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

// The scan code of Alt and `key`, a letter (either case) or a digit, by the
// keyboard's rows; kUnknownScanCode for any other key.
constexpr std::uint8_t AltScanCode(char key) {
  constexpr std::array<std::string_view, 4> kRows{"qwertyuiop", "asdfghjkl", "zxcvbnm", "123456789"};
  constexpr std::array<std::uint8_t, 4> kRowStarts{16, 30, 44, 120};
  if (key == '0') {
    return 129;
  }
  const char lower = key >= 'A' && key <= 'Z' ? static_cast<char>(key - 'A' + 'a') : key;
  for (std::size_t row = 0; row < kRowStarts.size(); ++row) {
    if (const auto column = kRows[row].find(lower); column != std::string_view::npos) {
      return static_cast<std::uint8_t>(kRowStarts[row] + column);
    }
  }
  return kUnknownScanCode;
}

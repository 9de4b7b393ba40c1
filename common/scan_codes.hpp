#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The second code of an extended key this console does not know.
inline constexpr std::uint8_t kUnknownScanCode = 0xFF;

// Alt and Enter, as the PC keyboard reports it.
inline constexpr std::uint8_t kAltEnterScanCode = 28;

// The PC scan code of Alt and `key`, a letter (either case) or a digit, by the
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

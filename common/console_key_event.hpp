#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// A key event of the Windows console, the fields that make a PC key code.
struct ConsoleKeyEvent {
  bool key_down = false;
  std::uint16_t virtual_key = 0;
  std::uint16_t scan_code = 0;
  std::uint8_t character = 0;  // in the input code page, 0 for none
  std::uint32_t control_keys = 0;
};

// The codes of one press: none, one, or 0 and a scan code.
struct KeyCodes {
  std::array<std::uint8_t, 2> codes{};
  std::size_t count = 0;
};

// The codes a PC keyboard gives for the event: a key with a character gives
// that character (Enter 13, Escape 27); a key without one 0 and its scan code
// (F11 133, F12 134); Alt with a letter, a digit or Enter 0 and the scan code
// of that Alt key; a key release or a modifier alone nothing.
KeyCodes CodesOf(const ConsoleKeyEvent& event);

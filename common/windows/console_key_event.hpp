#pragma once

#include <cstdint>

#include "common/pc_keyboard.hpp"

// A key event of the Windows console, the fields that make a PC key code.
struct ConsoleKeyEvent {
  bool key_down = false;
  std::uint16_t virtual_key = 0;
  std::uint16_t scan_code = 0;
  std::uint8_t character = 0;  // in the input code page, 0 for none
  std::uint32_t control_keys = 0;
  std::uint16_t repeat_count = 1;  // a key held down comes as one event
};

// The codes of an event: `press` for each of its `presses`.
struct ConsoleKeyCodes {
  KeyCodes press;
  int presses = 0;
};

// The codes a PC keyboard gives for the event, by the table of
// common/pc_keyboard.hpp: a key with a character gives that character; a key
// without one 0 and its scan code (F11 133, F12 134), changed by Shift, Ctrl
// or Alt as on a PC (Ctrl+Left 0, 115; Alt+F1 0, 104); Escape, Backspace, Tab
// and Enter by Shift, Ctrl and Alt (Shift+Tab 0, 15; Ctrl+Enter 10); Ctrl+2
// 0, 3; Alt with a letter, a digit or punctuation 0 and the scan code of that
// Alt key, with another character 0 and the unknown scan code. A key that types characters but
// gave none (a dead key, whose letter comes with the next key), a key
// release or a modifier alone gives nothing, and so do the keypad digits
// typed with Alt held: the character they make comes with Alt's release.
// A repeat count of n is n presses.
ConsoleKeyCodes CodesOf(const ConsoleKeyEvent& event);

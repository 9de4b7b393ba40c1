#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "common/windows/console_key_event.hpp"

// The codes a PC keyboard gives for the keys with Shift, Ctrl and Alt: each
// row as a terminal sends it (xterm's sequences) and as the Windows console
// gives it (a key event on a US layout), for the terminal's decoder, the
// console's key events and the program alike.
namespace pc_keys {

// The Windows console's control key flags.
inline constexpr std::uint32_t kLeftAlt = 0x0002;
// The flags are separate bits, so a row joins them with |. The rows use the left Ctrl and left
// Alt; the console has other bits for the right-hand keys.
inline constexpr std::uint32_t kLeftCtrl = 0x0008;
inline constexpr std::uint32_t kShift = 0x0010;
// Set for the cursor and editing keys that stand apart from the numeric keypad, which share their
// scan codes with the keypad. CtrlLeft therefore carries 0x0008 | 0x0100 = 0x0108.
inline constexpr std::uint32_t kEnhanced = 0x0100;

struct PcKeyCase {
  // Used as the test's name suffix, so it must be unique in the table and hold only letters and
  // digits. The pointer is not owned; string literals outlive every test.
  const char* name;
  // A std::string and not a C string, because the bytes for Ctrl2 are a single NUL, which a plain
  // literal would turn into an empty string. In the xterm sequences the number before the final
  // character is 1 plus the modifiers, with Shift 1, Alt 2 and Ctrl 4: "1;5D" is Ctrl+Left. A hex
  // escape takes in every hex digit after it, so Escape followed by a digit or a letter from a to
  // f needs the literal split in two.
  std::string terminal;
  // After the leading true come the virtual key, the scan code, the character and the flags. The
  // character is 0 where the key gives none, as for the function keys.
  ConsoleKeyEvent console;
  // The 0 marks an extended key and the second code tells which. For F1 to F10 it is the scan code
  // plus 25 with Shift, 35 with Ctrl and 45 with Alt: F1 is 0x3B = 59, so 84, 94 and 104. F11 and
  // F12 lie outside those runs. The cursor and editing keys with Alt add 80 (Left, 75, gives 155);
  // with Ctrl they follow no single offset.
  std::vector<std::uint8_t> codes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PcKeyCase. Without it a failing case would be shown as the raw bytes of the struct.
inline void PrintTo(const PcKeyCase& c, std::ostream* out) { *out << c.name; }

inline const std::vector<PcKeyCase> kPcKeys{
    // F1-F12 with Shift, Ctrl and Alt.
    PcKeyCase{"ShiftF1", "\x1b[1;2P", {true, 0x70, 0x3B, 0, kShift}, {0, 84}},
    PcKeyCase{"ShiftF2", "\x1b[1;2Q", {true, 0x71, 0x3C, 0, kShift}, {0, 85}},
    PcKeyCase{"ShiftF3", "\x1b[1;2R", {true, 0x72, 0x3D, 0, kShift}, {0, 86}},
    PcKeyCase{"ShiftF4", "\x1b[1;2S", {true, 0x73, 0x3E, 0, kShift}, {0, 87}},
    PcKeyCase{"ShiftF5", "\x1b[15;2~", {true, 0x74, 0x3F, 0, kShift}, {0, 88}},
    PcKeyCase{"ShiftF6", "\x1b[17;2~", {true, 0x75, 0x40, 0, kShift}, {0, 89}},
    PcKeyCase{"ShiftF7", "\x1b[18;2~", {true, 0x76, 0x41, 0, kShift}, {0, 90}},
    PcKeyCase{"ShiftF8", "\x1b[19;2~", {true, 0x77, 0x42, 0, kShift}, {0, 91}},
    PcKeyCase{"ShiftF9", "\x1b[20;2~", {true, 0x78, 0x43, 0, kShift}, {0, 92}},
    PcKeyCase{"ShiftF10", "\x1b[21;2~", {true, 0x79, 0x44, 0, kShift}, {0, 93}},
    PcKeyCase{"ShiftF11", "\x1b[23;2~", {true, 0x7A, 0x57, 0, kShift}, {0, 135}},
    PcKeyCase{"ShiftF12", "\x1b[24;2~", {true, 0x7B, 0x58, 0, kShift}, {0, 136}},
    PcKeyCase{"CtrlF1", "\x1b[1;5P", {true, 0x70, 0x3B, 0, kLeftCtrl}, {0, 94}},
    PcKeyCase{"CtrlF2", "\x1b[1;5Q", {true, 0x71, 0x3C, 0, kLeftCtrl}, {0, 95}},
    PcKeyCase{"CtrlF3", "\x1b[1;5R", {true, 0x72, 0x3D, 0, kLeftCtrl}, {0, 96}},
    PcKeyCase{"CtrlF4", "\x1b[1;5S", {true, 0x73, 0x3E, 0, kLeftCtrl}, {0, 97}},
    PcKeyCase{"CtrlF5", "\x1b[15;5~", {true, 0x74, 0x3F, 0, kLeftCtrl}, {0, 98}},
    PcKeyCase{"CtrlF6", "\x1b[17;5~", {true, 0x75, 0x40, 0, kLeftCtrl}, {0, 99}},
    PcKeyCase{"CtrlF7", "\x1b[18;5~", {true, 0x76, 0x41, 0, kLeftCtrl}, {0, 100}},
    PcKeyCase{"CtrlF8", "\x1b[19;5~", {true, 0x77, 0x42, 0, kLeftCtrl}, {0, 101}},
    PcKeyCase{"CtrlF9", "\x1b[20;5~", {true, 0x78, 0x43, 0, kLeftCtrl}, {0, 102}},
    PcKeyCase{"CtrlF10", "\x1b[21;5~", {true, 0x79, 0x44, 0, kLeftCtrl}, {0, 103}},
    PcKeyCase{"CtrlF11", "\x1b[23;5~", {true, 0x7A, 0x57, 0, kLeftCtrl}, {0, 137}},
    PcKeyCase{"CtrlF12", "\x1b[24;5~", {true, 0x7B, 0x58, 0, kLeftCtrl}, {0, 138}},
    PcKeyCase{"AltF1", "\x1b[1;3P", {true, 0x70, 0x3B, 0, kLeftAlt}, {0, 104}},
    PcKeyCase{"AltF2", "\x1b[1;3Q", {true, 0x71, 0x3C, 0, kLeftAlt}, {0, 105}},
    PcKeyCase{"AltF3", "\x1b[1;3R", {true, 0x72, 0x3D, 0, kLeftAlt}, {0, 106}},
    PcKeyCase{"AltF4", "\x1b[1;3S", {true, 0x73, 0x3E, 0, kLeftAlt}, {0, 107}},
    PcKeyCase{"AltF5", "\x1b[15;3~", {true, 0x74, 0x3F, 0, kLeftAlt}, {0, 108}},
    PcKeyCase{"AltF6", "\x1b[17;3~", {true, 0x75, 0x40, 0, kLeftAlt}, {0, 109}},
    PcKeyCase{"AltF7", "\x1b[18;3~", {true, 0x76, 0x41, 0, kLeftAlt}, {0, 110}},
    PcKeyCase{"AltF8", "\x1b[19;3~", {true, 0x77, 0x42, 0, kLeftAlt}, {0, 111}},
    PcKeyCase{"AltF9", "\x1b[20;3~", {true, 0x78, 0x43, 0, kLeftAlt}, {0, 112}},
    PcKeyCase{"AltF10", "\x1b[21;3~", {true, 0x79, 0x44, 0, kLeftAlt}, {0, 113}},
    PcKeyCase{"AltF11", "\x1b[23;3~", {true, 0x7A, 0x57, 0, kLeftAlt}, {0, 139}},
    PcKeyCase{"AltF12", "\x1b[24;3~", {true, 0x7B, 0x58, 0, kLeftAlt}, {0, 140}},
    // The cursor and editing keys with Ctrl and Alt; Shift leaves them as
    // they are.
    PcKeyCase{"CtrlLeft", "\x1b[1;5D", {true, 0x25, 0x4B, 0, kLeftCtrl | kEnhanced}, {0, 115}},
    PcKeyCase{"CtrlRight", "\x1b[1;5C", {true, 0x27, 0x4D, 0, kLeftCtrl | kEnhanced}, {0, 116}},
    PcKeyCase{"CtrlHome", "\x1b[1;5H", {true, 0x24, 0x47, 0, kLeftCtrl | kEnhanced}, {0, 119}},
    PcKeyCase{"CtrlEnd", "\x1b[1;5F", {true, 0x23, 0x4F, 0, kLeftCtrl | kEnhanced}, {0, 117}},
    PcKeyCase{"CtrlPageUp", "\x1b[5;5~", {true, 0x21, 0x49, 0, kLeftCtrl | kEnhanced}, {0, 132}},
    PcKeyCase{"CtrlPageDown", "\x1b[6;5~", {true, 0x22, 0x51, 0, kLeftCtrl | kEnhanced}, {0, 118}},
    PcKeyCase{"CtrlUp", "\x1b[1;5A", {true, 0x26, 0x48, 0, kLeftCtrl | kEnhanced}, {0, 141}},
    PcKeyCase{"CtrlDown", "\x1b[1;5B", {true, 0x28, 0x50, 0, kLeftCtrl | kEnhanced}, {0, 145}},
    PcKeyCase{"CtrlInsert", "\x1b[2;5~", {true, 0x2D, 0x52, 0, kLeftCtrl | kEnhanced}, {0, 146}},
    PcKeyCase{"CtrlDelete", "\x1b[3;5~", {true, 0x2E, 0x53, 0, kLeftCtrl | kEnhanced}, {0, 147}},
    PcKeyCase{"AltLeft", "\x1b[1;3D", {true, 0x25, 0x4B, 0, kLeftAlt | kEnhanced}, {0, 155}},
    PcKeyCase{"AltRight", "\x1b[1;3C", {true, 0x27, 0x4D, 0, kLeftAlt | kEnhanced}, {0, 157}},
    PcKeyCase{"AltHome", "\x1b[1;3H", {true, 0x24, 0x47, 0, kLeftAlt | kEnhanced}, {0, 151}},
    PcKeyCase{"AltEnd", "\x1b[1;3F", {true, 0x23, 0x4F, 0, kLeftAlt | kEnhanced}, {0, 159}},
    PcKeyCase{"AltPageUp", "\x1b[5;3~", {true, 0x21, 0x49, 0, kLeftAlt | kEnhanced}, {0, 153}},
    PcKeyCase{"AltPageDown", "\x1b[6;3~", {true, 0x22, 0x51, 0, kLeftAlt | kEnhanced}, {0, 161}},
    PcKeyCase{"AltUp", "\x1b[1;3A", {true, 0x26, 0x48, 0, kLeftAlt | kEnhanced}, {0, 152}},
    PcKeyCase{"AltDown", "\x1b[1;3B", {true, 0x28, 0x50, 0, kLeftAlt | kEnhanced}, {0, 160}},
    PcKeyCase{"AltInsert", "\x1b[2;3~", {true, 0x2D, 0x52, 0, kLeftAlt | kEnhanced}, {0, 162}},
    PcKeyCase{"AltDelete", "\x1b[3;3~", {true, 0x2E, 0x53, 0, kLeftAlt | kEnhanced}, {0, 163}},
    // Alt and punctuation, and Ctrl+2, which a terminal sends as NUL.
    PcKeyCase{"AltMinus", "\x1b-", {true, 0xBD, 0x0C, '-', kLeftAlt}, {0, 130}},
    PcKeyCase{"AltEquals", "\x1b=", {true, 0xBB, 0x0D, '=', kLeftAlt}, {0, 131}},
    PcKeyCase{"AltLeftBracket", "\x1b[", {true, 0xDB, 0x1A, '[', kLeftAlt}, {0, 26}},
    PcKeyCase{"AltSemicolon", "\x1b;", {true, 0xBA, 0x27, ';', kLeftAlt}, {0, 39}},
    PcKeyCase{"AltApostrophe", "\x1b\'", {true, 0xDE, 0x28, '\'', kLeftAlt}, {0, 40}},
    PcKeyCase{"AltGrave", "\x1b`", {true, 0xC0, 0x29, '`', kLeftAlt}, {0, 41}},
    PcKeyCase{"AltBackslash", "\x1b\\", {true, 0xDC, 0x2B, '\\', kLeftAlt}, {0, 43}},
    PcKeyCase{"AltComma", "\x1b,", {true, 0xBC, 0x33, ',', kLeftAlt}, {0, 51}},
    PcKeyCase{"AltPeriod", "\x1b.", {true, 0xBE, 0x34, '.', kLeftAlt}, {0, 52}},
    PcKeyCase{"AltSlash", "\x1b/", {true, 0xBF, 0x35, '/', kLeftAlt}, {0, 53}},
    PcKeyCase{"Ctrl2", std::string(1, '\0'), {true, '2', 0x03, 0, kLeftCtrl}, {0, 3}},
    // rxvt's own sequences for some of those keys, and Alt+Enter as a
    // terminal in its normal mode turns it, typed ahead: ESC LF.
    PcKeyCase{"RxvtShiftUp", "\x1b[a", {true, 0x26, 0x48, 0, kShift | kEnhanced}, {0, 72}},
    PcKeyCase{"RxvtCtrlUp", "\x1bOa", {true, 0x26, 0x48, 0, kLeftCtrl | kEnhanced}, {0, 141}},
    PcKeyCase{"RxvtCtrlLeft", "\x1bOd", {true, 0x25, 0x4B, 0, kLeftCtrl | kEnhanced}, {0, 115}},
    PcKeyCase{"RxvtShiftF5", "\x1b[28~", {true, 0x74, 0x3F, 0, kShift}, {0, 88}},
    PcKeyCase{"RxvtCtrlF5", "\x1b[15^", {true, 0x74, 0x3F, 0, kLeftCtrl}, {0, 98}},
    PcKeyCase{"RxvtShiftF11", "\x1b[23$", {true, 0x7A, 0x57, 0, kShift}, {0, 135}},
    PcKeyCase{"AltEnterAsLineFeed", "\x1b\n", {true, 0x0D, 0x1C, '\r', kLeftAlt}, {0, 28}},
    // Off the PC: there Alt+] is 0, 27, and that second code would stop the
    // run as Escape, where an extended key must never act.
    PcKeyCase{"AltRightBracket", "\x1b]", {true, 0xDD, 0x1B, ']', kLeftAlt}, {0, 0xFF}},
};

}  // namespace pc_keys

/*
 * Builds key events by hand, as the console would report them, and checks that CodesOf turns each
 * into the code bytes a PC program reads for that key. AllCodesOf flattens the result into one
 * list, so a test compares a single vector. Two suites run through it: one with the table below,
 * which covers modifiers, dead keys, keypad digits and repeats, and one with the table in
 * tests/pc_key_codes.hpp, whose rows tests/key_decoder_test.cpp also feeds through the terminal
 * decoder. No console is opened; each event is a plain value.
 */
#include "common/windows/console_key_event.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

#include "tests/pc_key_codes.hpp"

namespace {

using EventCodes = std::vector<std::uint8_t>;

// The Windows console's figures, as its key events carry them.
constexpr std::uint32_t kLeftAlt = 0x0002;
// Each figure is a bit of its own, so a case joins held keys with |: right Alt and left Ctrl
// together are 0x0001 | 0x0008 = 0x0009.
constexpr std::uint32_t kRightAlt = 0x0001;
constexpr std::uint32_t kLeftCtrl = 0x0008;
constexpr std::uint32_t kRightCtrl = 0x0004;
constexpr std::uint32_t kShift = 0x0010;
// Tells a grey key from the keypad key with the same scan code: with Alt held, 0x52 with this bit
// is Insert and gives 0, 162, and without it is a keypad digit and gives nothing yet.
constexpr std::uint32_t kEnhanced = 0x0100;

// The event's values stand in the order key down, virtual key, scan code, character, held keys and
// repeat count. A row that leaves out the count expects one press.
struct EventCase {
  const char* name;
  ConsoleKeyEvent event;
  // The whole list for the event, repeats included; empty where the event must give nothing.
  EventCodes codes;
};

// GoogleTest finds this by the argument's namespace, so it has to stay beside EventCase; without
// it a failure would print the case as raw bytes.
void PrintTo(const EventCase& c, std::ostream* out) { *out << c.name; }

class ConsoleKeyEvents : public testing::TestWithParam<EventCase> {};

// Every code the event gives, each press in turn.
EventCodes AllCodesOf(const ConsoleKeyEvent& event) {
  // CodesOf gives the codes of one press and the number of presses apart; the loop multiplies them
  // out. Up with a repeat count of 2 is {0, 72} twice: 0, 72, 0, 72.
  const ConsoleKeyCodes codes = CodesOf(event);
  EventCodes all;
  for (int press = 0; press < codes.presses; ++press) {
    // Only the first count entries belong to the press, so the rest of the array must stay out of
    // the comparison. With a count of zero nothing is added, and the list stays empty.
    all.insert(all.end(), codes.press.codes.begin(),
               codes.press.codes.begin() + static_cast<std::ptrdiff_t>(codes.press.count));
  }
  return all;
}

// Vectors compare by length and order too, so a lost leading 0 or one code too many fails.
TEST_P(ConsoleKeyEvents, GiveThePcKeyCodes) { EXPECT_EQ(AllCodesOf(GetParam().event), GetParam().codes); }

// An extended key is 0 and then a second code. That is often the scan code, as for Alt+X, 0x2D =
// 45, but not where the PC has another number: Alt+1 has scan code 0x02 and gives 120, F11 has
// 0x57 (87) and gives 133. Alt with a key that has no such number gives 0, 0xFF. Case names become
// test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, ConsoleKeyEvents,
    testing::Values(
        EventCase{"Letter", {true, 'A', 0x1E, 'a', 0}, {'a'}},
        EventCase{"ShiftLetter", {true, 'A', 0x1E, 'A', kShift}, {'A'}},
        // AltGr is right Alt and Ctrl: a Polish layout's letters.
        EventCase{"PolishLetter", {true, 'A', 0x1E, 0xB9, kRightAlt | kLeftCtrl}, {0xB9}},
        EventCase{"Enter", {true, 0x0D, 0x1C, '\r', 0}, {13}},
        EventCase{"ShiftEnter", {true, 0x0D, 0x1C, '\r', kShift}, {13}},
        EventCase{"CtrlEnter", {true, 0x0D, 0x1C, '\n', kLeftCtrl}, {10}},
        EventCase{"RightCtrlEnter", {true, 0x0D, 0x1C, '\n', kRightCtrl}, {10}},
        EventCase{"EscapeWithCharacter", {true, 0x1B, 0x01, 0x1B, 0}, {27}},
        EventCase{"EscapeWithoutCharacter", {true, 0x1B, 0x01, 0, 0}, {27}},
        EventCase{"Tab", {true, 0x09, 0x0F, '\t', 0}, {9}},
        EventCase{"ShiftTab", {true, 0x09, 0x0F, '\t', kShift}, {0, 15}},
        EventCase{"CtrlTab", {true, 0x09, 0x0F, 0, kLeftCtrl}, {0, 148}},
        EventCase{"Backspace", {true, 0x08, 0x0E, '\b', 0}, {8}},
        EventCase{"CtrlBackspace", {true, 0x08, 0x0E, 0x7F, kLeftCtrl}, {127}},
        EventCase{"CtrlC", {true, 'C', 0x2E, 3, kLeftCtrl}, {3}},
        EventCase{"Up", {true, 0x26, 0x48, 0, kEnhanced}, {0, 72}},
        EventCase{"Delete", {true, 0x2E, 0x53, 0, kEnhanced}, {0, 83}},
        EventCase{"KeypadHomeWithoutNumLock", {true, 0x24, 0x47, 0, 0}, {0, 71}},
        EventCase{"F1", {true, 0x70, 0x3B, 0, 0}, {0, 59}}, EventCase{"F10", {true, 0x79, 0x44, 0, 0}, {0, 68}},
        EventCase{"F11", {true, 0x7A, 0x57, 0, 0}, {0, 133}}, EventCase{"F12", {true, 0x7B, 0x58, 0, 0}, {0, 134}},
        EventCase{"AltX", {true, 'X', 0x2D, 'x', kLeftAlt}, {0, 45}},
        // A layout whose right Alt is Alt, not AltGr.
        EventCase{"RightAltX", {true, 'X', 0x2D, 'x', kRightAlt}, {0, 45}},
        EventCase{"AltQ", {true, 'Q', 0x10, 0, kLeftAlt}, {0, 16}},
        EventCase{"Alt1", {true, '1', 0x02, '1', kLeftAlt}, {0, 120}},
        EventCase{"Alt0", {true, '0', 0x0B, '0', kLeftAlt}, {0, 129}},
        EventCase{"AltShiftedPunctuation", {true, 0xBA, 0x27, ':', kLeftAlt | kShift}, {0, 0xFF}},
        EventCase{"AltPunctuationWithoutACharacter", {true, 0xBA, 0x27, 0, kLeftAlt}, {0, 0xFF}},
        EventCase{"AltSpace", {true, 0x20, 0x39, ' ', kLeftAlt}, {0, 0xFF}},
        EventCase{"AltEnter", {true, 0x0D, 0x1C, '\r', kLeftAlt}, {0, 28}},
        EventCase{"RightAltEnter", {true, 0x0D, 0x1C, '\r', kRightAlt}, {0, 28}},
        EventCase{"AltBackspace", {true, 0x08, 0x0E, '\b', kLeftAlt}, {0, 14}},
        EventCase{"AltEscape", {true, 0x1B, 0x01, 0x1B, kLeftAlt}, {0, 1}},
        EventCase{"AltTab", {true, 0x09, 0x0F, '\t', kLeftAlt}, {0, 165}},
        EventCase{"AltUp", {true, 0x26, 0x48, 0, kLeftAlt | kEnhanced}, {0, 152}},
        EventCase{"ShiftUpIsUp", {true, 0x26, 0x48, 0, kShift | kEnhanced}, {0, 72}},
        EventCase{"CtrlKeypadHomeWithoutNumLock", {true, 0x24, 0x47, 0, kLeftCtrl}, {0, 119}},
        EventCase{"AltGrF1IsCtrlF1", {true, 0x70, 0x3B, 0, kRightAlt | kLeftCtrl}, {0, 94}},
        EventCase{"CtrlShiftTwo", {true, '2', 0x03, 0, kLeftCtrl | kShift}, {0, 3}},
        EventCase{"AltGreyInsert", {true, 0x2D, 0x52, 0, kLeftAlt | kEnhanced}, {0, 162}},
        EventCase{"NoScanCode", {true, 0xFF, 0, 0, 0}, {0, 0xFF}},
        // A dead key gives no character; the letter it makes comes with the next key.
        EventCase{"DeadKey", {true, 0xDE, 0x28, 0, 0}, {}},
        EventCase{"DeadKeyOnTheAngleBracket", {true, 0xE2, 0x56, 0, 0}, {}},
        // US-International: the ` key is dead.
        EventCase{"DeadKeyOnTheBackquote", {true, 0xC0, 0x29, 0, 0}, {}},
        // Alt and a key that gives no character, a dead one: two codes all the same.
        EventCase{"AltDeadKey", {true, 0xDE, 0x28, 0, kLeftAlt}, {0, 0xFF}},
        EventCase{"LetterAfterADeadKey", {true, 'E', 0x12, 0xE9, 0}, {0xE9}},
        EventCase{"CtrlDigit", {true, '1', 0x02, 0, kLeftCtrl}, {}},
        // Alt held, 0 1 8 5 on the keypad, Alt released: the character then, one code.
        EventCase{"AltKeypadZero", {true, 0x60, 0x52, 0, kLeftAlt}, {}},
        EventCase{"AltKeypadEight", {true, 0x68, 0x48, 0, kLeftAlt}, {}},
        EventCase{"AltKeypadFiveWithoutNumLock", {true, 0x0C, 0x4C, 0, kLeftAlt}, {}},
        EventCase{"AltKeypadDigitUp", {false, 0x65, 0x4C, 0, kLeftAlt}, {}},
        EventCase{"AltUpAfterKeypadDigits", {false, 0x12, 0x38, 0xB9, 0}, {0xB9}},
        EventCase{"RightAltUpAfterKeypadDigits", {false, 0x12, 0x38, 0xB9, kEnhanced}, {0xB9}},
        EventCase{"AltUpAlone", {false, 0x12, 0x38, 0, 0}, {}},
        EventCase{"AltKeypadMinus", {true, 0x6D, 0x4A, '-', kLeftAlt}, {0, 0xFF}},
        // A key held down: one event, its repeat count the presses.
        EventCase{"LetterRepeatedThreeTimes", {true, 'A', 0x1E, 'a', 0, 3}, {'a', 'a', 'a'}},
        EventCase{"EnterRepeatedThreeTimes", {true, 0x0D, 0x1C, '\r', 0, 3}, {13, 13, 13}},
        EventCase{"UpRepeatedTwice", {true, 0x26, 0x48, 0, kEnhanced, 2}, {0, 72, 0, 72}},
        EventCase{"RepeatCountZeroIsOnePress", {true, 'A', 0x1E, 'a', 0, 0}, {'a'}},
        EventCase{"ShiftAlone", {true, 0x10, 0x2A, 0, kShift}, {}},
        EventCase{"CtrlAlone", {true, 0x11, 0x1D, 0, kLeftCtrl}, {}},
        EventCase{"AltAlone", {true, 0x12, 0x38, 0, kLeftAlt}, {}},
        EventCase{"LeftShiftAlone", {true, 0xA0, 0x2A, 0, kShift}, {}},
        EventCase{"CapsLock", {true, 0x14, 0x3A, 0, 0}, {}}, EventCase{"KeyUp", {false, 'A', 0x1E, 'a', 0}, {}},
        EventCase{"EscapeUp", {false, 0x1B, 0x01, 0x1B, 0}, {}}),
    [](const testing::TestParamInfo<EventCase>& case_info) { return case_info.param.name; });

// A row holds a console event, a terminal's bytes for the same key and one list of codes, so the
// two ways in are held to the same answer.
class PcKeysOnTheConsole : public testing::TestWithParam<pc_keys::PcKeyCase> {};

TEST_P(PcKeysOnTheConsole, GiveThePcCodes) { EXPECT_EQ(AllCodesOf(GetParam().console), GetParam().codes); }

// The rows are read from the shared table, so a key added there is tested here and in the terminal
// suite without a change to either.
INSTANTIATE_TEST_SUITE_P(Keys, PcKeysOnTheConsole, testing::ValuesIn(pc_keys::kPcKeys),
                         [](const testing::TestParamInfo<pc_keys::PcKeyCase>& case_info) {
                           return case_info.param.name;
                         });

}  // namespace

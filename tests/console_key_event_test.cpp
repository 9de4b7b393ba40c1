#include "common/console_key_event.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

namespace {

using Codes = std::vector<std::uint8_t>;

// The Windows console's figures, as its key events carry them.
constexpr std::uint32_t kLeftAlt = 0x0002;
constexpr std::uint32_t kRightAlt = 0x0001;
constexpr std::uint32_t kLeftCtrl = 0x0008;
constexpr std::uint32_t kShift = 0x0010;
constexpr std::uint32_t kEnhanced = 0x0100;

struct EventCase {
  const char* name;
  ConsoleKeyEvent event;
  Codes codes;
};

void PrintTo(const EventCase& c, std::ostream* out) { *out << c.name; }

class ConsoleKeyEvents : public testing::TestWithParam<EventCase> {};

TEST_P(ConsoleKeyEvents, GiveThePcKeyCodes) {
  const KeyCodes codes = CodesOf(GetParam().event);
  EXPECT_EQ(Codes(codes.codes.begin(), codes.codes.begin() + static_cast<std::ptrdiff_t>(codes.count)),
            GetParam().codes);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ConsoleKeyEvents,
    testing::Values(
        EventCase{"Letter", {true, 'A', 0x1E, 'a', 0}, {'a'}},
        EventCase{"ShiftLetter", {true, 'A', 0x1E, 'A', kShift}, {'A'}},
        EventCase{"PolishLetter", {true, 'A', 0x1E, 0xB9, kRightAlt | kLeftCtrl}, {0xB9}},
        EventCase{"Enter", {true, 0x0D, 0x1C, '\r', 0}, {13}},
        EventCase{"CtrlEnterAsWineTypesAhead", {true, 0x0D, 0x1C, '\n', kLeftCtrl}, {13}},
        EventCase{"EscapeWithCharacter", {true, 0x1B, 0x01, 0x1B, 0}, {27}},
        EventCase{"EscapeWithoutCharacter", {true, 0x1B, 0x01, 0, 0}, {27}},
        EventCase{"CtrlC", {true, 'C', 0x2E, 3, kLeftCtrl}, {3}},
        EventCase{"Up", {true, 0x26, 0x48, 0, kEnhanced}, {0, 72}},
        EventCase{"Delete", {true, 0x2E, 0x53, 0, kEnhanced}, {0, 83}},
        EventCase{"F1", {true, 0x70, 0x3B, 0, 0}, {0, 59}}, EventCase{"F10", {true, 0x79, 0x44, 0, 0}, {0, 68}},
        EventCase{"F11", {true, 0x7A, 0x57, 0, 0}, {0, 133}}, EventCase{"F12", {true, 0x7B, 0x58, 0, 0}, {0, 134}},
        EventCase{"AltX", {true, 'X', 0x2D, 'x', kLeftAlt}, {0, 45}},
        EventCase{"AltQ", {true, 'Q', 0x10, 0, kLeftAlt}, {0, 16}},
        EventCase{"Alt1", {true, '1', 0x02, '1', kLeftAlt}, {0, 120}},
        EventCase{"Alt0", {true, '0', 0x0B, '0', kLeftAlt}, {0, 129}},
        EventCase{"AltEnter", {true, 0x0D, 0x1C, '\r', kLeftAlt}, {0, 28}},
        EventCase{"AltUpIsUp", {true, 0x26, 0x48, 0, kLeftAlt | kEnhanced}, {0, 72}},
        EventCase{"NoScanCode", {true, 0xFF, 0, 0, 0}, {0, 0xFF}},
        EventCase{"ShiftAlone", {true, 0x10, 0x2A, 0, kShift}, {}},
        EventCase{"CtrlAlone", {true, 0x11, 0x1D, 0, kLeftCtrl}, {}},
        EventCase{"AltAlone", {true, 0x12, 0x38, 0, kLeftAlt}, {}},
        EventCase{"LeftShiftAlone", {true, 0xA0, 0x2A, 0, kShift}, {}},
        EventCase{"CapsLock", {true, 0x14, 0x3A, 0, 0}, {}}, EventCase{"KeyUp", {false, 'A', 0x1E, 'a', 0}, {}},
        EventCase{"EscapeUp", {false, 0x1B, 0x01, 0x1B, 0}, {}}),
    [](const testing::TestParamInfo<EventCase>& case_info) { return case_info.param.name; });

}  // namespace

#include "common/key_decoder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Codes = std::vector<std::uint8_t>;

constexpr auto kWindow = 50ms;
constexpr std::uint8_t kUnknown = KeyDecoder::kUnknownScanCode;

Codes TakeAll(KeyDecoder& decoder) {
  Codes codes;
  while (decoder.HasCode()) {
    codes.push_back(decoder.PopCode());
  }
  return codes;
}

// Feeds `bytes` one at a time, `gap` apart, taking codes as they come, then
// ends the input.
Codes Decode(const std::string& bytes, KeyDecoder::Clock::duration gap) {
  KeyDecoder decoder(kWindow);
  KeyDecoder::Clock::time_point now{};
  Codes codes;
  for (const char byte : bytes) {
    decoder.Expire(now);
    const Codes settled = TakeAll(decoder);
    codes.insert(codes.end(), settled.begin(), settled.end());
    decoder.Feed(static_cast<std::uint8_t>(byte), now);
    const Codes fed = TakeAll(decoder);
    codes.insert(codes.end(), fed.begin(), fed.end());
    now += gap;
  }
  decoder.EndOfInput();
  const Codes rest = TakeAll(decoder);
  codes.insert(codes.end(), rest.begin(), rest.end());
  return codes;
}

struct DecodeCase {
  const char* name;
  std::string bytes;
  Codes codes;
};

void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.name; }

class KeySequences : public testing::TestWithParam<DecodeCase> {};

TEST_P(KeySequences, DecodeTheSameAtOnceAndSplitWithinTheWindow) {
  EXPECT_EQ(Decode(GetParam().bytes, 0ms), GetParam().codes);
  EXPECT_EQ(Decode(GetParam().bytes, 49ms), GetParam().codes);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeySequences,
    testing::Values(
        DecodeCase{"Enter", "\r", {13}}, DecodeCase{"PlainBytes", "a\x03\x1a\x7f\xff", {'a', 3, 26, 127, 255}},
        DecodeCase{"LoneEscapeAtEnd", "\x1b", {27}}, DecodeCase{"Up", "\x1b[A", {0, 72}},
        DecodeCase{"Down", "\x1b[B", {0, 80}}, DecodeCase{"Right", "\x1b[C", {0, 77}},
        DecodeCase{"Left", "\x1b[D", {0, 75}}, DecodeCase{"HomeLetter", "\x1b[H", {0, 71}},
        DecodeCase{"EndLetter", "\x1bOF", {0, 79}}, DecodeCase{"HomeTilde", "\x1b[1~", {0, 71}},
        DecodeCase{"Insert", "\x1b[2~", {0, 82}}, DecodeCase{"Delete", "\x1b[3~", {0, 83}},
        DecodeCase{"EndTilde", "\x1b[4~", {0, 79}}, DecodeCase{"PageUp", "\x1b[5~", {0, 73}},
        DecodeCase{"PageDown", "\x1b[6~", {0, 81}}, DecodeCase{"F1Ss3", "\x1bOP", {0, 59}},
        DecodeCase{"F4Ss3", "\x1bOS", {0, 62}}, DecodeCase{"F1Tilde", "\x1b[11~", {0, 59}},
        DecodeCase{"F5", "\x1b[15~", {0, 63}}, DecodeCase{"F6", "\x1b[17~", {0, 64}},
        DecodeCase{"F10", "\x1b[21~", {0, 68}}, DecodeCase{"F11", "\x1b[23~", {0, 133}},
        DecodeCase{"F12", "\x1b[24~", {0, 134}}, DecodeCase{"LinuxConsoleF1", "\x1b[[A", {0, 59}},
        DecodeCase{"LinuxConsoleF5", "\x1b[[E", {0, 63}}, DecodeCase{"CtrlRightGivesRight", "\x1b[1;5C", {0, 77}},
        DecodeCase{"ShiftF5GivesF5", "\x1b[15;2~", {0, 63}}, DecodeCase{"UnknownComplete", "\x1b[99~", {0, kUnknown}},
        DecodeCase{"UnknownFinal", "\x1b[Z", {0, kUnknown}},
        DecodeCase{"HugeParameter", "\x1b[99999999999999999999~", {0, kUnknown}},
        DecodeCase{"CutShortAtEnd", "\x1b[1;5", {0, kUnknown}},
        DecodeCase{"ControlByteEndsSequence", "\x1b[1\r", {0, kUnknown, 13}},
        DecodeCase{"EscapeEndsSequence", "\x1b[\x1b[A", {0, kUnknown, 0, 72}},
        DecodeCase{"KeysAroundSequence", "\r\x1b[A\r", {13, 0, 72, 13}},
        // Enter as a cooked terminal, a file or a terminal in newline mode sends it.
        DecodeCase{"LineFeedIsEnter", "\n", {13}}, DecodeCase{"CrLfIsOneEnter", "\r\n\r\n", {13, 13}},
        DecodeCase{"LineFeedsAreEnters", "\n\n\r", {13, 13, 13}},
        DecodeCase{"LineFeedAfterAKeyIsEnter", "\ra\n", {13, 'a', 13}},
        DecodeCase{"EscapeThenLineFeed", "\x1b\n", {27, 13}},
        // Alt and a key: ESC first.
        DecodeCase{"AltQ", "\x1bq", {0, 16}}, DecodeCase{"AltP", "\x1bp", {0, 25}},
        DecodeCase{"AltA",
                   "\x1b"
                   "a",
                   {0, 30}},
        DecodeCase{"AltL", "\x1bl", {0, 38}}, DecodeCase{"AltZ", "\x1bz", {0, 44}},
        DecodeCase{"AltM", "\x1bm", {0, 50}}, DecodeCase{"AltShiftX", "\x1bX", {0, 45}},
        DecodeCase{"Alt1",
                   "\x1b"
                   "1",
                   {0, 120}},
        DecodeCase{"Alt9",
                   "\x1b"
                   "9",
                   {0, 128}},
        DecodeCase{"Alt0",
                   "\x1b"
                   "0",
                   {0, 129}},
        DecodeCase{"AltPunctuation", "\x1b;", {0, kUnknown}}, DecodeCase{"AltSpace", "\x1b ", {0, kUnknown}},
        DecodeCase{"AltEnter", "\x1b\r", {0, 28}}, DecodeCase{"AltEnterCrLf", "\x1b\r\n", {0, 28}},
        DecodeCase{"AltUp", "\x1b\x1b[A", {0, 72}}, DecodeCase{"AltF1", "\x1b\x1bOP", {0, 59}},
        DecodeCase{"AltDelete", "\x1b\x1b[3~", {0, 83}}, DecodeCase{"AltSequenceCutShort", "\x1b\x1b[1", {0, kUnknown}},
        // Escape, and a byte that Alt does not go with, read as usual.
        DecodeCase{"EscapeThenControlByte", "\x1b\x03", {27, 3}}, DecodeCase{"EscapeThenDelete", "\x1b\x7f", {27, 127}},
        DecodeCase{"EscapeThenHighByte", "\x1b\xb9", {27, 0xb9}}, DecodeCase{"TwoEscapesAtEnd", "\x1b\x1b", {27, 27}},
        DecodeCase{"EscapeThenAltX", "\x1b\x1bx", {27, 0, 45}},
        DecodeCase{"EscapeThenAltEnter", "\x1b\x1b\r", {27, 0, 28}},
        DecodeCase{"EscapeThenAltUp", "\x1b\x1b\x1b[A", {27, 0, 72}},
        DecodeCase{"TwoEscapesThenLineFeed", "\x1b\x1b\n", {27, 27, 13}}),
    [](const testing::TestParamInfo<DecodeCase>& case_info) { return case_info.param.name; });

TEST(KeyDecoderWindow, EscapeSettlesOnlyOnceTheWindowHasPassed) {
  KeyDecoder decoder(kWindow);
  const KeyDecoder::Clock::time_point start{};
  decoder.Feed(0x1b, start);
  ASSERT_EQ(decoder.Deadline(), start + kWindow);

  decoder.Expire(start + 49ms);
  EXPECT_FALSE(decoder.HasCode());
  EXPECT_TRUE(decoder.Holding());

  decoder.Expire(start + kWindow);
  EXPECT_THAT(TakeAll(decoder), testing::ElementsAre(27));
  EXPECT_FALSE(decoder.Holding());
  EXPECT_EQ(decoder.Deadline(), std::nullopt);
}

TEST(KeyDecoderWindow, BytesAfterTheWindowAreKeysOfTheirOwn) {
  EXPECT_THAT(Decode("\x1b[A", 60ms), testing::ElementsAre(27, '[', 'A'));
  EXPECT_THAT(Decode("\x1bx", 60ms), testing::ElementsAre(27, 'x'));
  EXPECT_THAT(Decode("\x1b\x1b[A", 60ms), testing::ElementsAre(27, 27, '[', 'A'));
}

TEST(KeyDecoderWindow, EachByteOfASequenceRestartsTheWindow) {
  KeyDecoder decoder(kWindow);
  const KeyDecoder::Clock::time_point start{};
  decoder.Feed(0x1b, start);
  decoder.Feed('[', start + 40ms);
  decoder.Feed('1', start + 80ms);
  decoder.Expire(start + 120ms);
  EXPECT_FALSE(decoder.HasCode());
  decoder.Feed('~', start + 125ms);
  EXPECT_THAT(TakeAll(decoder), testing::ElementsAre(0, 71));
}

TEST(KeyDecoderReset, DropsHeldBytesAndWaitingCodes) {
  KeyDecoder decoder(kWindow);
  decoder.Feed('a', {});
  decoder.Reset();
  EXPECT_FALSE(decoder.HasCode());
  decoder.Feed(0x1b, {});
  decoder.Reset();
  EXPECT_FALSE(decoder.Holding());
  decoder.EndOfInput();
  EXPECT_FALSE(decoder.HasCode());
}

}  // namespace

/*
 * Feeds byte strings to KeyDecoder and checks the key codes it leaves in its KeyCodeQueue. The
 * tables go through Decode of tests/decoded_keys.hpp, which sets the character set first, calls
 * Expire before each Feed and EndOfInput last, and collects the codes along the way. Time is
 * passed in by the tests, never read or slept, so the lone-Escape window is checked to the
 * millisecond. The tests after the tables drive a decoder by hand where the moment matters: when a
 * held byte settles, what Reset drops, how many codes one byte can give, and the form in which
 * bytes are codes already.
 */
#include "common/key_decoder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "tests/decoded_keys.hpp"
#include "tests/pc_key_codes.hpp"

namespace {

using namespace std::chrono_literals;
// Comes second, after a 0: a key or sequence was recognized as one, but has no code of its own.
constexpr std::uint8_t kUnknown = KeyDecoder::kUnknownScanCode;
// Stands alone, with no 0 before it: the code for a character that Windows-1250 lacks or for a
// byte that makes no character.
constexpr std::uint8_t kNoCode = KeyCharset::kNoCode;

// The sets keys are typed in, as a platform would describe them: a few
// Windows-1250 letters each, enough to tell every way a byte is read.
enum class Set { kWindows1250, kUtf8, kLatin2, kAscii };

// The set takes unsigned bytes, while a string holds char, in which 0xc4 may be negative; the cast
// views the same bytes without changing them. The length comes from the string, so no terminating
// NUL is spelled.
void Spell(KeyCharset& charset, std::uint8_t code, const std::string& bytes) {
  charset.Spell(code, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// Builds a fresh set on each call, so no test can change the set another one uses.
KeyCharset CharsetOf(Set set) {
  switch (set) {
    case Set::kWindows1250: return KeyCharset::Windows1250();
    case Set::kUtf8: {
      // ASCII needs no spelling: the letter a decodes to itself in this set. A well-formed
      // character left unspelled, such as ñ (c3 b1), gives one kNoCode for the whole character,
      // not one for each byte.
      KeyCharset utf8(KeyCharset::Encoding::kUtf8);
      Spell(utf8, 0xB9, "\xc4\x85");      // ą
      Spell(utf8, 0xF3, "\xc3\xb3");      // ó
      Spell(utf8, 0x80, "\xe2\x82\xac");  // €
      return utf8;
    }
    case Set::kLatin2: {
      // The byte need not equal the code: ą is 0xb1 here and 0xB9 in Windows-1250. ó is 0xf3 in
      // both and must be spelled all the same, since a high byte left out, such as 0xa1, gives
      // kNoCode.
      KeyCharset latin2(KeyCharset::Encoding::kOneByte);
      Spell(latin2, 0xB9, "\xb1");  // ą
      Spell(latin2, 0xF3, "\xf3");  // ó
      return latin2;
    }
    // With nothing spelled, high bytes have no code, and in a one-byte set each stands alone: c4
    // 85 gives kNoCode twice, where UTF-8 gives one code.
    case Set::kAscii: return KeyCharset(KeyCharset::Encoding::kOneByte);
  }
  // Every enumerator returns above; this line gives the function a value on the path the compiler
  // still sees after the switch.
  return KeyCharset::Windows1250();
}

// One input and the full list of codes it must give, including what EndOfInput settles after the
// last byte.
struct DecodeCase {
  const char* name;
  // A string, so that it can hold a NUL, but then its length must be given, as in
  // std::string("\0a", 2): a bare literal would end at the NUL. A hex escape also takes in every
  // hex digit after it, so "\x1b" followed by a, 1 or 9 is written as two literals; joined,
  // "\x1ba" would be read as one escape.
  std::string bytes;
  Codes codes;
  // Last and with a default, so that rows whose bytes are ASCII or Windows-1250 can leave it out.
  Set set = Set::kWindows1250;
};

void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.name; }

class KeySequences : public testing::TestWithParam<DecodeCase> {};

// The 49 ms run stays one millisecond inside the 50 ms window at each byte. For ESC [ A the bytes
// come at 0, 49 and 98 ms: the whole takes longer than a window, yet must still be one key,
// because only the gap between bytes counts.
TEST_P(KeySequences, DecodeTheSameAtOnceAndSplitWithinTheWindow) {
  EXPECT_EQ(Decode(GetParam().bytes, CharsetOf(GetParam().set), 0ms), GetParam().codes);
  EXPECT_EQ(Decode(GetParam().bytes, CharsetOf(GetParam().set), 49ms), GetParam().codes);
}

// In a sequence such as ESC [ 1;5C the second number is 1 plus a bit for each held key: Shift 1,
// Alt 2, Ctrl 4, Meta 8. So 5 is Ctrl, and 7 is Ctrl and Alt, where Ctrl decides: 1;7A gives 141,
// the code of Ctrl+Up. 9 is Meta, read as Alt: 152. An extra ESC in front is Alt only if what
// follows can take it: ESC ESC [ A is Alt+Up, but ESC ESC x is Escape and then Alt+X, and ESC
// before byte 3 is Escape and Ctrl+C.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeySequences,
    testing::Values(
        DecodeCase{"Enter", "\r", {13}}, DecodeCase{"PlainBytes", "a\x03\x1a\x7f\xff", {'a', 3, 26, 127, 255}},
        DecodeCase{"NulThenALetter", std::string("\0a", 2), {0, 3, 'a'}}, DecodeCase{"LoneEscapeAtEnd", "\x1b", {27}},
        DecodeCase{"Up", "\x1b[A", {0, 72}}, DecodeCase{"Down", "\x1b[B", {0, 80}},
        DecodeCase{"Right", "\x1b[C", {0, 77}}, DecodeCase{"Left", "\x1b[D", {0, 75}},
        DecodeCase{"HomeLetter", "\x1b[H", {0, 71}}, DecodeCase{"EndLetter", "\x1bOF", {0, 79}},
        DecodeCase{"HomeTilde", "\x1b[1~", {0, 71}}, DecodeCase{"Insert", "\x1b[2~", {0, 82}},
        DecodeCase{"Delete", "\x1b[3~", {0, 83}}, DecodeCase{"EndTilde", "\x1b[4~", {0, 79}},
        DecodeCase{"PageUp", "\x1b[5~", {0, 73}}, DecodeCase{"PageDown", "\x1b[6~", {0, 81}},
        DecodeCase{"F1Ss3", "\x1bOP", {0, 59}}, DecodeCase{"F4Ss3", "\x1bOS", {0, 62}},
        DecodeCase{"F1Tilde", "\x1b[11~", {0, 59}}, DecodeCase{"F5", "\x1b[15~", {0, 63}},
        DecodeCase{"F6", "\x1b[17~", {0, 64}}, DecodeCase{"F10", "\x1b[21~", {0, 68}},
        DecodeCase{"F11", "\x1b[23~", {0, 133}}, DecodeCase{"F12", "\x1b[24~", {0, 134}},
        DecodeCase{"LinuxConsoleF1", "\x1b[[A", {0, 59}}, DecodeCase{"LinuxConsoleF5", "\x1b[[E", {0, 63}},
        DecodeCase{"CtrlRight", "\x1b[1;5C", {0, 116}}, DecodeCase{"ShiftF5", "\x1b[15;2~", {0, 88}},
        DecodeCase{"UnknownComplete", "\x1b[99~", {0, kUnknown}}, DecodeCase{"UnknownFinal", "\x1b[Y", {0, kUnknown}},
        DecodeCase{"ShiftTab", "\x1b[Z", {0, 15}},
        // rxvt's keys with Shift ($), Ctrl (^) and both (@).
        DecodeCase{"RxvtShiftInsert", "\x1b[2$", {0, 82}},
        DecodeCase{"RxvtShiftInsertThenALetter", "\x1b[2$x", {0, 82, 'x'}},
        DecodeCase{"RxvtCtrlDelete", "\x1b[3^", {0, 147}}, DecodeCase{"RxvtCtrlShiftF1", "\x1b[11@", {0, 94}},
        // rxvt's own: Shift and Ctrl cursor keys in lower case, Shift+F3 to
        // Shift+F10 as F13 to F20, with Ctrl (^) too, and Alt in front.
        DecodeCase{"RxvtShiftUp", "\x1b[a", {0, 72}}, DecodeCase{"RxvtShiftLeft", "\x1b[d", {0, 75}},
        DecodeCase{"RxvtCtrlDown", "\x1bOb", {0, 145}}, DecodeCase{"RxvtCtrlRight", "\x1bOc", {0, 116}},
        DecodeCase{"RxvtAltCtrlLeftIsCtrlLeft", "\x1b\x1bOd", {0, 115}}, DecodeCase{"RxvtShiftF3", "\x1b[25~", {0, 86}},
        DecodeCase{"RxvtShiftF4", "\x1b[26~", {0, 87}}, DecodeCase{"RxvtShiftF6", "\x1b[29~", {0, 89}},
        DecodeCase{"RxvtShiftF7", "\x1b[31~", {0, 90}}, DecodeCase{"RxvtShiftF10", "\x1b[34~", {0, 93}},
        DecodeCase{"RxvtCtrlShiftF5IsCtrlF5", "\x1b[28^", {0, 98}},
        DecodeCase{"RxvtAltShiftF9", "\x1b\x1b[33~", {0, 112}},
        DecodeCase{"TwentySevenIsNoKey", "\x1b[27~", {0, kUnknown}},
        DecodeCase{"ThirtyIsNoKey", "\x1b[30~", {0, kUnknown}}, DecodeCase{"RxvtShiftF1IsF11", "\x1b[23~", {0, 133}},
        DecodeCase{"HugeParameter", "\x1b[99999999999999999999~", {0, kUnknown}},
        DecodeCase{"CutShortAtEnd", "\x1b[1;5", {0, kUnknown}},
        DecodeCase{"ControlByteEndsSequence", "\x1b[1\r", {0, kUnknown, 13}},
        // Nothing of a sequence after ESC [: Alt+[.
        DecodeCase{"EscapeEndsSequence", "\x1b[\x1b[A", {0, 26, 0, 72}},
        DecodeCase{"AltLeftBracketThenEnter", "\x1b[\r", {0, 26, 13}}, DecodeCase{"AltOAtEnd", "\x1bO", {0, 24}},
        DecodeCase{"ModifierPastTheSecondParameter", "\x1b[1;5;3C", {0, 116}},
        DecodeCase{"CtrlAltUpIsCtrlUp", "\x1b[1;7A", {0, 141}}, DecodeCase{"MetaIsAlt", "\x1b[1;9A", {0, 152}},
        DecodeCase{"ShiftUpIsUp", "\x1b[1;2A", {0, 72}}, DecodeCase{"ModifiedUnknownKey", "\x1b[99;5~", {0, kUnknown}},
        DecodeCase{"KeysAroundSequence", "\r\x1b[A\r", {13, 0, 72, 13}},
        // Enter as a cooked terminal, a file or a terminal in newline mode sends it.
        DecodeCase{"LineFeedIsEnter", "\n", {13}}, DecodeCase{"CrLfIsOneEnter", "\r\n\r\n", {13, 13}},
        DecodeCase{"LineFeedsAreEnters", "\n\n\r", {13, 13, 13}},
        DecodeCase{"LineFeedAfterAKeyIsEnter", "\ra\n", {13, 'a', 13}},
        DecodeCase{"AltEnterAsLineFeed", "\x1b\n", {0, 28}},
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
        DecodeCase{"AltShiftedPunctuation", "\x1b:", {0, kUnknown}}, DecodeCase{"AltSpace", "\x1b ", {0, kUnknown}},
        DecodeCase{"AltEnter", "\x1b\r", {0, 28}}, DecodeCase{"AltEnterCrLf", "\x1b\r\n", {0, 28}},
        DecodeCase{"AltBackspaceAsDelete", "\x1b\x7f", {0, 14}}, DecodeCase{"AltBackspaceAsCtrlH", "\x1b\b", {0, 14}},
        DecodeCase{"AltTab", "\x1b\t", {0, 165}}, DecodeCase{"AltShiftTab", "\x1b\x1b[Z", {0, 165}},
        // Alt and a character Alt has no code for: the whole character taken.
        DecodeCase{"AltPolishLetterInWindows1250", "\x1b\xb9", {0, kUnknown}},
        DecodeCase{"AltPolishLetterInUtf8", "\x1b\xc4\x85", {0, kUnknown}, Set::kUtf8},
        DecodeCase{"AltEuroSignInUtf8", "\x1b\xe2\x82\xac", {0, kUnknown}, Set::kUtf8},
        DecodeCase{"AltPolishLetterInLatin2", "\x1b\xb1", {0, kUnknown}, Set::kLatin2},
        DecodeCase{"AltHighByteInAscii", "\x1b\xc4\x85", {0, kUnknown, kNoCode}, Set::kAscii},
        // The first and last lead byte of each length.
        DecodeCase{"AltLowestTwoByteLead", "\x1b\xc2\x80", {0, kUnknown}, Set::kUtf8},
        DecodeCase{"AltHighestTwoByteLead", "\x1b\xdf\xbf", {0, kUnknown}, Set::kUtf8},
        DecodeCase{"AltLowestThreeByteLead", "\x1b\xe0\xa0\x80", {0, kUnknown}, Set::kUtf8},
        DecodeCase{"AltHighestThreeByteLead", "\x1b\xef\xbf\xbf", {0, kUnknown}, Set::kUtf8},
        DecodeCase{"AltLowestFourByteLead", "\x1b\xf0\x90\x80\x80", {0, kUnknown}, Set::kUtf8},
        DecodeCase{"AltHighestFourByteLead", "\x1b\xf4\x8f\xbf\xbf", {0, kUnknown}, Set::kUtf8},
        DecodeCase{"AltCharacterCutShort", "\x1b\xe2\x82x", {0, kUnknown, 'x'}, Set::kUtf8},
        DecodeCase{"AltCharacterCutShortAtEnd", "\x1b\xc4", {0, kUnknown}, Set::kUtf8},
        DecodeCase{"AltCharacterThenEscape", "\x1b\xc4\x85\x1b", {0, kUnknown, 27}, Set::kUtf8},
        // Alt as one more ESC in front.
        DecodeCase{"AltUp", "\x1b\x1b[A", {0, 152}}, DecodeCase{"AltF1", "\x1b\x1bOP", {0, 104}},
        DecodeCase{"AltDelete", "\x1b\x1b[3~", {0, 163}},
        DecodeCase{"AltCtrlLeftIsCtrlLeft", "\x1b\x1b[1;5D", {0, 115}},
        DecodeCase{"AltSequenceCutShort", "\x1b\x1b[1", {0, kUnknown}},
        // Escape, and a byte that Alt does not go with, read as usual.
        DecodeCase{"EscapeThenControlByte", "\x1b\x03", {27, 3}},
        DecodeCase{"EscapeThenUtf8ContinuationByte", "\x1b\x85", {27, kNoCode}, Set::kUtf8},
        // Bytes no UTF-8 character begins with, as a terminal set to Latin-1
        // or Windows-1250 sends its letters: the lowest and highest byte that
        // only continues one, the overlong leads, and the leads past U+10FFFF.
        DecodeCase{"EscapeThenLowestContinuationByte", "\x1b\x80", {27, kNoCode}, Set::kUtf8},
        DecodeCase{"EscapeThenHighestContinuationByte", "\x1b\xbf", {27, kNoCode}, Set::kUtf8},
        DecodeCase{"EscapeThenOverlongLeadC0", "\x1b\xc0\x80", {27, kNoCode, kNoCode}, Set::kUtf8},
        DecodeCase{"EscapeThenOverlongLeadC1", "\x1b\xc1\xbf", {27, kNoCode, kNoCode}, Set::kUtf8},
        DecodeCase{"EscapeThenLeadPastUnicodeF5",
                   "\x1b\xf5\x80\x80\x80",
                   {27, kNoCode, kNoCode, kNoCode, kNoCode},
                   Set::kUtf8},
        DecodeCase{"EscapeThenLeadPastUnicodeF7", "\x1b\xf7", {27, kNoCode}, Set::kUtf8},
        DecodeCase{"EscapeThenNeverUsedByte", "\x1b\xff", {27, kNoCode}, Set::kUtf8},
        DecodeCase{"TwoEscapesAtEnd", "\x1b\x1b", {27, 27}},
        DecodeCase{"EscapeThenAltBackspace", "\x1b\x1b\x7f", {27, 0, 14}},
        DecodeCase{"EscapeThenAltPolishLetter", "\x1b\x1b\xc4\x85", {27, 0, kUnknown}, Set::kUtf8},
        DecodeCase{"EscapeThenAltX", "\x1b\x1bx", {27, 0, 45}},
        DecodeCase{"EscapeThenAltEnter", "\x1b\x1b\r", {27, 0, 28}},
        DecodeCase{"EscapeThenAltUp", "\x1b\x1b\x1b[A", {27, 0, 152}},
        DecodeCase{"EscapeThenAltEnterAsLineFeed", "\x1b\x1b\n", {27, 0, 28}},
        // One key, one code: a character typed in the terminal's set is its
        // Windows-1250 code, or ? where Windows-1250 lacks it.
        DecodeCase{"PolishLetterInUtf8", "\xc4\x85", {0xB9}, Set::kUtf8},
        DecodeCase{"LettersInUtf8", "a\xc3\xb3\xc4\x85\r", {'a', 0xF3, 0xB9, 13}, Set::kUtf8},
        DecodeCase{"EuroSignInUtf8", "\xe2\x82\xac", {0x80}, Set::kUtf8},
        DecodeCase{"LetterWindows1250LacksInUtf8", "\xc3\xb1", {kNoCode}, Set::kUtf8},
        DecodeCase{"FourByteCharacterInUtf8", "\xf0\x9f\x98\x80", {kNoCode}, Set::kUtf8},
        DecodeCase{"PolishLetterInLatin2", "\xb1\xf3", {0xB9, 0xF3}, Set::kLatin2},
        DecodeCase{"LetterWindows1250LacksInLatin2", "\xa1", {kNoCode}, Set::kLatin2},
        DecodeCase{"HighBytesInAscii", "\xc4\x85", {kNoCode, kNoCode}, Set::kAscii},
        DecodeCase{"HighBytesAsTheyAreInWindows1250", "\x80\x81\xb9", {0x80, 0x81, 0xB9}},
        // Bytes that make no character of the set: one ? for each broken one.
        DecodeCase{"ContinuationByteAlone",
                   "\x85"
                   "a",
                   {kNoCode, 'a'},
                   Set::kUtf8},
        DecodeCase{"NeverUsedByte", "\xff", {kNoCode}, Set::kUtf8},
        DecodeCase{"CharacterCutShortByALetter", "\xc4x", {kNoCode, 'x'}, Set::kUtf8},
        DecodeCase{"CharacterCutShortByAnotherCharacter", "\xe2\x82\xc4\x85", {kNoCode, 0xB9}, Set::kUtf8},
        DecodeCase{"CharacterCutShortByEscape", "\xc4\x1b[A", {kNoCode, 0, 72}, Set::kUtf8},
        DecodeCase{"CharacterCutShortByLineFeed", "\xc4\n", {kNoCode, 13}, Set::kUtf8},
        DecodeCase{"CharacterCutShortAtEnd", "\xe2\x82", {kNoCode}, Set::kUtf8},
        DecodeCase{"SequenceCutShortByACharacter", "\x1b[1\xc4\x85", {0, kUnknown, 0xB9}, Set::kUtf8}),
    [](const testing::TestParamInfo<DecodeCase>& case_info) { return case_info.param.name; });

// The terminal's side of the shared table: the same rows as the console suite, with the same
// expected codes, but read from the bytes a terminal sends.
class PcKeysOnATerminal : public testing::TestWithParam<pc_keys::PcKeyCase> {};

TEST_P(PcKeysOnATerminal, DecodeToThePcCodesAtOnceAndSplit) {
  // Run in Windows-1250, where high bytes are their own codes, so the row's bytes have to be in
  // that set.
  EXPECT_EQ(Decode(GetParam().terminal, CharsetOf(Set::kWindows1250), 0ms), GetParam().codes);
  EXPECT_EQ(Decode(GetParam().terminal, CharsetOf(Set::kWindows1250), 49ms), GetParam().codes);
}

// Names come from the rows, so a failing key has the same name here as in the console suite.
INSTANTIATE_TEST_SUITE_P(Keys, PcKeysOnATerminal, testing::ValuesIn(pc_keys::kPcKeys),
                         [](const testing::TestParamInfo<pc_keys::PcKeyCase>& case_info) {
                           return case_info.param.name;
                         });

// Covers both sides of the deadline: an ESC could still begin a sequence, so it may become Escape
// only when the wait is over.
TEST(KeyDecoderWindow, EscapeSettlesOnlyOnceTheWindowHasPassed) {
  KeyCodeQueue queue;
  KeyDecoder decoder(kWindow, queue);
  // An arbitrary start; the decoder is given each time as an argument, so only the differences
  // matter.
  const KeyDecoder::Clock::time_point start{};
  decoder.Feed(0x1b, start);
  // The deadline is what a caller can wait for before it calls Expire: 50 ms after the byte.
  ASSERT_EQ(decoder.Deadline(), start + kWindow);

  // One millisecond early: nothing may be given, and the ESC must still be held, or a late [ A
  // would no longer make Up.
  decoder.Expire(start + 49ms);
  EXPECT_TRUE(queue.Empty());
  EXPECT_TRUE(decoder.Holding());

  // The deadline itself counts as passed. If it did not, a caller that woke exactly then would
  // find nothing settled.
  decoder.Expire(start + kWindow);
  EXPECT_THAT(TakeAll(queue), testing::ElementsAre(27));
  EXPECT_FALSE(decoder.Holding());
  // With nothing held there is no deadline, so a caller has no reason to wake.
  EXPECT_EQ(decoder.Deadline(), std::nullopt);
}

// At 60 ms apart, the Expire before each Feed finds the 50 ms window over and settles what is
// held. So ESC becomes 27 before [ arrives, and [ and A are then plain characters.
TEST(KeyDecoderWindow, BytesAfterTheWindowAreKeysOfTheirOwn) {
  EXPECT_THAT(Decode("\x1b[A", KeyCharset::Windows1250(), 60ms), testing::ElementsAre(27, '[', 'A'));
  EXPECT_THAT(Decode("\x1bx", KeyCharset::Windows1250(), 60ms), testing::ElementsAre(27, 'x'));
  // The first ESC settles before the second comes, so the second cannot turn it into Alt.
  EXPECT_THAT(Decode("\x1b\x1b[A", KeyCharset::Windows1250(), 60ms), testing::ElementsAre(27, 27, '[', 'A'));
  // The window holds for characters too: c4 alone settles as a broken one, and 85, which cannot
  // begin a character, is another, so there are two codes instead of ą.
  EXPECT_THAT(Decode("\xc4\x85", CharsetOf(Set::kUtf8), 60ms), testing::ElementsAre(kNoCode, kNoCode));
  EXPECT_THAT(Decode("\x1b\xc4\x85", CharsetOf(Set::kUtf8), 60ms), testing::ElementsAre(27, kNoCode, kNoCode));
}

// The last byte before the check comes at 80 ms, which moves the deadline to 130 ms. Expire at 120
// ms must therefore give nothing, though the deadlines set by the first two bytes, 50 and 90 ms,
// are past. The ~ at 125 ms then completes Home: 0, 71. A window counted from the ESC alone would
// break up sequences on a slow line.
TEST(KeyDecoderWindow, EachByteOfASequenceRestartsTheWindow) {
  KeyCodeQueue queue;
  KeyDecoder decoder(kWindow, queue);
  const KeyDecoder::Clock::time_point start{};
  decoder.Feed(0x1b, start);
  decoder.Feed('[', start + 40ms);
  decoder.Feed('1', start + 80ms);
  decoder.Expire(start + 120ms);
  EXPECT_TRUE(queue.Empty());
  decoder.Feed('~', start + 125ms);
  EXPECT_THAT(TakeAll(queue), testing::ElementsAre(0, 71));
}

// Two things can be left over, and each is tried alone: a code already in the queue and a byte
// still held in the decoder.
TEST(KeyDecoderReset, DropsHeldBytesAndWaitingCodes) {
  KeyCodeQueue queue;
  KeyDecoder decoder(kWindow, queue);
  // A plain letter is settled at once, so its code waits in the queue, which Reset must empty
  // although the queue was made outside the decoder.
  decoder.Feed('a', {});
  decoder.Reset();
  EXPECT_TRUE(queue.Empty());
  decoder.Feed(0x1b, {});
  decoder.Reset();
  EXPECT_FALSE(decoder.Holding());
  // An ESC that was still held would come out here as 27, so an empty queue shows that it was
  // dropped and not merely hidden from Holding.
  decoder.EndOfInput();
  EXPECT_TRUE(queue.Empty());
}

// The console reads as many bytes at once as fit in its queue at this
// bound, so a byte that gave more would overrun it. Every byte after each
// way of holding something, in a one-byte set and in UTF-8; the worst
// cases reach the bound.
TEST(KeyDecoderQueue, NoByteGivesMoreCodesThanTheBound) {
  // The empty string is the decoder with nothing held. The entries with c4 or e2 leave a character
  // open only in UTF-8; in Windows-1250 those bytes are whole characters. A CR has already given
  // its code but still changes the next byte, as a LF after it gives none.
  const std::vector<std::string> held{"",      "\x1b",   "\x1b\x1b", "\x1b[",    "\x1b[1;5", "\x1b[1$", "\x1b\x1b[",
                                      "\x1bO", "\x1b[[", "\xc4",     "\x1b\xc4", "\xe2\x82", "\r",      "\x1b\xe2\x82"};
  std::size_t most = 0;
  for (const Set set : {Set::kWindows1250, Set::kUtf8}) {
    for (const std::string& prefix : held) {
      for (int byte = 0; byte < 256; ++byte) {
        // A new queue and decoder for each byte, so that nothing the previous byte left behind
        // affects the count.
        KeyCodeQueue queue;
        KeyDecoder decoder(kWindow, queue);
        decoder.UseCharset(CharsetOf(set));
        for (const char held_byte : prefix) {
          decoder.Feed(static_cast<std::uint8_t>(held_byte), {});
        }
        // Removes the codes the prefix gave, so that the size below counts the last byte's alone.
        // Clearing the queue leaves the decoder's held bytes in place; Reset would drop them too
        // and defeat the test.
        queue.Clear();
        decoder.Feed(static_cast<std::uint8_t>(byte), {});
        // One byte can settle what is held and then give its own codes: a CR after the unfinished
        // ESC [ 1 gives 0, kUnknown and 13, three codes at once.
        ASSERT_LE(queue.Size(), kMostCodesPerByte) << testing::PrintToString(prefix) << " then " << byte;
        most = std::max(most, queue.Size());
      }
    }
  }
  // The bound must be reached, not just kept: one set too high would pass the check in the loop
  // but make readers take fewer bytes at a time than fit.
  EXPECT_EQ(most, kMostCodesPerByte);
}

// The Windows console's key events are codes already: every byte, an ESC
// or a NUL too, is one code at once, and nothing waits for a window.
TEST(KeyDecoderForm, CodesPassThroughAsTheyCome) {
  KeyCodeQueue queue;
  KeyDecoder decoder(kWindow, queue);
  // Chosen before the first byte, so that none is read as terminal input.
  decoder.UseForm(InputForm::kCodes);
  // Chosen so that reading them as terminal bytes would show: CR LF would shrink to one 13, a lone
  // LF would turn from 10 into 13, and ESC [ A would become 0, 72.
  const Codes sent{27, 0, 59, '\n', '\r', '\n', 0x1b, '[', 'A', 0xB9, 0xc4};
  for (const std::uint8_t code : sent) {
    decoder.Feed(code, {});
    // Checked after each byte, since a byte held and released later would leave the final list the
    // same.
    EXPECT_FALSE(decoder.Holding());
  }
  // Must add nothing: with no byte held, the end of input has nothing to settle.
  decoder.EndOfInput();
  // The queue is not emptied in the loop, so this compares all eleven codes, in the order sent.
  EXPECT_EQ(TakeAll(queue), sent);
}

}  // namespace

// Feeds arbitrary bytes to the key decoder, in a character set the first
// byte picks, and checks what must hold for any input: every byte is taken,
// giving at most kMostCodesPerByte codes, and nothing stays held at the end; an ESC that ends the input is Escape;
// every extended key is 0 and then one code that is neither Enter nor
// Escape; bytes that come within the window decode as if they came at once;
// whatever is held, a LF after it settles it and is still Enter (with an
// ESC held, Alt and Enter), so nothing held swallows a byte; and a
// character of the set after that is one code.
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "common/key_decoder.hpp"
#include "common/posix/keyboard_charset.hpp"

namespace {

using namespace std::chrono_literals;

constexpr auto kWindow = 50ms;

struct Set {
  KeyCharset charset;
  std::vector<std::uint8_t> letter;  // one character of the set
  std::uint8_t code;                 // and its code
};

const std::array<Set, 4>& Sets() {
  static const std::array<Set, 4> sets{{
      {KeyCharset::Windows1250(), {0xB9}, 0xB9},
      {KeyCharsetOf(SpellingsIn("UTF-8")), {0xC4, 0x85}, 0xB9},
      {KeyCharsetOf(SpellingsIn("ISO-8859-2")), {0xB1}, 0xB9},
      {KeyCharsetOf(SpellingsIn("ANSI_X3.4-1968")), {0xC4}, KeyCharset::kNoCode},
  }};
  return sets;
}

void Require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

void TakeAll(KeyCodeQueue& queue, std::vector<std::uint8_t>& codes) {
  while (!queue.Empty()) {
    codes.push_back(queue.Pop());
  }
}

std::vector<std::uint8_t> Decode(const std::vector<std::uint8_t>& bytes, const KeyCharset& charset,
                                 KeyDecoder::Clock::duration gap) {
  KeyCodeQueue queue;
  KeyDecoder decoder(kWindow, queue);
  decoder.UseCharset(charset);
  KeyDecoder::Clock::time_point now{};
  std::vector<std::uint8_t> codes;
  for (const std::uint8_t byte : bytes) {
    decoder.Expire(now);
    TakeAll(queue, codes);
    decoder.Feed(byte, now);
    Require(queue.Size() <= kMostCodesPerByte);
    TakeAll(queue, codes);
    now += gap;
  }
  decoder.EndOfInput();
  TakeAll(queue, codes);
  Require(!decoder.Holding());
  return codes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  const Set& set = Sets()[data[0] % Sets().size()];
  // A NUL byte is Ctrl+2, an extended key too (0, 3).
  std::vector<std::uint8_t> bytes(data + 1, data + size);
  const std::vector<std::uint8_t> codes = Decode(bytes, set.charset, 0ms);
  Require(Decode(bytes, set.charset, kWindow - 1ms) == codes);

  if (!bytes.empty() && bytes.back() == 0x1b) {
    Require(!codes.empty() && codes.back() == 27);
  }
  // The LF of a CR LF pair is the one byte that gives no code of its own.
  if (bytes.empty() || bytes.back() != '\r') {
    std::vector<std::uint8_t> then_enter = codes;
    if (!bytes.empty() && bytes.back() == 0x1b) {
      // The Escape that ended the input becomes Alt+Enter.
      then_enter.back() = 0;
      then_enter.push_back(28);
    } else {
      then_enter.push_back(13);
    }
    bytes.push_back('\n');
    Require(Decode(bytes, set.charset, 0ms) == then_enter);
    then_enter.push_back(set.code);
    bytes.insert(bytes.end(), set.letter.begin(), set.letter.end());
    Require(Decode(bytes, set.charset, 0ms) == then_enter);
  }
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (codes[i] == 0) {
      Require(i + 1 < codes.size());
      Require(codes[i + 1] != 13 && codes[i + 1] != 27 && codes[i + 1] != 0);
      ++i;
    }
  }
  return 0;
}

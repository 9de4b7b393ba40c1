// Feeds arbitrary bytes to the key decoder and checks what must hold for any
// input: every byte is taken and nothing stays held at the end; an ESC that
// ends the input is Escape; every extended key is 0 and then one code that is
// neither Enter nor Escape; bytes that come within the window decode as if
// they came at once; whatever is held, a LF after it settles it and is
// still Enter, so nothing held swallows a byte.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "common/key_decoder.hpp"

namespace {

using namespace std::chrono_literals;

constexpr auto kWindow = 50ms;

void Require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

void TakeAll(KeyDecoder& decoder, std::vector<std::uint8_t>& codes) {
  while (decoder.HasCode()) {
    codes.push_back(decoder.PopCode());
  }
}

std::vector<std::uint8_t> Decode(const std::vector<std::uint8_t>& bytes, KeyDecoder::Clock::duration gap) {
  KeyDecoder decoder(kWindow);
  KeyDecoder::Clock::time_point now{};
  std::vector<std::uint8_t> codes;
  for (const std::uint8_t byte : bytes) {
    decoder.Expire(now);
    TakeAll(decoder, codes);
    decoder.Feed(byte, now);
    TakeAll(decoder, codes);
    now += gap;
  }
  decoder.EndOfInput();
  TakeAll(decoder, codes);
  Require(!decoder.Holding());
  return codes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A NUL byte is a code 0 of its own; leaving it out makes every 0 the
  // start of an extended key.
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < size; ++i) {
    bytes.push_back(data[i] == 0 ? 1 : data[i]);
  }
  const std::vector<std::uint8_t> codes = Decode(bytes, 0ms);
  Require(Decode(bytes, kWindow - 1ms) == codes);

  if (!bytes.empty() && bytes.back() == 0x1b) {
    Require(!codes.empty() && codes.back() == 27);
  }
  // The LF of a CR LF pair is the one byte that gives no code of its own.
  if (bytes.empty() || bytes.back() != '\r') {
    std::vector<std::uint8_t> then_enter = codes;
    then_enter.push_back(13);
    bytes.push_back('\n');
    Require(Decode(bytes, 0ms) == then_enter);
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

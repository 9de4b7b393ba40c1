// Feeds arbitrary bytes to the key decoder and checks what must hold for any
// input: every byte is taken and nothing stays held at the end; an ESC that
// ends the input is Escape; every extended key is 0 and then a code that is
// neither Enter nor Escape; bytes that come within the window decode as if
// they came at once.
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

std::vector<std::uint8_t> Decode(const std::uint8_t* data, std::size_t size, KeyDecoder::Clock::duration gap) {
  KeyDecoder decoder(kWindow);
  KeyDecoder::Clock::time_point now{};
  std::vector<std::uint8_t> codes;
  for (std::size_t i = 0; i < size; ++i) {
    decoder.Expire(now);
    TakeAll(decoder, codes);
    // A NUL byte is a code 0 of its own; leaving it out makes every 0 the
    // start of an extended key.
    decoder.Feed(data[i] == 0 ? 1 : data[i], now);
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
  const std::vector<std::uint8_t> codes = Decode(data, size, 0ms);
  Require(Decode(data, size, kWindow - 1ms) == codes);

  if (size > 0 && data[size - 1] == 0x1b) {
    Require(!codes.empty() && codes.back() == 27);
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

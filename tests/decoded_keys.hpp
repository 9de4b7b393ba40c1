#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/key_decoder.hpp"

// Bytes through the key decoder, as the key tests feed it.

using Codes = std::vector<std::uint8_t>;

// The lone-Escape window of the tests' decoders.
inline constexpr std::chrono::milliseconds kWindow{50};

// Every code the decoder has ready.
inline Codes TakeAll(KeyDecoder& decoder) {
  Codes codes;
  while (decoder.HasCode()) {
    codes.push_back(decoder.PopCode());
  }
  return codes;
}

// Feeds `bytes`, typed in `charset`, one at a time, `gap` apart, taking
// codes as they come, then ends the input.
inline Codes Decode(std::string_view bytes, const KeyCharset& charset, KeyDecoder::Clock::duration gap = {}) {
  KeyDecoder decoder(kWindow);
  decoder.UseCharset(charset);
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

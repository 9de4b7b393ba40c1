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

// Every code the decoder has pushed and not yet taken.
inline Codes TakeAll(KeyCodeQueue& queue) {
  Codes codes;
  while (!queue.Empty()) {
    codes.push_back(queue.Pop());
  }
  return codes;
}

// Feeds `bytes`, typed in `charset`, one at a time, `gap` apart, taking
// codes as they come, then ends the input.
inline Codes Decode(std::string_view bytes, const KeyCharset& charset, KeyDecoder::Clock::duration gap = {}) {
  KeyCodeQueue queue;
  KeyDecoder decoder(kWindow, queue);
  decoder.UseCharset(charset);
  KeyDecoder::Clock::time_point now{};
  Codes codes;
  for (const char byte : bytes) {
    decoder.Expire(now);
    const Codes settled = TakeAll(queue);
    codes.insert(codes.end(), settled.begin(), settled.end());
    decoder.Feed(static_cast<std::uint8_t>(byte), now);
    const Codes fed = TakeAll(queue);
    codes.insert(codes.end(), fed.begin(), fed.end());
    now += gap;
  }
  decoder.EndOfInput();
  const Codes rest = TakeAll(queue);
  codes.insert(codes.end(), rest.begin(), rest.end());
  return codes;
}

#pragma once

#include <array>
#include <cstdint>

#include "montecarlo/random.hpp"

inline constexpr int kLanes = 8;

// Trials drawn by one call: eight groups of eight, so that the lanes' state
// stays in registers for a while.
inline constexpr int kPointsPerDraw = 8 * kLanes;

using Coordinates = std::array<double, kPointsPerDraw>;

// Eight xoshiro256+ streams side by side, so that eight trials are drawn at
// once: lane 0 is the stream of the seed, lane k that stream jumped 2^128
// draws on k times. Trial k of a group takes its x and then its y from
// lane k. The processor's vector registers run the lanes where it has AVX2
// (chosen at start); elsewhere plain code runs the same lanes, so a seed
// gives the same points on every machine.
class EightLaneRandom {
 public:
  explicit EightLaneRandom(std::uint64_t seed);

  // The points of the next `count` trials (1 ... kPointsPerDraw), each
  // coordinate uniform in [0, 1). Trial k of them is trial k % 8 of a group.
  void NextPoints(Coordinates& x, Coordinates& y, int count);

 private:
  // Word-major: words_[w][lane], so that four lanes of a word sit together.
  // Aligned for speed; read with unaligned loads all the same, since a
  // Windows build does not always align the stack to 32 bytes.
  alignas(32) std::array<std::array<std::uint64_t, kLanes>, 4> words_{};
};

#pragma once

#include <array>
#include <cstdint>

#include "common/processor.hpp"

inline constexpr int kLanes = 8;

// Trials drawn by one call: eight groups of eight, so that the lanes' state
// stays in registers for a while.
inline constexpr int kPointsPerDraw = 8 * kLanes;

using Coordinates = std::array<double, kPointsPerDraw>;

// The lanes' state, word-major: words[w][lane], so that the eight lanes of
// a word sit together.
using LaneWords = std::array<std::array<std::uint64_t, kLanes>, 4>;

struct SamplingRoute;

// Eight xoshiro256+ streams side by side, so that eight trials are drawn at
// once: lane 0 is the stream of the seed, lane k that stream jumped 2^128
// draws on k times. Trial k of a group takes its x and then its y from
// lane k. Whole draws run on the processor's vector registers, through the
// code built for `route` (montecarlo/sampling_routes.hpp); a draw cut short
// runs plain code. A seed gives the same points on every route.
class EightLaneRandom {
 public:
  explicit EightLaneRandom(std::uint64_t seed, Route route = FastestRoute());

  // The points of the next `count` trials (1 ... kPointsPerDraw), each
  // coordinate uniform in [0, 1). Trial k of them is trial k % 8 of a group.
  // Returns how many of them lie strictly inside the unit circle, as
  // InsideUnitCircle (montecarlo/hit_test.hpp) decides it.
  int NextPoints(Coordinates& x, Coordinates& y, int count);

 private:
  // Aligned for speed; read with unaligned moves all the same, since a
  // Windows build does not always align the stack to 64 bytes.
  alignas(64) LaneWords words_{};
  const SamplingRoute* route_;
};

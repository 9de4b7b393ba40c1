#pragma once

#include <cstdint>
#include <vector>

#include "montecarlo/eight_lanes.hpp"
#include "montecarlo/random.hpp"

// The eight lanes as plain scalar streams: the seed's stream, jumped once
// more for each lane.
inline std::vector<Xoshiro256Plus> LaneModel(std::uint64_t seed) {
  std::vector<Xoshiro256Plus> lanes;
  Xoshiro256Plus stream(seed);
  for (int lane = 0; lane < kLanes; ++lane) {
    lanes.push_back(stream);
    stream.Jump();
  }
  return lanes;
}

#pragma once

#include <cstdint>

// At most 21,474,836, so that hits * 100 stays inside 32 bits.
inline constexpr std::int32_t kTrials = 10'000'000;

struct EstimatorState {
  std::int32_t trials = kTrials;
  std::int32_t hits = 0;
  double estimate = 0.0;
};

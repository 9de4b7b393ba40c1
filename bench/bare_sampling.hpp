#pragma once

#include <cstdint>

#include "montecarlo/random.hpp"

// The sampling loop with no key test at all: the floor to time against.
inline std::int32_t CountHitsWithoutKeyTest(Xoshiro256Plus& random, std::int32_t trials) {
  std::int32_t hits = 0;
  for (std::int32_t i = 1; i <= trials; ++i) {
    const double x = random.NextUniform();
    const double y = random.NextUniform();
    hits += x * x + y * y < 1.0 ? 1 : 0;
  }
  return hits;
}

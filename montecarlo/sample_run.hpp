#pragma once

#include <cstdint>

#include "common/console.hpp"
#include "montecarlo/estimator_state.hpp"
#include "montecarlo/handle_key.hpp"

// Draws `trials` points uniform in the unit square, counts into `state.hits`
// those strictly inside the unit circle, and answers a waiting key after each
// trial. Returns 4 * hits / trials.
//
// The count is kept in a register and published to `state.hits` before each
// key is answered and at the end: nobody else can look at it in between.
template <ConsoleIo Io, typename Random>
double SampleRun(Io& io, Random& random, EstimatorState& state, std::int32_t trials) {
  std::int32_t hits = 0;
  for (std::int32_t i = 1; i <= trials; ++i) {
    const double x = random.NextUniform();
    const double y = random.NextUniform();
    // Added, not branched on: a hit is a coin toss the processor cannot predict.
    hits += x * x + y * y < 1.0 ? 1 : 0;
    if (io.KeyWaiting()) {
      state.hits = hits;
      HandleKey(io, state, trials, i, hits);
    }
  }
  state.hits = hits;
  return static_cast<double>(hits) / static_cast<double>(trials) * 4.0;
}

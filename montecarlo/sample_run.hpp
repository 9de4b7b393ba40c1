#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "common/console.hpp"
#include "montecarlo/eight_lanes.hpp"
#include "montecarlo/estimator_state.hpp"
#include "montecarlo/handle_key.hpp"
#include "montecarlo/hit_test.hpp"

// Draws `trials` points uniform in the unit square, counts into `state.hits`
// those strictly inside the unit circle, and answers a waiting key after each
// trial. Returns 4 * hits / trials.
//
// The trials are drawn 64 at a time, as the generator's eight lanes run, and
// then counted one by one with the key test after each. When the console
// lets those tests be left out (it has had no input notice), the hits are
// added together; a key that comes meanwhile is answered at the next draw.
//
// The count is kept in a register and published to `state.hits` before each
// key is answered and at the end: nobody else can look at it in between.
template <ConsoleIo Io, typename Random>
double SampleRun(Io& io, Random& random, EstimatorState& state, std::int32_t trials) {
  std::int32_t hits = 0;
  Coordinates x{};
  Coordinates y{};
  const auto run_draw = [&](std::int32_t first, int count) {
    const int inside_count = random.NextPoints(x, y, count);
    if (io.SkipKeyTests(count)) {
      hits += inside_count;
      return;
    }
    const std::uint64_t inside = InsideUnitCircle(x, y, count);
    for (int k = 0; k < count; ++k) {
      hits += static_cast<std::int32_t>((inside >> static_cast<unsigned>(k)) & 1U);
      if (io.KeyWaiting()) {
        state.hits = hits;
        HandleKey(io, state, trials, first + k, hits);
      }
    }
  };
  std::int32_t first = 1;
  for (; trials - first >= kPointsPerDraw - 1; first += kPointsPerDraw) {
    run_draw(first, kPointsPerDraw);
  }
  if (first <= trials) {
    run_draw(first, trials - first + 1);
  }
  state.hits = hits;
  return static_cast<double>(hits) / static_cast<double>(trials) * 4.0;
}

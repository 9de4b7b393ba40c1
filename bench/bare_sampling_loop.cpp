// The sampling loop alone, with the same generator and seed source as
// pi_montecarlo but no console, no key test and one printf.
#include <cstdint>
#include <cstdio>

#include "common/clock.hpp"
#include "montecarlo/estimator_state.hpp"
#include "montecarlo/random.hpp"

int main() {
  Xoshiro256Plus random(SeedFromTimeOfDay(ReadTimeOfDay()));
  std::int32_t hits = 0;
  for (std::int32_t i = 1; i <= kTrials; ++i) {
    const double x = random.NextUniform();
    const double y = random.NextUniform();
    if (x * x + y * y < 1.0) {
      ++hits;
    }
  }
  std::printf("%.10f\n", static_cast<double>(hits) / kTrials * 4.0);
}

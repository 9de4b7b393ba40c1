// The sampling loop alone, with the same generator and seed source as
// pi_montecarlo but no console, no key test and one printf.
#include <cstdio>

#include "bench/bare_sampling.hpp"
#include "common/clock.hpp"
#include "montecarlo/estimator_state.hpp"
#include "montecarlo/random.hpp"

int main() {
  Xoshiro256Plus random(SeedFromTimeOfDay(ReadTimeOfDay()));
  std::printf("%.10f\n", static_cast<double>(CountHitsWithoutKeyTest(random, kTrials)) / kTrials * 4.0);
}

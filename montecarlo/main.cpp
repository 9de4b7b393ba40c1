/*
 * Seeds the generator from the time of day, runs the trials and prints the results. SampleRun
 * leaves the hit count in `estimator`, where the final report reads it beside the estimate.
 */
#include "common/clock.hpp"
#include "common/console.hpp"
#include "montecarlo/eight_lanes.hpp"
#include "montecarlo/estimator_state.hpp"
#include "montecarlo/random.hpp"
#include "montecarlo/reports.hpp"
#include "montecarlo/sample_run.hpp"

namespace {

EstimatorState estimator;

}  // namespace

int main() {
  Console console("pi_montecarlo", Console::Keys::kRead);
  WriteHeader(console, estimator.trials);
  EightLaneRandom random(SeedFromTimeOfDay(ReadTimeOfDay()));
  estimator.estimate = SampleRun(console, random, estimator, estimator.trials);
  WriteFinalReport(console, estimator);
  console.Exit(0);
}

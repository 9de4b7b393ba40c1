/*
 * Writes the console lines that frame a run: the header before the trials, the results after them.
 * The final report derives its percentage and accuracy from the hits and trials in the state, so
 * both must be final by then.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

#include "common/console.hpp"
#include "common/line.hpp"
#include "montecarlo/estimator_state.hpp"
#include "montecarlo/texts.hpp"

template <ConsoleIo Io>
void WriteHeader(Io& io, std::int32_t trials) {
  io.WriteLine(Line{}.Text(montecarlo_text::kTitle).View());
  io.WriteLine(Line{}.Text(montecarlo_text::kTrialCount).Integer(trials).View());
  io.WriteLine(Line{}.Text(montecarlo_text::kEnterHint).View());
  io.WriteLine(Line{}.Text(montecarlo_text::kEscapeHint).View());
  io.WriteLine("");
}

template <ConsoleIo Io>
void WriteFinalReport(Io& io, const EstimatorState& state) {
  const double hit_percent = static_cast<double>(state.hits * 100) / static_cast<double>(state.trials);
  // The square root of the hit count, its statistical spread, scaled by 4 / trials as the estimate
  // is: 785,398 hits in 1,000,000 trials give 886.2 · 4 / 1,000,000, about 0.0035.
  const double accuracy = std::sqrt(static_cast<double>(state.hits)) * 4.0 / static_cast<double>(state.trials);
  io.WriteLine(Line{}.Text(montecarlo_text::kFinalResults).View());
  io.WriteLine(Line{}
                   .Text(montecarlo_text::kHits)
                   .Integer(state.hits)
                   .Text(montecarlo_text::kOpenParenthesis)
                   .Fixed(hit_percent, 2, 2)
                   .Text(montecarlo_text::kHitsPercent)
                   .View());
  io.WriteLine(Line{}.Text(montecarlo_text::kResult).Fixed(state.estimate, 11, 10).View());
  io.WriteLine(Line{}.Text(montecarlo_text::kAccuracy).Fixed(accuracy, 11, 10).View());
  // Signed: positive when the estimate falls below π.
  io.WriteLine(Line{}.Text(montecarlo_text::kError).Fixed(std::numbers::pi - state.estimate, 11, 10).View());
}

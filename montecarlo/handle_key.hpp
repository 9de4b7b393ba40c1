#pragma once

#include <cstdint>

#include "common/console.hpp"
#include "common/line.hpp"
#include "montecarlo/estimator_state.hpp"
#include "montecarlo/texts.hpp"

inline constexpr std::uint8_t kEnterKey = 13;
inline constexpr std::uint8_t kEscapeKey = 27;

// Answers one waiting key after trial `i`, with `hits` counted up to it:
// Enter writes a status report, Escape a summary and ends the program with
// status 0; any other code is read and ignored.
template <ConsoleIo Io>
void HandleKey(Io& io, EstimatorState& state, std::int32_t trials, std::int32_t i, std::int32_t hits) {
  const std::uint8_t key = io.ReadKey();
  if (key != kEnterKey && key != kEscapeKey) {
    return;
  }
  const double percent_done = static_cast<double>(i) / static_cast<double>(trials) * 100.0;
  if (key == kEscapeKey) {
    io.WriteLine(Line{}
                     .Text(montecarlo_text::kStoppedAfter)
                     .Fixed(percent_done, 2, 0)
                     .Text(montecarlo_text::kStoppedPercent)
                     .View());
  } else {
    io.WriteLine(Line{}
                     .Text(montecarlo_text::kDone)
                     .Integer(i)
                     .Text(montecarlo_text::kOpenParenthesis)
                     .Fixed(percent_done, 2, 0)
                     .Text(montecarlo_text::kDonePercent)
                     .View());
  }
  state.estimate = static_cast<double>(hits * 4) / static_cast<double>(i);
  io.WriteLine(Line{}.Text(montecarlo_text::kSoFar).Fixed(state.estimate, 11, 10).View());
  if (key == kEscapeKey) {
    io.Exit(0);
  }
  io.WriteLine("");
}

#pragma once

#include <cstdint>
#include <numbers>

#include "common/console.hpp"
#include "common/line.hpp"
#include "series/texts.hpp"

// The estimate, the accuracy 1/n and the error against π at extended
// precision.
template <ConsoleIo Io>
void WriteSeriesReport(Io& io, std::int32_t n, double estimate) {
  io.WriteLine(Line{}.Text(series_text::kEstimate).Fixed(estimate, 11, 10).View());
  io.WriteLine(Line{}.Text(series_text::kAccuracy).Fixed(1.0L / n, 11, 10).View());
  io.WriteLine(Line{}.Text(series_text::kError).Fixed(std::numbers::pi_v<long double> - estimate, 11, 10).View());
}

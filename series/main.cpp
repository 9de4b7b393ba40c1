/*
 * Sums 1/i² over ten million terms, turns the sum into an estimate of π and reports it.
 */
#include <cstdint>

#include "common/console.hpp"
#include "series/estimate.hpp"
#include "series/report.hpp"
#include "series/series_sum.hpp"

namespace {

struct SeriesState {
  std::int32_t term_count = 0;
  double sum = 0.0;
};

SeriesState series;

}  // namespace

int main() {
  Console console("pi_series", Console::Keys::kIgnored);
  series.term_count = 10'000'000;
  series.sum = SeriesSum(series.term_count);
  // From here `sum` holds the estimate, no longer the series' sum: about 1.644934 becomes
  // 3.141593.
  series.sum = EstimateFromSum(series.sum);
  WriteSeriesReport(console, series.term_count, series.sum);
  console.Exit(0);
}

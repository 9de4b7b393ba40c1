#include "series/series_sum.hpp"

#include <algorithm>
#include <array>

#include "common/processor.hpp"
#include "series/sum_by_runs.hpp"

namespace {

// Enough terms for the divisions to run in vector registers, few enough to
// stay in the first-level cache.
constexpr std::int32_t kBlock = 256;

// The terms of a block are independent, so they are divided side by side;
// vector division rounds each quotient exactly as scalar division does.
// Their sum is then taken strictly in order, which keeps every bit.
[[gnu::always_inline]] inline double AddTerms(double sum, std::int32_t first, std::int32_t last) {
  std::array<double, kBlock> terms{};
  std::int32_t i = first;
  for (; last - i >= kBlock - 1; i += kBlock) {
    for (std::int32_t k = 0; k < kBlock; ++k) {
      terms[k] = SeriesTerm(i + k);
    }
    for (const double term : terms) {
      sum += term;
    }
  }
  for (; i <= last; ++i) {
    sum += SeriesTerm(i);
  }
  return sum;
}

double AddTermsPlain(double sum, std::int32_t first, std::int32_t last) { return AddTerms(sum, first, last); }

#if defined(__x86_64__)
// The same code compiled for AVX2, chosen when the processor has it.
[[gnu::target("avx2")]] double AddTermsAvx2(double sum, std::int32_t first, std::int32_t last) {
  return AddTerms(sum, first, last);
}

double AddTermsHere(double sum, std::int32_t first, std::int32_t last) {
  static const bool avx2 = ProcessorHasAvx2();
  return avx2 ? AddTermsAvx2(sum, first, last) : AddTermsPlain(sum, first, last);
}
#else
double AddTermsHere(double sum, std::int32_t first, std::int32_t last) { return AddTermsPlain(sum, first, last); }
#endif

}  // namespace

double SeriesSum(std::int32_t n) {
  const double sum = AddTermsHere(1.0, 2, std::min(n, kSeriesRunsFrom - 1));
  return SumByRuns(sum, kSeriesRunsFrom, n, SeriesTerm);
}

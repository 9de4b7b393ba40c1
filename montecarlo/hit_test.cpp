/*
 * Packs one comparison per point into a 64-bit mask, so `count` must not exceed 64.
 */
#include "montecarlo/hit_test.hpp"

std::uint64_t InsideUnitCircle(const Coordinates& x, const Coordinates& y, int count) {
  std::uint64_t inside = 0;
  for (int k = 0; k < count; ++k) {
    inside |= (x[k] * x[k] + y[k] * y[k] < 1.0 ? std::uint64_t{1} : 0) << static_cast<unsigned>(k);
  }
  return inside;
}

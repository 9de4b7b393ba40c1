#pragma once

#include "common/lanes.hpp"

// One term, as the plain loop forms it: 1.0 / i / i, two divisions, never
// i·i. The index comes as a double (exact for every index there is), alone
// or in lanes side by side.
inline constexpr auto SeriesTerm = [](auto i) __attribute__((always_inline)) { return 1.0 / i / i; };

// The same term with one division, claim by claim (the tests name the
// claims they check):
// Term 1. With q = 1.0 / i rounded, q0 = q·q is within an ulp or so of
//   q / i; the residual r = q − q0·i, taken in one fused step, corrects it
//   as a Newton step would, and q0 + r·q, rounded once, is q / i rounded:
//   the second division's result.
// Term 2. That holds not for every double but for every i in [2, 2³¹],
//   which a test checks one by one; division and fused multiply-add are both
//   correctly rounded, so the check holds on every processor that has them.
// Only where the fused step is an instruction: done in software it is slower
// than the division it saves.
inline constexpr auto SeriesTermByFma = [](auto i) __attribute__((always_inline)) {
  const auto q = 1.0 / i;
  const auto q0 = q * q;
  const auto r = FusedMultiplyAdd(-q0, i, q);
  return FusedMultiplyAdd(r, q, q0);
};

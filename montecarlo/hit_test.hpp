#pragma once

#include <cstdint>

#include "montecarlo/eight_lanes.hpp"

// The hit test of `count` trials at once: bit k is set when point k lies
// strictly inside the unit circle, x² + y² < 1, both squares formed before
// the sum and the comparison made on the rounded sum.
std::uint64_t InsideUnitCircle(const Coordinates& x, const Coordinates& y, int count);

// How many of those `count` trials lie inside: the bits above, counted (by
// the processor's POPCNT instruction on the AVX2 route, which every AVX2
// processor has).
int HitsInsideUnitCircle(const Coordinates& x, const Coordinates& y, int count);

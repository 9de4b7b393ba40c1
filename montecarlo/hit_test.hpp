#pragma once

#include <cstdint>

#include "montecarlo/eight_lanes.hpp"

// The hit test of `count` trials at once: bit k is set when point k lies
// strictly inside the unit circle, x² + y² < 1, both squares formed before
// the sum and the comparison made on the rounded sum. Plain code: it serves
// the trials a key may be waiting at, one at a time.
std::uint64_t InsideUnitCircle(const Coordinates& x, const Coordinates& y, int count);

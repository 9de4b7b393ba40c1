#pragma once

#include "common/processor.hpp"
#include "montecarlo/eight_lanes.hpp"

// A whole draw's work, built for each kind of processor from one source
// (montecarlo/whole_draw.hpp): its 64 points from the lanes, and how many of
// them lie strictly inside the unit circle. Every route gives the same
// points and the same count.
struct SamplingRoute {
  void (*draw_points)(LaneWords& words, Coordinates& x, Coordinates& y);
  int (*hits_in_whole)(const Coordinates& x, const Coordinates& y);
};

// The code of `route`, or the baseline's where the build has no code of its
// own for it; only for a route ProcessorRuns(route) says this processor
// runs.
const SamplingRoute& SamplingRouteOn(Route route);

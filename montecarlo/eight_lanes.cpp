#include "montecarlo/eight_lanes.hpp"

#include <bit>
#include <cassert>
#include <cstddef>

#include "montecarlo/hit_test.hpp"
#include "montecarlo/random.hpp"
#include "montecarlo/sampling_routes.hpp"

namespace {

// A draw cut short, in plain code. Out of line, so that the whole draws,
// every draw but a run's last, save no registers for it: inlined, its
// registers and stack frame made SampleRun 1% slower.
[[gnu::noinline]] int NextPointsOneByOne(LaneWords& words, Coordinates& x, Coordinates& y, int count) {
  const auto next = [&words](int lane) { return UniformFromBits<double>(Xoshiro256PlusStep(Column{words, lane})); };
  for (int k = 0; k < count; ++k) {
    x[k] = next(k % kLanes);
    y[k] = next(k % kLanes);
  }
  return std::popcount(InsideUnitCircle(x, y, count));
}

}  // namespace

EightLaneRandom::EightLaneRandom(std::uint64_t seed, Route route) : route_(&SamplingRouteOn(route)) {
  Xoshiro256Plus stream(seed);
  for (int lane = 0; lane < kLanes; ++lane) {
    for (std::size_t w = 0; w < words_.size(); ++w) {
      words_[w][lane] = stream.State()[w];
    }
    stream.Jump();
  }
}

int EightLaneRandom::NextPoints(Coordinates& x, Coordinates& y, int count) {
  assert(count >= 1 && count <= kPointsPerDraw);
  if (count == kPointsPerDraw) {
    route_->draw_points(words_, x, y);
    return route_->hits_in_whole(x, y);
  }
  return NextPointsOneByOne(words_, x, y, count);
}

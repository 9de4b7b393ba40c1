/*
 * Seeds eight generator lanes and draws points from them, counting the hits. A full draw goes
 * through the route's functions, a shorter one through the scalar code here. Both advance the same
 * words_, so they must step the lanes alike or a seed's points would depend on how the draws are
 * cut.
 */
#include "montecarlo/eight_lanes.hpp"

#include <bit>
#include <cstddef>

#include "montecarlo/hit_test.hpp"
#include "montecarlo/random.hpp"
#include "montecarlo/sampling_routes.hpp"

namespace {

// One xoshiro256+ step of lane `lane`: its 64 bits out.
std::uint64_t Step(LaneWords& words, int lane) {
  std::uint64_t& s0 = words[0][lane];
  std::uint64_t& s1 = words[1][lane];
  std::uint64_t& s2 = words[2][lane];
  std::uint64_t& s3 = words[3][lane];
  const std::uint64_t result = s0 + s3;
  const std::uint64_t shifted = s1 << 17U;
  s2 ^= s0;
  s3 ^= s1;
  s1 ^= s2;
  s0 ^= s3;
  s2 ^= shifted;
  s3 = (s3 << 45U) | (s3 >> 19U);
  return result;
}

// Keeps the top 53 bits, which a double holds exactly: all ones give 1 − 2^-53, so 1.0 never comes
// out.
double Uniform(std::uint64_t bits) { return static_cast<double>(bits >> 11U) * 0x1p-53; }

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
  if (count == kPointsPerDraw) {
    route_->draw_points(words_, x, y);
    return route_->hits_in_whole(x, y);
  }
  // A count of 10 uses lanes 0 to 7, then 0 and 1 again; the next call still starts at lane 0.
  for (int k = 0; k < count; ++k) {
    const int lane = k % kLanes;
    x[k] = Uniform(Step(words_, lane));
    y[k] = Uniform(Step(words_, lane));
  }
  return std::popcount(InsideUnitCircle(x, y, count));
}

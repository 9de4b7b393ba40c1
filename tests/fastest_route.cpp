// Runs the code of the route FastestRoute() chooses, a draw of points and
// the series' sum, then names the route: a processor that lacks an
// instruction of that route ends it with SIGILL first.
#include <cstdio>

#include "common/processor.hpp"
#include "montecarlo/eight_lanes.hpp"
#include "series/series_sum.hpp"

int main() {
  const Route route = FastestRoute();
  EightLaneRandom random(1, route);
  Coordinates x{};
  Coordinates y{};
  const int hits = random.NextPoints(x, y, kPointsPerDraw);
  const double sum = SeriesSumOnRoute(route, kSeriesRunsFrom + 1000);
  std::printf("%s %d %.17g\n", RouteName(route), hits, sum);
  return 0;
}

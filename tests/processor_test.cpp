#include "common/processor.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

#include "common/route_table.hpp"

namespace {

using testing::ElementsAre;

// Each route runs the code of the one before it too, so the fastest is the
// widest this processor runs, not the first.
TEST(FastestRoute, IsTheWidestRouteThisProcessorRuns) {
  Route widest = Route::kBaseline;
  if (ProcessorRuns(Route::kAvx512)) {
    widest = Route::kAvx512;
  } else if (ProcessorRuns(Route::kAvx2)) {
    widest = Route::kAvx2;
  }
  EXPECT_STREQ(RouteName(FastestRoute()), RouteName(widest));
}

// A build with the baseline's code alone, as off x86-64, or with every
// route's: each route has code, its own or the baseline's.
TEST(RouteTable, ARouteTheBuildLacksRunsTheBaselinesCode) {
  EXPECT_THAT(RouteTable(std::to_array({'b'})), ElementsAre('b', 'b', 'b'));
  EXPECT_THAT(RouteTable(std::to_array({'b', '2'})), ElementsAre('b', '2', 'b'));
  EXPECT_THAT(RouteTable(std::to_array({'b', '2', '5'})), ElementsAre('b', '2', '5'));
}

}  // namespace

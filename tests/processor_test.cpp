#include "common/processor.hpp"

#include <gtest/gtest.h>

namespace {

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

}  // namespace

#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "common/processor.hpp"

// A suite run once for each route of common/processor.hpp; a route this
// processor does not run is skipped, saying so.
class EveryRoute : public testing::TestWithParam<Route> {
 protected:
  void SetUp() override {
    if (!ProcessorRuns(GetParam())) {
      GTEST_SKIP() << "this processor does not run the " << RouteName(GetParam()) << " route";
    }
  }
};

inline void PrintTo(Route route, std::ostream* out) { *out << RouteName(route); }

inline std::string NameOfRoute(const testing::TestParamInfo<Route>& route) { return RouteName(route.param); }

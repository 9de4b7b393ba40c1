#pragma once

#include <array>
#include <cstddef>

#include "common/processor.hpp"

// A program's code for each route, by Route, from the code this build has:
// the baseline's first, then each route's in order as far as the build goes
// (off x86-64, the baseline alone). A route the build lacks runs the
// baseline's code, so every entry is code.
template <typename Code, std::size_t kBuilt>
constexpr std::array<Code, kRoutes.size()> RouteTable(const std::array<Code, kBuilt>& built) {
  static_assert(kBuilt >= 1 && kBuilt <= kRoutes.size());
  std::array<Code, kRoutes.size()> table{};
  for (std::size_t route = 0; route < table.size(); ++route) {
    table[route] = built[route < kBuilt ? route : 0];
  }
  return table;
}

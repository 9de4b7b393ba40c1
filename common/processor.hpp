#pragma once

#include <array>

#include "common/platform.hpp"

// The kinds of processor the vector code is built for, each running the one
// before it too: the baseline (SSE2 on x86-64, NEON on aarch64: what every
// processor of the build's kind has), AVX2 with FMA and POPCNT, and AVX-512
// (F, DQ and VL). Each program takes the fastest its processor runs, once,
// at start.
enum class Route { kBaseline, kAvx2, kAvx512 };

inline constexpr std::array<Route, 3> kRoutes = {Route::kBaseline, Route::kAvx2, Route::kAvx512};

// "baseline", "avx2" or "avx512": for the tests and the benchmarks.
inline const char* RouteName(Route route) {
  switch (route) {
    case Route::kBaseline: return "baseline";
    case Route::kAvx2: return "avx2";
    case Route::kAvx512: return "avx512";
  }
  return "?";
}

// Whether this processor, and the system under it, runs the code of
// `route` (common/platform.hpp asks them).
inline bool ProcessorRuns(Route route) {
  const ProcessorFeatures features = ReadProcessorFeatures();
  switch (route) {
    case Route::kBaseline: return true;
    case Route::kAvx2: return features.avx2;
    case Route::kAvx512: return features.avx2 && features.avx512;
  }
  return false;
}

// The fastest route this processor runs, chosen at the first call.
inline Route FastestRoute() {
  static const Route fastest = [] {
    Route best = Route::kBaseline;
    for (const Route route : kRoutes) {
      if (ProcessorRuns(route)) {
        best = route;
      }
    }
    return best;
  }();
  return fastest;
}

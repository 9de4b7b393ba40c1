#pragma once

#include <array>

// The loader's answers where glibc gives them, unless a build asks for the
// compiler's probe (PI_COMPILER_CPU_PROBE: the probe of Windows builds,
// built on Linux to be tested under emulated processors).
#if defined(__x86_64__) && __has_include(<sys/platform/x86.h>) && !defined(PI_COMPILER_CPU_PROBE)
#define PI_LOADER_CPU_PROBE
// The header is written in C, whose _Bool clang's C++ does not know.
#define _Bool bool
#include <sys/platform/x86.h>
#undef _Bool
#endif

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
// `route`. glibc reads it from what its loader found at start, with no
// instruction of its own (libgcc's probe behind __builtin_cpu_supports asks
// the processor a dozen times, about 50 µs at every start under a
// hypervisor); elsewhere, as on Windows, the compiler's probe answers.
// Only the baseline off x86-64.
inline bool ProcessorRuns(Route route) {
#if defined(PI_LOADER_CPU_PROBE)
  // POPCNT too: the AVX2 hit count uses it, and a virtual processor may
  // offer AVX2 without it.
  const bool avx2 = CPU_FEATURE_ACTIVE(AVX2) && CPU_FEATURE_ACTIVE(FMA) && CPU_FEATURE_ACTIVE(POPCNT);
  const bool avx512 = CPU_FEATURE_ACTIVE(AVX512F) && CPU_FEATURE_ACTIVE(AVX512DQ) && CPU_FEATURE_ACTIVE(AVX512VL);
#elif defined(__x86_64__)
  // Static constructors may run before the compiler's own probe.
  __builtin_cpu_init();
  const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") && __builtin_cpu_supports("popcnt");
  const bool avx512 =
      __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl");
#else
  const bool avx2 = false;
  const bool avx512 = false;
#endif
  switch (route) {
    case Route::kBaseline: return true;
    case Route::kAvx2: return avx2;
    case Route::kAvx512: return avx2 && avx512;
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

#include "common/platform.hpp"

// The loader's answers where glibc gives them, unless a build asks for the
// compiler's probe (PI_COMPILER_CPU_PROBE: the probe of Windows builds,
// built on Linux to be tested under emulated processors). glibc reads them
// from what its loader found at start, with no instruction of its own
// (libgcc's probe behind __builtin_cpu_supports asks the processor a dozen
// times, about 50 µs at every start under a hypervisor).
#if defined(__x86_64__) && __has_include(<sys/platform/x86.h>) && !defined(PI_COMPILER_CPU_PROBE)
#define PI_LOADER_CPU_PROBE
#include <sys/platform/x86.h>
#endif

ProcessorFeatures ReadProcessorFeatures() {
#if defined(PI_LOADER_CPU_PROBE)
  return {.avx2 = CPU_FEATURE_ACTIVE(AVX2) && CPU_FEATURE_ACTIVE(FMA) && CPU_FEATURE_ACTIVE(POPCNT),
          .avx512 = CPU_FEATURE_ACTIVE(AVX512F) && CPU_FEATURE_ACTIVE(AVX512DQ) && CPU_FEATURE_ACTIVE(AVX512VL)};
#elif defined(__x86_64__)
  // Static constructors may run before the compiler's own probe.
  __builtin_cpu_init();
  return {.avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") && __builtin_cpu_supports("popcnt"),
          .avx512 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
                    __builtin_cpu_supports("avx512vl")};
#else
  return {};
#endif
}

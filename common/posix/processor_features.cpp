#include "common/platform.hpp"

// The loader's answers where glibc gives them: it reads them from what its
// loader found at start, with no instruction of its own (libgcc's probe
// behind __builtin_cpu_supports asks the processor a dozen times, about
// 50 µs at every start under a hypervisor). Elsewhere on x86-64, that probe.
#if defined(__x86_64__) && __has_include(<sys/platform/x86.h>)
#define PI_LOADER_CPU_PROBE
#include <sys/platform/x86.h>
#elif defined(__x86_64__)
#include "common/compiler_processor_probe.hpp"
#endif

ProcessorFeatures ReadProcessorFeatures() {
#if defined(PI_LOADER_CPU_PROBE)
  return {.avx2 = CPU_FEATURE_ACTIVE(AVX2) && CPU_FEATURE_ACTIVE(FMA) && CPU_FEATURE_ACTIVE(POPCNT),
          .avx512 = CPU_FEATURE_ACTIVE(AVX512F) && CPU_FEATURE_ACTIVE(AVX512DQ) && CPU_FEATURE_ACTIVE(AVX512VL)};
#elif defined(__x86_64__)
  return CompilerProbedFeatures();
#else
  return {};
#endif
}

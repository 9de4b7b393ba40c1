#include "common/platform.hpp"

// The compiler's probe: Windows keeps no loader's answers to read.
ProcessorFeatures ReadProcessorFeatures() {
  // Static constructors may run before the compiler's own probe.
  __builtin_cpu_init();
  return {.avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") && __builtin_cpu_supports("popcnt"),
          .avx512 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
                    __builtin_cpu_supports("avx512vl")};
}

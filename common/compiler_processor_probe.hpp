#pragma once

#include "common/platform.hpp"

// What the compiler's probe (libgcc's, behind __builtin_cpu_supports) finds
// on x86-64: the answer where no loader's answers can be read.
inline ProcessorFeatures CompilerProbedFeatures() {
  // Static constructors may run before the compiler's own probe.
  __builtin_cpu_init();
  return {.avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") && __builtin_cpu_supports("popcnt"),
          .avx512 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
                    __builtin_cpu_supports("avx512vl")};
}

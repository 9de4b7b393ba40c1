#pragma once

// Whether the processor runs AVX2 code: the vector paths are chosen by it at
// run time, so one build runs everywhere. Always false off x86-64.
inline bool ProcessorHasAvx2() {
#if defined(__x86_64__)
  // Static constructors may run before the compiler's own feature probe.
  __builtin_cpu_init();
  return static_cast<bool>(__builtin_cpu_supports("avx2"));
#else
  return false;
#endif
}

// Whether it runs AVX2 code with fused multiply-add as well (the series' own
// vector route). Always false off x86-64.
inline bool ProcessorHasAvx2AndFma() {
#if defined(__x86_64__)
  return ProcessorHasAvx2() && static_cast<bool>(__builtin_cpu_supports("fma"));
#else
  return false;
#endif
}

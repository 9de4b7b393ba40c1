#pragma once

// The lanes' arithmetic on four lanes at once, for processors with AVX2.
#include <immintrin.h>

// Four lanes' steps at once: the same operations as Step. AVX2 has no 64-bit
// rotate: a rotate is two shifts and an or.
[[gnu::target("avx2")]] inline __m256i StepFour(__m256i& s0, __m256i& s1, __m256i& s2, __m256i& s3) {
  const __m256i result = _mm256_add_epi64(s0, s3);
  const __m256i shifted = _mm256_slli_epi64(s1, 17);
  s2 = _mm256_xor_si256(s2, s0);
  s3 = _mm256_xor_si256(s3, s1);
  s1 = _mm256_xor_si256(s1, s2);
  s0 = _mm256_xor_si256(s0, s3);
  s2 = _mm256_xor_si256(s2, shifted);
  s3 = _mm256_or_si256(_mm256_slli_epi64(s3, 45), _mm256_srli_epi64(s3, 19));
  return result;
}

// (bits >> 11) · 2^-53 for four lanes, with no 64-bit integer to double
// conversion in AVX2. With m = bits >> 12 and b the bit below it, the double
// whose bits are those of 1.0 or'd with m is 1 + m·2^-52, and the one whose
// bits are those of 1.0 less b is 1 − b·2^-53. Their difference is
// m·2^-52 + b·2^-53 = (bits >> 11)·2^-53, and it is exact: both lie in
// [1 − 2^-53, 2), within a factor of two of each other.
[[gnu::target("avx2")]] inline __m256d UniformFour(__m256i bits) {
  const __m256i one = _mm256_set1_epi64x(0x3ff0000000000000);
  const __m256d high = _mm256_castsi256_pd(_mm256_or_si256(_mm256_srli_epi64(bits, 12), one));
  const __m256i low_bit = _mm256_and_si256(_mm256_srli_epi64(bits, 11), _mm256_set1_epi64x(1));
  const __m256d below = _mm256_castsi256_pd(_mm256_sub_epi64(one, low_bit));
  return _mm256_sub_pd(high, below);
}

#pragma once

#include <array>
#include <cstdint>

#include "common/clock.hpp"

// xoshiro256+: fast, and its top 53 bits are what a uniform double needs.
class Xoshiro256Plus {
 public:
  // The four words of state come from SplitMix64, so any seed, 0 included,
  // gives a well-mixed start.
  explicit Xoshiro256Plus(std::uint64_t seed) {
    for (auto& word : state_) {
      seed += 0x9e3779b97f4a7c15U;
      std::uint64_t mixed = seed;
      mixed = (mixed ^ (mixed >> 30U)) * 0xbf58476d1ce4e5b9U;
      mixed = (mixed ^ (mixed >> 27U)) * 0x94d049bb133111ebU;
      word = mixed ^ (mixed >> 31U);
    }
  }

  // Uniform in [0, 1): 53 random bits scaled by 2^-53, so 1.0 never comes.
  double NextUniform() {
    const std::uint64_t result = state_[0] + state_[3];
    const std::uint64_t shifted = state_[1] << 17U;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= shifted;
    state_[3] = (state_[3] << 45U) | (state_[3] >> 19U);
    return static_cast<double>(result >> 11U) * 0x1p-53;
  }

 private:
  std::array<std::uint64_t, 4> state_{};
};

// The time of day packed into hundredths of a second since midnight.
inline std::uint64_t SeedFromTimeOfDay(const TimeOfDay& time) {
  return ((static_cast<std::uint64_t>(time.hours) * 60U + static_cast<std::uint64_t>(time.minutes)) * 60U +
          static_cast<std::uint64_t>(time.seconds)) *
             100U +
         static_cast<std::uint64_t>(time.hundredths);
}

#pragma once

#include <array>
#include <cstddef>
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

  // The next 64 random bits.
  std::uint64_t Next() {
    const std::uint64_t result = state_[0] + state_[3];
    const std::uint64_t shifted = state_[1] << 17U;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= shifted;
    state_[3] = (state_[3] << 45U) | (state_[3] >> 19U);
    return result;
  }

  // Uniform in [0, 1): 53 random bits scaled by 2^-53, so 1.0 never comes.
  double NextUniform() { return static_cast<double>(Next() >> 11U) * 0x1p-53; }

  // Moves the stream 2^128 draws on, as the published jump function does:
  // streams jumped apart never overlap in any run.
  void Jump() {
    constexpr std::array<std::uint64_t, 4> kJump{0x180ec6d33cfd0abaU, 0xd5a61266f0c9392cU, 0xa9582618e03fc9aaU,
                                                 0x39abdc4529b1661cU};
    std::array<std::uint64_t, 4> jumped{};
    for (const std::uint64_t word : kJump) {
      for (unsigned bit = 0; bit < 64; ++bit) {
        if ((word & (std::uint64_t{1} << bit)) != 0) {
          for (std::size_t k = 0; k < jumped.size(); ++k) {
            jumped[k] ^= state_[k];
          }
        }
        Next();
      }
    }
    state_ = jumped;
  }

  [[nodiscard]] const std::array<std::uint64_t, 4>& State() const { return state_; }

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

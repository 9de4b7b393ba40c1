#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "common/clock.hpp"
#include "common/lanes.hpp"

// One xoshiro256+ step on the four words of a state, s[0] ... s[3]: its
// 64 bits out. The words are one stream's, or the same word of several
// streams side by side in one vector (common/lanes.hpp), stepped lane by
// lane. The state comes whole, indexed: as four references, GCC 12 placed
// the baseline route's registers otherwise and its SampleRun was 2% slower.
template <typename State>
[[gnu::always_inline]] inline auto Xoshiro256PlusStep(State&& s) {
  using Words = std::remove_cvref_t<decltype(s[0])>;
  const Words result = s[0] + s[3];
  const Words shifted = s[1] << 17U;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= shifted;
  s[3] = (s[3] << 45U) | (s[3] >> 19U);
  return result;
}

// Column `column` of a table of rows, word w of it in table[w][column]: one
// lane's state in the lanes' word-major state.
template <typename Table>
struct Column {
  Table& table;
  int column;
  [[gnu::always_inline]] auto& operator[](int w) const { return table[w][column]; }
};

template <typename Table>
Column(Table&, int) -> Column<Table>;

// A draw uniform in [0, 1) from 64 random bits: (bits >> 11)·2^-53, so 1.0
// never comes; a word to a double, or lane by lane. Made with no 64-bit
// integer to double conversion, which only AVX-512 has in vectors. With
// m = bits >> 12 and b the bit below it, the double whose bits are those of
// 1.0 or'd with m is 1 + m·2^-52, and the one whose bits are those of 1.0
// less b is 1 − b·2^-53. Their difference is m·2^-52 + b·2^-53 =
// (bits >> 11)·2^-53, and it is exact: both lie in [1 − 2^-53, 2), within a
// factor of two of each other.
template <typename Doubles, typename Words>
[[gnu::always_inline]] inline Doubles UniformFromBits(Words bits) {
  constexpr std::uint64_t kOne = 0x3ff0000000000000U;
  return BitsAs<Doubles>((bits >> 12U) | kOne) - BitsAs<Doubles>(kOne - ((bits >> 11U) & 1U));
}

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
  std::uint64_t Next() { return Xoshiro256PlusStep(state_); }

  // Uniform in [0, 1).
  double NextUniform() { return UniformFromBits<double>(Next()); }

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

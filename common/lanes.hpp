#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

// The vector code of both programs: 64-bit words or doubles side by side in
// one register (GCC's and clang's vector extensions), as many as a kind of
// processor holds. Arithmetic works lane by lane, rounded as for one double;
// a comparison gives each lane all ones (−1) or zero. Each program builds
// its arithmetic on these for every route, in its one file of routes, with
// the route's target.
//
// Whatever takes or returns a vector is always inlined into the route,
// lambdas too (`__attribute__((always_inline))` after the parameters, where
// g++ and clang both honour it), even in a Debug build: a template or lambda
// instantiated in a route does not take on the route's target, and left out
// of line it passes a 32- or 64-byte vector in memory where the route passes
// it in registers (what -Wpsabi warns of). The Debug build then crashed
// (g++) or summed wrongly (clang).

// The registers of a kind of processor.
template <typename WordsType, typename DoublesType>
struct Registers {
  using Words = WordsType;
  using Doubles = DoublesType;
  using Mask = decltype(Doubles{} < Doubles{});
  static constexpr int kWidth = sizeof(Doubles) / sizeof(double);
};

// SSE2 and NEON (the baseline); AVX2; AVX-512.
using TwoWide = Registers<std::uint64_t __attribute__((vector_size(2 * sizeof(std::uint64_t)))),
                          double __attribute__((vector_size(2 * sizeof(double))))>;
using FourWide = Registers<std::uint64_t __attribute__((vector_size(4 * sizeof(std::uint64_t)))),
                           double __attribute__((vector_size(4 * sizeof(double))))>;
using EightWide = Registers<std::uint64_t __attribute__((vector_size(8 * sizeof(std::uint64_t)))),
                            double __attribute__((vector_size(8 * sizeof(double))))>;

// The lanes of a vector of 64-bit words or doubles; 1 for a plain one.
template <typename Vector>
inline constexpr int kLaneCount = sizeof(Vector) / sizeof(double);

// 0, 1, 2 ... in the lanes.
template <typename Doubles>
[[gnu::always_inline]] inline Doubles LaneNumbers() {
  Doubles numbers{};
  for (int lane = 0; lane < kLaneCount<Doubles>; ++lane) {
    numbers[lane] = lane;
  }
  return numbers;
}

// The bits of `from`, read as a `To` of the same size: a word as a double,
// or lanes of words as lanes of doubles.
template <typename To, typename From>
[[gnu::always_inline]] inline To BitsAs(From from) {
  static_assert(sizeof(To) == sizeof(From));
  return __builtin_bit_cast(To, from);
}

// Loads and stores at any address, as the processor's unaligned moves do
// (the data may lie anywhere: a Windows build does not always align its
// stack), and as vectors: copied with memcpy, the generator's state went
// through the stack in one block at the end of each draw, which made the
// AVX2 route 5 to 13% slower.
template <typename Vector>
struct [[gnu::packed, gnu::may_alias]] Unaligned {
  Vector vector;
};

template <typename Vector, typename Element>
[[gnu::always_inline]] inline Vector LoadVector(const Element* from) {
  return reinterpret_cast<const Unaligned<Vector>*>(from)->vector;
}

template <typename Vector, typename Element>
[[gnu::always_inline]] inline void StoreVector(Element* to, const Vector& vector) {
  reinterpret_cast<Unaligned<Vector>*>(to)->vector = vector;
}

// f applied to each lane, or to the one double; the compiler keeps it in the
// register where the processor has the instruction.
template <typename F>
[[gnu::always_inline]] inline double EachLane(double x, F f) {
  return f(x);
}

template <typename Doubles, typename F>
[[gnu::always_inline]] inline Doubles EachLane(Doubles x, F f) {
  Doubles result{};
  for (int lane = 0; lane < kLaneCount<Doubles>; ++lane) {
    result[lane] = f(x[lane]);
  }
  return result;
}

// a·b + c rounded once, a double or lane by lane.
[[gnu::always_inline]] inline double FusedMultiplyAdd(double a, double b, double c) { return std::fma(a, b, c); }

template <typename Doubles>
[[gnu::always_inline]] inline Doubles FusedMultiplyAdd(Doubles a, Doubles b, Doubles c) {
  Doubles result{};
  for (int lane = 0; lane < kLaneCount<Doubles>; ++lane) {
    result[lane] = std::fma(a[lane], b[lane], c[lane]);
  }
  return result;
}

// Whether any lane of a comparison's result is set. A route may bring a
// test of its own for some width, and pass it where this one goes.
struct AnyLane {
  template <typename Mask>
  [[gnu::always_inline]] bool operator()(Mask mask) const {
    std::int64_t any = 0;
    for (std::size_t lane = 0; lane < sizeof(Mask) / sizeof(std::int64_t); ++lane) {
      any |= mask[lane];
    }
    return any != 0;
  }
};

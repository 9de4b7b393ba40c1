#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "montecarlo/hit_test.hpp"

// Thrown by ScriptedConsole::Exit, so a test sees where the program ended.
struct ProgramEnded {
  int status;
};

// A console whose keys are typed at chosen key tests and whose lines are kept.
// The sampling loop tests once per trial, so test number n is trial n.
class ScriptedConsole {
 public:
  // The codes become waiting at the `test`-th key test, in this order.
  void TypeAt(int test, const std::vector<std::uint8_t>& codes) {
    auto& typed = typed_[test];
    typed.insert(typed.end(), codes.begin(), codes.end());
  }

  void WriteLine(std::string_view text) { lines.emplace_back(text); }

  bool KeyWaiting() {
    ++key_tests;
    if (const auto typed = typed_.find(key_tests); typed != typed_.end()) {
      waiting.insert(waiting.end(), typed->second.begin(), typed->second.end());
    }
    return !waiting.empty();
  }

  // No key waiting now and none typed at any of the next `tests` tests: they
  // are left out, and counted as made.
  bool SkipKeyTests(int tests) {
    const auto next_typed = typed_.upper_bound(key_tests);
    if (!waiting.empty() || (next_typed != typed_.end() && next_typed->first <= key_tests + tests)) {
      return false;
    }
    key_tests += tests;
    return true;
  }

  std::uint8_t ReadKey() {
    ++key_reads;
    const std::uint8_t code = waiting.front();
    waiting.pop_front();
    return code;
  }

  [[noreturn]] void Exit(int status) { throw ProgramEnded{status}; }

  std::vector<std::string> lines;
  std::deque<std::uint8_t> waiting;
  int key_tests = 0;
  int key_reads = 0;

 private:
  std::map<int, std::vector<std::uint8_t>> typed_;
};

// Hands out the given draws in turn, from the start again when used up.
class ScriptedRandom {
 public:
  explicit ScriptedRandom(std::vector<double> draws) : draws_(std::move(draws)) {}

  double NextUniform() {
    ++draws_made;
    return draws_[next_++ % draws_.size()];
  }

  // The points of the next trials, x and then y of each, as the draws come;
  // how many lie inside, by the plain hit test.
  int NextPoints(Coordinates& x, Coordinates& y, int count) {
    for (int k = 0; k < count; ++k) {
      x[static_cast<std::size_t>(k)] = NextUniform();
      y[static_cast<std::size_t>(k)] = NextUniform();
    }
    return std::popcount(InsideUnitCircle(x, y, count));
  }

  int draws_made = 0;

 private:
  std::vector<double> draws_;
  std::size_t next_ = 0;
};

#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <regex>
#include <string>

#include "tests/program_runner.hpp"

// What pi_montecarlo writes, as the tests of every build expect it.

inline const std::string kHeader =
    "Obliczanie warto\x9c"
    "ci Pi metod\xb9 Wolfa.\r\n"
    "Wykonywana liczba pr\xf3"
    "b: 10000000\r\n"
    "Naci\x9cnij Enter, je\xbf"
    "eli obliczenia trwaj\xb9 i chcesz pozna\xe6 stan oblicze\xf1.\r\n"
    "Naci\x9cnij Escape, je\xbf"
    "eli chcesz zakonczyc obliczenia.\r\n"
    "\r\n";

// How the texts reach a test: as the program stores them (a pipe, a file,
// a terminal in a locale whose set has the letters), or as a terminal in
// the C locale shows them, each Polish letter as its base letter.
enum class Letters { kStored, kBase };

inline std::string In(Letters letters, std::string text) {
  if (letters == Letters::kStored) {
    return text;
  }
  for (char& c : text) {
    switch (static_cast<unsigned char>(c)) {
      case 0xB9: c = 'a'; break;
      case 0xE6: c = 'c'; break;
      case 0xB3: c = 'l'; break;
      case 0xF1: c = 'n'; break;
      case 0xF3: c = 'o'; break;
      case 0x9C: c = 's'; break;
      case 0xBF: c = 'z'; break;
      default: break;
    }
  }
  return text;
}

// The figures a whole run of 10,000,000 trials reports for `hits`, written
// as the program writes them: the same arithmetic in doubles, each value
// printed exactly to its decimals.
inline std::string FinalReportFor(long long hits) {
  const double trials = 10'000'000;
  const double estimate = static_cast<double>(hits) / trials * 4.0;
  std::array<char, 256> figures{};
  (void)std::snprintf(figures.data(), figures.size(),
                      "Liczba trafie\xf1: %lld (%.2f%%)\r\n"
                      "Wynik oblicze\xf1: pi = %.10f\r\n"
                      "Dok\xb3"
                      "adno\x9c\xe6: %.10f\r\n"
                      "B\xb3\xb9"
                      "d oblicze\xf1: %.10f\r\n",
                      hits, static_cast<double>(hits * 100) / trials, estimate,
                      std::sqrt(static_cast<double>(hits)) * 4.0 / trials, std::numbers::pi - estimate);
  return std::string(
             "Rezultaty ko\xf1"
             "cowe:\r\n") +
         figures.data();
}

// The final report of a whole run: its figures tied to the hit count it
// shows, and the count one that a correct sampler gives. Hits of 10,000,000
// fair trials have mean 10^7 pi/4 and a standard deviation of 1,298; a
// correct run falls outside 6.5 of them less than once in 10^10 runs.
inline void ExpectFinalReport(const std::string& report, Letters letters = Letters::kStored) {
  const std::regex shape(In(letters,
                            "Rezultaty ko\xf1"
                            "cowe:\r\n"
                            "Liczba trafie\xf1: ([0-9]{1,9}) [^\r]*\r\n[\\s\\S]*"));
  std::smatch match;
  ASSERT_TRUE(std::regex_match(report, match, shape)) << report;
  const long long hits = std::stoll(match[1]);
  EXPECT_EQ(report, In(letters, FinalReportFor(hits)));
  const double expected = 10'000'000 * std::numbers::pi / 4;
  EXPECT_NEAR(static_cast<double>(hits), expected, 6.5 * 1'298.3) << report;
}

inline std::string AfterHeader(const std::string& out, Letters letters = Letters::kStored) {
  const std::string header = In(letters, kHeader);
  EXPECT_THAT(out, testing::StartsWith(header));
  return out.substr(std::min(header.size(), out.size()));
}

// A pattern for a status report at trial `trial` of the first 10,000; with
// `first`, it must come first. At the first trial the estimate is 0 or 4.
inline std::string ReportAt(int trial, bool first = false, Letters letters = Letters::kStored) {
  std::string report = first ? "^" : "";
  report += "Zosta\xb3o wykonane ";
  report += std::to_string(trial);
  report +=
      " \\( 0%\\) pr\xf3"
      "b\\.\r\nWynik dotychczasowy: pi = ";
  report += trial == 1 ? "[04]\\.0000000000" : "[0-9.]{12}";
  report += "\r\n\r\n";
  return In(letters, report);
}

// Stopped by Escape at its first key test: status 0, the summary at 0%, and
// no final report after it.
inline void ExpectStoppedByEscapeAtTheStart(const Finished& run) {
  EXPECT_EQ(run.status, ExitedWith(0));
  EXPECT_THAT(run.out, testing::HasSubstr("Obliczenia zakonczono po wykonaniu  0% prob\r\n"));
  EXPECT_THAT(run.out, testing::Not(testing::HasSubstr("Rezultaty")));
}

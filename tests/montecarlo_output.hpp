#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <regex>
#include <string>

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

// The final report of a whole run, its figures tied to the hit count it shows.
// The estimate's standard deviation is 0.00052: 3.13 to 3.15 holds it past
// sixteen of them (3.14 to 3.15 was missed once in a thousand runs).
inline void ExpectFinalReport(const std::string& report, Letters letters = Letters::kStored) {
  const std::regex shape(In(letters,
                            "Rezultaty ko\xf1"
                            "cowe:\r\n"
                            "Liczba trafie\xf1: ([0-9]+) \\([0-9]+\\.[0-9]{2}%\\)\r\n"
                            "Wynik oblicze\xf1: pi = (3\\.1[34][0-9]{8})\r\n"
                            "Dok\xb3"
                            "adno\x9c\xe6: 0\\.0011[0-9]{6}\r\n"
                            "B\xb3\xb9"
                            "d oblicze\xf1: -?0\\.00[0-9]{8}\r\n"));
  std::smatch match;
  ASSERT_TRUE(std::regex_match(report, match, shape)) << report;
  const double hits = std::stod(match[1]);
  std::array<char, 32> estimate{};
  (void)std::snprintf(estimate.data(), estimate.size(), "%.10f", hits / 10'000'000 * 4);
  EXPECT_EQ(match[2], estimate.data());
}

inline std::string AfterHeader(const std::string& out, Letters letters = Letters::kStored) {
  const std::string header = In(letters, kHeader);
  EXPECT_THAT(out, testing::StartsWith(header));
  return out.substr(std::min(header.size(), out.size()));
}

// A pattern for a status report at trial `trial` of the first 10,000; with
// `first`, it must come first.
inline std::string ReportAt(int trial, bool first = false, Letters letters = Letters::kStored) {
  std::string report = first ? "^" : "";
  report += "Zosta\xb3o wykonane ";
  report += std::to_string(trial);
  report +=
      " \\( 0%\\) pr\xf3"
      "b\\.\r\nWynik dotychczasowy: pi = [0-9.]{12}\r\n\r\n";
  return In(letters, report);
}

#pragma once

#include <ostream>
#include <string>

// The two programs, as the tests that run both of them alike know them: the
// first two lines each writes, in Windows-1250 as it stores them, and in
// UTF-8.
struct Program {
  const char* name;
  const char* path;
  std::string first_line;
  std::string second_line;
  std::string first_lines_in_utf8;
};

inline void PrintTo(const Program& program, std::ostream* out) { *out << program.name; }

inline const Program kMontecarlo{"pi_montecarlo", PI_MONTECARLO_PATH,
                                 "Obliczanie warto\x9c"
                                 "ci Pi metod\xb9 Wolfa.\r\n",
                                 "Wykonywana liczba pr\xf3"
                                 "b: 10000000\r\n",
                                 "Obliczanie warto\xc5\x9b"
                                 "ci Pi metod\xc4\x85 Wolfa.\r\n"
                                 "Wykonywana liczba pr\xc3\xb3"
                                 "b: 10000000\r\n"};
inline const Program kSeries{"pi_series", PI_SERIES_PATH, "Liczba pi = 3.1415925581\r\n",
                             "Dok\xb3"
                             "adno\x9c\xe6: 0.0000001000\r\n",
                             "Liczba pi = 3.1415925581\r\n"
                             "Dok\xc5\x82"
                             "adno\xc5\x9b\xc4\x87: 0.0000001000\r\n"};

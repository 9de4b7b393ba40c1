#pragma once

#include <string>

// What pi_series writes, as the tests of every build expect it.
inline const std::string kSeriesReport =
    "Liczba pi = 3.1415925581\r\n"
    "Dok\xb3"
    "adno\x9c\xe6: 0.0000001000\r\n"
    "B\xb3\xb9"
    "d: 0.0000000955\r\n";

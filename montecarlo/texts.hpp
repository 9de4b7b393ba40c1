/*
 * Holds the Polish wording of the console output as compile-time constants. A label that comes
 * before a value ends in a space, since the reports join label and number on one Line and pass no
 * separator.
 */
#pragma once

#include "common/cp1250.hpp"

namespace montecarlo_text {

inline constexpr Cp1250Text kTitle{"Obliczanie wartości Pi metodą Wolfa."};
inline constexpr Cp1250Text kTrialCount{"Wykonywana liczba prób: "};
inline constexpr Cp1250Text kEnterHint{"Naciśnij Enter, jeżeli obliczenia trwają i chcesz poznać stan obliczeń."};
inline constexpr Cp1250Text kEscapeHint{"Naciśnij Escape, jeżeli chcesz zakonczyc obliczenia."};

inline constexpr Cp1250Text kStoppedAfter{"Obliczenia zakonczono po wykonaniu "};
inline constexpr Cp1250Text kStoppedPercent{"% prob"};
inline constexpr Cp1250Text kDone{"Zostało wykonane "};
// In the final report this opens the bracket after the hit count, and kHitsPercent closes it after
// the percentage; changing one means changing the other.
inline constexpr Cp1250Text kOpenParenthesis{" ("};
inline constexpr Cp1250Text kDonePercent{"%) prób."};
inline constexpr Cp1250Text kSoFar{"Wynik dotychczasowy: pi = "};

inline constexpr Cp1250Text kFinalResults{"Rezultaty końcowe:"};
inline constexpr Cp1250Text kHits{"Liczba trafień: "};
inline constexpr Cp1250Text kHitsPercent{"%)"};
inline constexpr Cp1250Text kResult{"Wynik obliczeń: pi = "};
inline constexpr Cp1250Text kAccuracy{"Dokładność: "};
inline constexpr Cp1250Text kError{"Błąd obliczeń: "};

}  // namespace montecarlo_text

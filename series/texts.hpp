/*
 * Labels for the series report, each ending in a space before its number.
 */
#pragma once

#include "common/cp1250.hpp"

namespace series_text {

inline constexpr Cp1250Text kEstimate{"Liczba pi = "};
inline constexpr Cp1250Text kAccuracy{"Dokładność: "};
inline constexpr Cp1250Text kError{"Błąd: "};

}  // namespace series_text

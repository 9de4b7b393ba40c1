#pragma once

#include <cstdint>
#include <string>

// Appends `value` in decimal: a minus sign first when negative, no padding.
void AppendInteger(std::string& line, std::int32_t value);

// Appends `value` rounded to `decimals` places: a minus sign for any negative
// value (even one that rounds to zero), at least one integer digit, and a point
// with exactly `decimals` digits when `decimals` > 0. Spaces go before a text
// shorter than `width`; a longer text is written whole. Independent of locale.
void AppendFixed(std::string& line, long double value, int width, int decimals);

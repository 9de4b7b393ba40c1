#include "common/fields.hpp"

#include <array>
#include <charconv>
#include <cstddef>

void AppendInteger(std::string& line, std::int32_t value) {
  std::array<char, 12> digits{};
  const auto result = std::to_chars(digits.begin(), digits.end(), value);
  line.append(digits.data(), result.ptr);
}

void AppendFixed(std::string& line, long double value, int width, int decimals) {
  // to_chars writes "-0" for negative zero, which is not a negative value.
  if (value == 0.0L) {
    value = 0.0L;
  }
  // The largest long double has 4933 integer digits; decimals stay small here.
  std::array<char, 5000> text{};
  const auto result = std::to_chars(text.begin(), text.end(), value, std::chars_format::fixed, decimals);
  const auto length = static_cast<std::size_t>(result.ptr - text.data());
  if (length < static_cast<std::size_t>(width)) {
    line.append(static_cast<std::size_t>(width) - length, ' ');
  }
  line.append(text.data(), length);
}

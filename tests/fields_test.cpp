/*
 * Checks the two functions that append a number to a line of text: AppendFixed, with a least width
 * and a set number of decimals, and AppendInteger, with neither. Each test starts from a line that
 * already holds something, so overwriting the line instead of adding to it would fail.
 */
#include "common/fields.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct FixedCase {
  long double value;
  // The least width: shorter text is filled with spaces on the left, longer text is kept whole, so
  // 100 in width 2 stays "100".
  int width;
  int decimals;
  const char* text;
};

// Named in test listings by what it formats, not by its bytes.
void PrintTo(const FixedCase& c, std::ostream* out) { *out << c.text; }

class FixedField : public testing::TestWithParam<FixedCase> {};

TEST_P(FixedField, RoundsPadsAndNeverCuts) {
  const FixedCase& c = GetParam();
  std::string line = "x";
  AppendFixed(line, c.value, c.width, c.decimals);
  EXPECT_EQ(line, std::string("x") + c.text);
}

// 3.14159255809 rounds up at the tenth decimal to 3.1415925581, which is 12 characters and so runs
// past width 11. The sign follows the value before rounding: -1e-12 keeps its minus though only
// zeros remain.
INSTANTIATE_TEST_SUITE_P(Cases, FixedField,
                         testing::Values(FixedCase{3.14159255809L, 11, 10, "3.1415925581"},
                                         FixedCase{1.0L / 10'000'000, 11, 10, "0.0000001000"},
                                         FixedCase{-0.0000001464L, 11, 10, "-0.0000001464"},
                                         FixedCase{-1e-12L, 11, 10, "-0.0000000000"},  // negative, rounds to zero
                                         FixedCase{-0.0L, 11, 10, "0.0000000000"},     // negative zero is not negative
                                         FixedCase{0.25L, 8, 2, "    0.25"}, FixedCase{5.0L, 2, 0, " 5"},
                                         FixedCase{12.4L, 2, 0, "12"}, FixedCase{12.6L, 2, 0, "13"},
                                         FixedCase{0.4L, 2, 0, " 0"}, FixedCase{100.0L, 2, 0, "100"},
                                         FixedCase{-3.0L, 2, 0, "-3"}, FixedCase{78.53981L, 2, 2, "78.54"},
                                         FixedCase{0.0L, 2, 2, "0.00"}, FixedCase{100.0L, 2, 2, "100.00"},
                                         FixedCase{1e20L, 11, 10, "100000000000000000000.0000000000"}));

TEST(IntegerField, DecimalWithSignAndNoPadding) {
  // The smallest 32-bit value has no positive counterpart in its type, so code that negated it
  // there before writing digits would overflow.
  const std::vector<std::pair<std::int32_t, const char*>> cases = {
      {0, "0"},
      {7, "7"},
      {10'000'000, "10000000"},
      {-42, "-42"},
      {std::numeric_limits<std::int32_t>::max(), "2147483647"},
      {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
  };
  for (const auto& [value, text] : cases) {
    std::string line = "n=";
    AppendInteger(line, value);
    EXPECT_EQ(line, std::string("n=") + text) << value;
  }
}

}  // namespace

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/cp1250.hpp"
#include "common/fields.hpp"

// One console line under construction: texts and fields written one after
// another. The line end is the console's business.
class Line {
 public:
  template <std::size_t N>
  Line& Text(const Cp1250Text<N>& text) {
    bytes_.append(text.View());
    return *this;
  }

  Line& Integer(std::int32_t value) {
    AppendInteger(bytes_, value);
    return *this;
  }

  Line& Fixed(long double value, int width, int decimals) {
    AppendFixed(bytes_, value, width, decimals);
    return *this;
  }

  [[nodiscard]] std::string_view View() const { return bytes_; }

 private:
  std::string bytes_;
};

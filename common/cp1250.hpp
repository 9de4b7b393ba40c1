#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// A text written in the source as UTF-8 and stored as Windows-1250 bytes,
// converted while compiling: a letter outside the table below fails the build.
template <std::size_t N>
class Cp1250Text {
 public:
  consteval Cp1250Text(const char (&utf8)[N]) {  // NOLINT(google-explicit-constructor)
    std::size_t in = 0;
    while (in + 1 < N) {
      const auto lead = static_cast<unsigned char>(utf8[in]);
      if (lead < 0x80) {
        bytes_[size_++] = utf8[in++];
        continue;
      }
      if (in + 2 >= N) {
        NotInTable();
      }
      bytes_[size_++] = static_cast<char>(PolishLetter(lead, static_cast<unsigned char>(utf8[in + 1])));
      in += 2;
    }
  }

  [[nodiscard]] constexpr std::string_view View() const { return {bytes_.data(), size_}; }

 private:
  static consteval unsigned char PolishLetter(unsigned char lead, unsigned char trail) {
    if (lead == 0xC4 && trail == 0x85) return 0xB9;  // ą
    if (lead == 0xC4 && trail == 0x87) return 0xE6;  // ć
    if (lead == 0xC5 && trail == 0x82) return 0xB3;  // ł
    if (lead == 0xC5 && trail == 0x84) return 0xF1;  // ń
    if (lead == 0xC3 && trail == 0xB3) return 0xF3;  // ó
    if (lead == 0xC5 && trail == 0x9B) return 0x9C;  // ś
    if (lead == 0xC5 && trail == 0xBC) return 0xBF;  // ż
    NotInTable();
  }

  // Reaching this while compiling is an error: the letter has no byte here.
  [[noreturn]] static void NotInTable() { throw "letter outside the Windows-1250 table"; }

  std::array<char, N> bytes_{};
  std::size_t size_ = 0;
};

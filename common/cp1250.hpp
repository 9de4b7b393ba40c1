#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// A text written in the source as UTF-8 and stored as Windows-1250 bytes,
// converted while compiling: a letter outside the table below fails the build.
template <std::size_t N>
class Cp1250Text {
 public:
  // A string literal is an array; implicit, so a text reads like the literal.
  consteval Cp1250Text(const char (&utf8)[N]) {  // NOLINT(modernize-avoid-c-arrays)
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
    struct Letter {
      unsigned char lead;
      unsigned char trail;
      unsigned char windows_1250;
    };
    constexpr std::array<Letter, 7> kLetters{{
        {0xC4, 0x85, 0xB9},  // ą
        {0xC4, 0x87, 0xE6},  // ć
        {0xC5, 0x82, 0xB3},  // ł
        {0xC5, 0x84, 0xF1},  // ń
        {0xC3, 0xB3, 0xF3},  // ó
        {0xC5, 0x9B, 0x9C},  // ś
        {0xC5, 0xBC, 0xBF},  // ż
    }};
    for (const Letter& letter : kLetters) {
      if (letter.lead == lead && letter.trail == trail) {
        return letter.windows_1250;
      }
    }
    NotInTable();
  }

  // Reaching this while compiling is an error: the letter has no byte here.
  [[noreturn]] static void NotInTable() { throw "letter outside the Windows-1250 table"; }

  std::array<char, N> bytes_{};
  std::size_t size_ = 0;
};

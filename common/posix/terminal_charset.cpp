#include "common/posix/terminal_charset.hpp"

#include <cstddef>

namespace {

struct PolishLetter {
  unsigned char windows_1250;
  char base;
};

// The programs' texts hold no other bytes above ASCII.
constexpr std::array<PolishLetter, 18> kPolishLetters{{
    {0xB9, 'a'},  // ą
    {0xA5, 'A'},  // Ą
    {0xE6, 'c'},  // ć
    {0xC6, 'C'},  // Ć
    {0xEA, 'e'},  // ę
    {0xCA, 'E'},  // Ę
    {0xB3, 'l'},  // ł
    {0xA3, 'L'},  // Ł
    {0xF1, 'n'},  // ń
    {0xD1, 'N'},  // Ń
    {0xF3, 'o'},  // ó
    {0xD3, 'O'},  // Ó
    {0x9C, 's'},  // ś
    {0x8C, 'S'},  // Ś
    {0x9F, 'z'},  // ź
    {0x8F, 'Z'},  // Ź
    {0xBF, 'z'},  // ż
    {0xAF, 'Z'},  // Ż
}};

}  // namespace

TerminalCharset::TerminalCharset(const std::optional<Windows1250Spellings>& spellings) {
  for (std::size_t byte = 0; byte < shown_as_.size(); ++byte) {
    shown_as_[byte] = std::string(1, static_cast<char>(byte));
  }
  for (const PolishLetter& letter : kPolishLetters) {
    const std::string* spelled = spellings ? &spellings->spelled[letter.windows_1250 - 128] : nullptr;
    shown_as_[letter.windows_1250] = spelled != nullptr && !spelled->empty() ? *spelled : std::string(1, letter.base);
  }
  shown_.reserve(1024);
}

std::string_view TerminalCharset::Show(std::string_view text) {
  shown_.clear();
  for (const char c : text) {
    shown_ += shown_as_[static_cast<unsigned char>(c)];
  }
  return shown_;
}

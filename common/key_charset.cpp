/*
 * Maps typed characters to Windows-1250 codes through a table with one spelling for each code from
 * 128 up. Spell fills a slot, LengthOf tells how many bytes to gather, and CodeOf searches the
 * slots for them.
 */
#include "common/key_charset.hpp"

#include <algorithm>

KeyCharset KeyCharset::Windows1250() {
  KeyCharset charset(Encoding::kOneByte);
  // The counter is an int because a std::uint8_t would wrap from 255 to 0 and never end the loop.
  for (int code = 128; code < 256; ++code) {
    const std::array byte{static_cast<std::uint8_t>(code)};
    charset.Spell(byte[0], byte);
  }
  return charset;
}

void KeyCharset::Spell(std::uint8_t code, std::span<const std::uint8_t> bytes) {
  // `code` must be at least 128; 0xB9 (185) uses slot 57.
  Spelling& spelling = spellings_[code - 128];
  spelling.size = std::min(bytes.size(), spelling.bytes.size());
  std::copy_n(bytes.begin(), spelling.size, spelling.bytes.begin());
}

std::size_t KeyCharset::LengthOf(std::uint8_t first) const {
  if (encoding_ == Encoding::kOneByte || first < 0x80) {
    return 1;
  }
  // UTF-8's lead bytes; a byte that only continues a character, or is never
  // used, begins none.
  if (first >= 0xC2 && first <= 0xDF) {
    return 2;
  }
  if (first >= 0xE0 && first <= 0xEF) {
    return 3;
  }
  if (first >= 0xF0 && first <= 0xF4) {
    return 4;
  }
  return 0;
}

std::uint8_t KeyCharset::CodeOf(std::span<const std::uint8_t> character) const {
  for (std::size_t i = 0; i < spellings_.size(); ++i) {
    const Spelling& spelling = spellings_[i];
    // Lengths are compared too, so an unfilled slot never matches a non-empty character.
    if (std::equal(character.begin(), character.end(), spelling.bytes.begin(),
                   spelling.bytes.begin() + spelling.size)) {
      return static_cast<std::uint8_t>(128 + i);
    }
  }
  return kNoCode;
}

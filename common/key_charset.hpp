#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// The character set keys are typed in, as the platform describes it to the
// key decoder, which looks nothing up itself: how the bytes of a character
// are told apart, and how the set spells each Windows-1250 character above
// 127. A byte below 128 is always a character of its own.
class KeyCharset {
 public:
  enum class Encoding { kOneByte, kUtf8 };

  // The code of a character the set has and Windows-1250 lacks.
  static constexpr std::uint8_t kNoCode = '?';

  // A set that spells no character above 127 yet.
  explicit KeyCharset(Encoding encoding) : encoding_(encoding) {}

  // The bytes of a file or pipe, as the programs write them: each byte the
  // Windows-1250 code it is.
  static KeyCharset Windows1250();

  // Says that the set spells Windows-1250's `code` (128-255) as `bytes`
  // (one to four).
  void Spell(std::uint8_t code, std::span<const std::uint8_t> bytes);

  // How many bytes the character that begins with `first` takes; 0 when no
  // character begins so.
  [[nodiscard]] std::size_t LengthOf(std::uint8_t first) const;

  // Whether `next` can go on a character begun and not yet whole.
  [[nodiscard]] static bool Continues(std::uint8_t next) { return (next & 0xC0) == 0x80; }

  // The Windows-1250 code of a whole character of the set, kNoCode where
  // the set spells none so.
  [[nodiscard]] std::uint8_t CodeOf(std::span<const std::uint8_t> character) const;

 private:
  struct Spelling {
    std::array<std::uint8_t, 4> bytes{};
    std::size_t size = 0;
  };

  Encoding encoding_;
  std::array<Spelling, 128> spellings_{};
};

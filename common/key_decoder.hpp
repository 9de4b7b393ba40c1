#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "common/scan_codes.hpp"

// Turns the bytes a terminal sends into PC key codes, one byte at a time.
// A plain byte is its own code, but LF is Enter (13) too, and the LF of a
// CR LF pair gives no code. A cursor or function key's escape sequence
// (ESC [ ... final byte, ESC O and one byte, or the Linux console's ESC [ [ and
// one letter) is an extended key: code 0, then its PC scan code; with one more
// ESC in front (Alt) it is the same key. ESC and then a printable byte or CR is
// Alt and that key, an extended key too. An ESC that no byte follows within
// the window, or that ends the input, or that another byte follows, is
// Escape (27), and that byte is read as usual.
// No I/O and no clock here: the caller says when each byte came.
class KeyDecoder {
 public:
  using Clock = std::chrono::steady_clock;

  // The second code of a complete sequence this decoder does not know.
  static constexpr std::uint8_t kUnknownScanCode = ::kUnknownScanCode;

  explicit KeyDecoder(Clock::duration window) : window_(window) {}

  // Takes one byte that arrived at `now`; only when !HasCode(), since the
  // codes one byte yields must all fit.
  void Feed(std::uint8_t byte, Clock::time_point now);

  // Settles a held ESC or sequence once `now` is past its deadline.
  void Expire(Clock::time_point now);

  // No more bytes will come: settles whatever is held.
  void EndOfInput();

  // Forgets held bytes and codes not yet taken.
  void Reset();

  // When a held ESC or sequence settles if no byte comes; empty if none is held.
  [[nodiscard]] std::optional<Clock::time_point> Deadline() const;

  [[nodiscard]] bool Holding() const { return state_ != State::kPlain; }
  [[nodiscard]] bool HasCode() const { return count_ > 0; }

  // The oldest code not yet taken; only when HasCode().
  std::uint8_t PopCode();

 private:
  enum class State { kPlain, kEscape, kEscapeEscape, kCsi, kLinuxFunction, kSs3 };

  // Takes `byte` into what is held; false when it settled that instead and
  // the byte is still to be read.
  bool Take(std::uint8_t byte);
  void StartSequence(std::uint8_t introducer);
  void Settle();
  void Push(std::uint8_t code);
  void PushExtended(std::uint8_t scan_code);

  Clock::duration window_;
  State state_ = State::kPlain;
  Clock::time_point last_byte_{};
  int first_parameter_ = 0;
  bool in_first_parameter_ = true;
  bool sequence_started_ = false;
  bool after_carriage_return_ = false;

  // One byte yields at most three codes (a cut-short sequence and a plain
  // byte, or two Escapes and a plain byte), and the caller feeds only when
  // all are taken.
  std::array<std::uint8_t, 4> codes_{};
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};

#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "common/byte_queue.hpp"
#include "common/input_form.hpp"
#include "common/key_charset.hpp"
#include "common/pc_keyboard.hpp"

// How long a held ESC, sequence or character waits for its next byte; no
// key test waits longer than this for input that does not come.
inline constexpr std::chrono::milliseconds kEscapeWindow{50};

// One byte yields at most four codes: what it cuts short (a sequence or an
// Alt character, two codes; or two Escapes), and then itself, a NUL giving
// two (Ctrl+2).
inline constexpr std::size_t kMostCodesPerByte = 4;

// The codes decoded and not yet taken: room for those of 256 bytes fed in
// while it is empty.
using KeyCodeQueue = ByteQueue<kMostCodesPerByte * 256>;

// Turns the bytes a terminal sends into PC key codes, one byte at a time,
// and pushes them into the queue it is given; input that is codes already
// goes into it as it comes.
// A byte below 128 is its own code, but LF is Enter (13) too, and the LF of a
// CR LF pair gives no code. A character above 127 is one key, whatever its
// bytes in the charset given: its Windows-1250 code, or '?' where it has none
// (so is a byte that no character of the set begins with, or a character
// cut short). A cursor or function key's escape sequence (ESC [ ... final
// byte, ESC O and one byte, the Linux console's ESC [ [ and one letter, or
// rxvt's ESC [ n $, ^ or @) is an extended key: code 0, then its PC scan
// code, with Shift, Ctrl or Alt as xterm's second parameter (ESC [ 1 ; 5 D
// Ctrl+Left), rxvt's last byte, rxvt's own keys (ESC [ a Shift+Up, ESC O a
// Ctrl+Up, ESC [ 28 ~ Shift+F5), or one more ESC in front (Alt) says. ESC
// and then a printable character, Enter (CR, or LF), DEL, BS or TAB is Alt
// and that key, an extended key too: 0 and the key's Alt scan code (unknown
// where it has none); so is an ESC [ or ESC O that nothing more of a
// sequence follows. NUL is 0, 3 (Ctrl+2; Ctrl+D typed ahead on a terminal in
// its normal mode is stored as NUL too, and nothing tells them apart). An ESC
// that no byte follows within the window, or that ends the input, or that
// another byte follows, is Escape (27), and that byte is read as usual.
// No I/O and no clock here: the caller says when each byte came.
class KeyDecoder {
 public:
  using Clock = std::chrono::steady_clock;

  // The second code of a complete sequence this decoder does not know.
  static constexpr std::uint8_t kUnknownScanCode = ::kUnknownScanCode;

  // Decodes bytes, characters above 127 as Windows-1250 bytes, until told
  // otherwise; pushes the codes into `codes`, which must outlive it.
  KeyDecoder(Clock::duration window, KeyCodeQueue& codes) : window_(window), codes_(codes) {}

  // Takes input in `form` from now on.
  void UseForm(InputForm form) { form_ = form; }

  // Reads characters above 127 by `charset` from now on.
  void UseCharset(const KeyCharset& charset) { charset_ = charset; }

  // Takes one byte that arrived at `now`; only while kMostCodesPerByte more
  // codes fit in the queue.
  void Feed(std::uint8_t byte, Clock::time_point now);

  // Settles a held ESC, sequence or character once `now` is past its deadline.
  void Expire(Clock::time_point now);

  // No more bytes will come: settles whatever is held.
  void EndOfInput();

  // Forgets held bytes, and empties the queue of codes not yet taken.
  void Reset();

  // When what is held settles if no byte comes; empty if nothing is held.
  [[nodiscard]] std::optional<Clock::time_point> Deadline() const;

  [[nodiscard]] bool Holding() const { return state_ != State::kPlain; }

 private:
  enum class State { kPlain, kEscape, kEscapeEscape, kCsi, kLinuxFunction, kSs3, kCharacter, kAltCharacter };

  // Takes `byte` into what is held; false when it settled that instead and
  // the byte is still to be read.
  bool Take(std::uint8_t byte);
  bool TakeAfterEscape(std::uint8_t byte);
  bool TakeInSequence(std::uint8_t byte);
  void StartSequence(std::uint8_t introducer);
  void StartCharacter(std::uint8_t first, bool alt);
  bool TakeInCharacter(std::uint8_t byte);
  void PushCharacter();
  void Settle();
  void Push(std::uint8_t code);
  void Push(KeyCodes codes);
  void PushExtended(std::uint8_t scan_code);

  Clock::duration window_;
  KeyCodeQueue& codes_;
  InputForm form_ = InputForm::kBytes;
  KeyCharset charset_ = KeyCharset::Windows1250();
  State state_ = State::kPlain;
  Clock::time_point last_byte_{};
  // A sequence's first two parameters (the key's number, the modifier), and
  // which one the digits go to.
  std::array<int, 2> parameters_{};
  std::size_t parameter_ = 0;
  bool sequence_started_ = false;
  bool alt_prefix_ = false;
  bool after_carriage_return_ = false;

  // The bytes of a character begun, and how many it takes.
  std::array<std::uint8_t, 4> character_{};
  std::size_t character_size_ = 0;
  std::size_t character_length_ = 0;
};

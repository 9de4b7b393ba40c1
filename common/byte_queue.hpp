#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

// A first-in, first-out queue of bytes in a ring whose capacity is fixed at
// compile time: it never allocates, so a key's way through it costs no call
// into the library. Every queue of key codes is one of these.
template <std::size_t kCapacity>
class ByteQueue {
 public:
  static_assert(kCapacity > 0);

  [[nodiscard]] static constexpr std::size_t Capacity() { return kCapacity; }
  [[nodiscard]] std::size_t Size() const { return size_; }
  [[nodiscard]] bool Empty() const { return size_ == 0; }
  [[nodiscard]] bool Full() const { return size_ == kCapacity; }

  // Adds `value` at the back; only when !Full().
  void Push(std::uint8_t value) {
    assert(!Full());
    bytes_[Wrapped(head_ + size_)] = value;
    ++size_;
  }

  // Takes the byte at the front; only when !Empty().
  std::uint8_t Pop() {
    assert(!Empty());
    const std::uint8_t value = bytes_[head_];
    head_ = Wrapped(head_ + 1);
    --size_;
    return value;
  }

  void Clear() {
    head_ = 0;
    size_ = 0;
  }

 private:
  // An index past the end, by less than the capacity, goes round to the start.
  static std::size_t Wrapped(std::size_t index) { return index < kCapacity ? index : index - kCapacity; }

  std::array<std::uint8_t, kCapacity> bytes_{};
  std::size_t head_ = 0;
  std::size_t size_ = 0;
};

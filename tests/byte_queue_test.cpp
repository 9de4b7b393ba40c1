#include "common/byte_queue.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <deque>

namespace {

constexpr std::size_t kCapacity = 5;

// The queue against a plain deque, step by step: pushes and pops of every
// size up to the capacity, so that the front and the back go round the
// ring's end many times, from every place in it, and the queue is filled
// and emptied on the way.
TEST(ByteQueue, GivesBackWhatWasPushedInOrderRoundTheRingsEnd) {
  ByteQueue<kCapacity> queue;
  std::deque<std::uint8_t> model;
  std::uint8_t next = 0;
  for (std::size_t pushes = 0; pushes <= kCapacity; ++pushes) {
    for (std::size_t pops = 0; pops <= kCapacity; ++pops) {
      for (std::size_t i = 0; i < pushes && model.size() < kCapacity; ++i) {
        queue.Push(next);
        model.push_back(next++);
      }
      ASSERT_EQ(queue.Full(), model.size() == kCapacity);
      for (std::size_t i = 0; i < pops && !model.empty(); ++i) {
        ASSERT_EQ(queue.Pop(), model.front()) << pushes << " pushes, " << pops << " pops";
        model.pop_front();
      }
      ASSERT_EQ(queue.Size(), model.size());
      ASSERT_EQ(queue.Empty(), model.empty());
      ASSERT_EQ(queue.Full(), model.size() == kCapacity);
    }
  }
}

// Full at its capacity and only there, from any place in the ring; a pop
// makes room for one push.
TEST(ByteQueue, IsFullAtItsCapacityOnly) {
  for (std::size_t offset = 0; offset < kCapacity; ++offset) {
    ByteQueue<kCapacity> queue;
    for (std::size_t i = 0; i < offset; ++i) {
      queue.Push(0);
      (void)queue.Pop();
    }
    for (std::size_t i = 0; i < kCapacity; ++i) {
      EXPECT_FALSE(queue.Full()) << "offset " << offset << ", " << i << " pushed";
      queue.Push(static_cast<std::uint8_t>(i));
    }
    EXPECT_TRUE(queue.Full()) << "offset " << offset;
    EXPECT_EQ(queue.Pop(), 0);
    EXPECT_FALSE(queue.Full()) << "offset " << offset;
    queue.Push(kCapacity);
    EXPECT_TRUE(queue.Full()) << "offset " << offset;
    for (std::size_t i = 1; i <= kCapacity; ++i) {
      EXPECT_EQ(queue.Pop(), i) << "offset " << offset;
    }
    EXPECT_TRUE(queue.Empty());
  }
}

// Cleared in the middle of the ring: empty, and then it holds its whole
// capacity again, in order.
TEST(ByteQueue, ClearEmptiesItForAWholeCapacityMore) {
  ByteQueue<kCapacity> queue;
  queue.Push('a');
  queue.Push('b');
  queue.Push('c');
  (void)queue.Pop();
  queue.Clear();
  EXPECT_TRUE(queue.Empty());
  EXPECT_EQ(queue.Size(), 0U);
  for (std::size_t i = 0; i < kCapacity; ++i) {
    queue.Push(static_cast<std::uint8_t>('0' + i));
  }
  EXPECT_TRUE(queue.Full());
  for (std::size_t i = 0; i < kCapacity; ++i) {
    EXPECT_EQ(queue.Pop(), '0' + i);
  }
}

}  // namespace

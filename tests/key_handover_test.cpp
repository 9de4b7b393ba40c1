// The handover between a thread reading standard input and the program, with
// real threads on both sides; run under ThreadSanitizer too. Promises are
// waited for an hour here, so that a test waits for events, never for a
// time, but where a promise is meant to fail.
#include "common/key_handover.hpp"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/input_notice.hpp"

namespace {

using namespace std::chrono_literals;

constexpr auto kKept = std::chrono::milliseconds(1h);

// Counted under a lock, not with std::atomic's wait: GCC 12's library
// waits without a futex on Windows and there loses a notify that comes
// between its last look and its sleep, which hung this test under Wine.
struct Arrivals {
  std::mutex lock;
  std::condition_variable changed;
  int count = 0;

  int Count() {
    const std::lock_guard held(lock);
    return count;
  }
};

Arrivals arrivals;

void CountArrival() {
  {
    const std::lock_guard held(arrivals.lock);
    ++arrivals.count;
  }
  arrivals.changed.notify_all();
}

void WaitForArrivals(int count) {
  std::unique_lock held(arrivals.lock);
  arrivals.changed.wait(held, [count] { return arrivals.count >= count; });
}

std::vector<std::uint8_t> Codes(std::size_t count, std::size_t first = 0) {
  std::vector<std::uint8_t> codes(count);
  for (std::size_t i = 0; i < count; ++i) {
    codes[i] = static_cast<std::uint8_t>((first + i) % 251);
  }
  return codes;
}

std::string Taken(std::span<const std::uint8_t> into, const InputRead& read) {
  return {into.begin(), into.begin() + static_cast<std::ptrdiff_t>(read.count)};
}

// Bursts of all sizes, more than the store holds, each saying more is
// waiting but the last: every take finds codes, all come in order, then the
// end.
TEST(KeyHandover, BurstsComeWholeInOrderAndEveryPromisedTakeFindsCodes) {
  KeyHandover handover(kKept, CountArrival);
  const int before = arrivals.Count();
  const std::vector<std::size_t> bursts{1, 7, 4096, 3, 5000, 256, 1, 9000, 2};
  std::vector<std::uint8_t> sent;
  for (const std::size_t size : bursts) {
    const std::vector<std::uint8_t> burst = Codes(size, sent.size());
    sent.insert(sent.end(), burst.begin(), burst.end());
  }
  // Input waiting at the start, as the thread finds it before its first read.
  handover.Deliver({}, true);
  std::thread reader([&] {
    std::size_t delivered = 0;
    for (std::size_t i = 0; i < bursts.size(); ++i) {
      const std::vector<std::uint8_t> burst = Codes(bursts[i], delivered);
      delivered += burst.size();
      handover.Deliver(burst, i + 1 < bursts.size());
    }
    handover.End();
  });
  std::string taken;
  std::array<std::uint8_t, 256> into{};
  for (int take = 1; taken.size() < sent.size(); ++take) {
    const InputRead read = handover.Take(into, 0);
    ASSERT_GT(read.count, 0U) << "take " << take << " after " << taken.size() << " codes";
    taken += Taken(into, read);
  }
  EXPECT_EQ(taken, std::string(sent.begin(), sent.end()));
  EXPECT_TRUE(handover.Take(into, -1).ended);
  reader.join();
  // Each delivery and the end said so, and a full store before waiting.
  EXPECT_GE(arrivals.Count() - before, static_cast<int>(bursts.size()) + 1);
}

// Promised, and then taken by another reader of the same console: the take
// gives up, and the run goes on with the promise forgotten, so no later take
// waits for it again; what comes later is taken as usual.
TEST(KeyHandover, APromiseTakenElsewhereIsGivenUpAndForgotten) {
  KeyHandover handover(50ms, CountArrival);
  std::array<std::uint8_t, 16> into{};
  handover.Deliver(std::vector<std::uint8_t>{'a'}, true);
  InputRead read = handover.Take(into, 0);
  EXPECT_EQ(Taken(into, read), "a");
  EXPECT_TRUE(handover.Promised());
  read = handover.Take(into, 0);
  EXPECT_EQ(read.count, 0U);
  EXPECT_FALSE(read.ended);
  EXPECT_FALSE(handover.Promised());
  handover.Deliver(std::vector<std::uint8_t>{'b'}, false);
  EXPECT_EQ(Taken(into, handover.Take(into, 0)), "b");
}

// A take waits for what was promised, however long it takes the thread.
TEST(KeyHandover, APromisedTakeWaitsForTheDelivery) {
  KeyHandover handover(kKept, CountArrival);
  handover.Deliver({}, true);
  std::thread reader([&] { handover.Deliver(std::vector<std::uint8_t>{'x', 'y'}, false); });
  std::array<std::uint8_t, 16> into{};
  EXPECT_EQ(Taken(into, handover.Take(into, 0)), "xy");
  reader.join();
}

// Keys typed ahead are waited for up to their own limit, however short the
// limit of a later promise: a thread that is slow to make its first read
// (as a busy console's host is) still hands them to the first take.
TEST(KeyHandover, KeysTypedAheadAreWaitedForLongerThanALaterPromise) {
  KeyHandover handover(0ms, CountArrival);
  handover.PromiseTypedAhead(kKept);
  std::thread reader([&] {
    std::this_thread::sleep_for(200ms);
    handover.Deliver(std::vector<std::uint8_t>{'a', 'b'}, false);
  });
  std::array<std::uint8_t, 16> into{};
  EXPECT_EQ(Taken(into, handover.Take(into, 0)), "ab");
  reader.join();
  // A later promise, not kept: the take gives up at once.
  handover.Deliver({}, true);
  const InputRead read = handover.Take(into, 0);
  EXPECT_EQ(read.count, 0U);
  EXPECT_FALSE(read.ended);
}

// A limit given once the source is known (a file or a pipe waits longer
// than a console) holds for every later promise.
TEST(KeyHandover, ALimitGivenLaterHoldsForEveryLaterPromise) {
  KeyHandover handover(0ms, CountArrival);
  handover.LimitPromises(kKept);
  std::array<std::uint8_t, 16> into{};
  for (const char key : {'a', 'b'}) {
    handover.Deliver({}, true);
    std::thread reader([&] {
      std::this_thread::sleep_for(200ms);
      handover.Deliver(std::vector<std::uint8_t>{static_cast<std::uint8_t>(key)}, true);
    });
    EXPECT_EQ(Taken(into, handover.Take(into, 0)), std::string(1, key));
    reader.join();
  }
}

TEST(KeyHandover, TheEndComesAfterTheLastCodesAndEndsAWaitingTake) {
  KeyHandover handover(kKept, CountArrival);
  std::array<std::uint8_t, 16> into{};
  handover.Deliver(std::vector<std::uint8_t>{1, 2, 3}, true);
  handover.End();
  InputRead read = handover.Take(into, -1);
  EXPECT_EQ(Taken(into, read), "\x01\x02\x03");
  EXPECT_FALSE(read.ended);
  EXPECT_TRUE(handover.Take(into, 0).ended);

  KeyHandover waited(kKept, CountArrival);
  std::thread reader([&] { waited.End(); });
  read = waited.Take(into, -1);
  EXPECT_EQ(read.count, 0U);
  EXPECT_TRUE(read.ended);
  reader.join();
}

// The break key wakes a take that waits for a key, or for a promise, or
// the next one if none waits yet; then takes wait again.
TEST(KeyHandover, WakeEndsAWaitingTakeWithNothing) {
  std::array<std::uint8_t, 16> into{};
  for (const bool promised : {false, true}) {
    KeyHandover handover(kKept, CountArrival);
    if (promised) {
      handover.Deliver({}, true);
    }
    std::thread breaker([&] { handover.Wake(); });
    const InputRead read = handover.Take(into, -1);
    EXPECT_EQ(read.count, 0U) << "promised: " << promised;
    EXPECT_FALSE(read.ended) << "promised: " << promised;
    breaker.join();
  }
  KeyHandover handover(kKept, CountArrival);
  handover.Wake();
  EXPECT_EQ(handover.Take(into, -1).count, 0U);
  std::thread reader([&] { handover.Deliver(std::vector<std::uint8_t>{'k'}, false); });
  EXPECT_EQ(Taken(into, handover.Take(into, -1)), "k");
  reader.join();
}

// Discard drops the codes and the promise (a take after it does not wait),
// and frees a thread that waits for room.
TEST(KeyHandover, DiscardDropsCodesAndPromiseAndMakesRoom) {
  std::array<std::uint8_t, 5000> into{};
  KeyHandover handover(kKept, CountArrival);
  handover.Deliver(Codes(10), true);
  handover.Discard();
  EXPECT_FALSE(handover.Promised());
  EXPECT_EQ(handover.Take(into, 0).count, 0U);

  const int before = arrivals.Count();
  std::thread reader([&] { handover.Deliver(Codes(5000), false); });
  // The store full: the thread said so and waits for room.
  WaitForArrivals(before + 1);
  handover.Discard();
  reader.join();
  const std::vector<std::uint8_t> rest = Codes(5000 - 4096, 4096);
  EXPECT_EQ(Taken(into, handover.Take(into, 0)), std::string(rest.begin(), rest.end()));
}

// The program's notice itself, raised by the reading thread and lowered by
// the program, which then takes as the console does: a look at each raise,
// and again while a take brings codes. Every code comes, in order; under
// ThreadSanitizer, a notice that is not safe between threads fails here.
TEST(KeyHandover, TheInputNoticeBringsEveryDeliveryToTheProgram) {
  KeyHandover handover(kKept, RaiseInputNotice);
  const std::vector<std::uint8_t> sent = Codes(3000);
  std::thread reader([&] {
    for (std::size_t i = 0; i < sent.size(); i += 3) {
      handover.Deliver(std::span(sent).subspan(i, 3), false);
    }
    handover.End();
  });
  std::string taken;
  std::array<std::uint8_t, 64> into{};
  bool look_again = false;
  for (bool ended = false; !ended;) {
    if (!InputNoticed() && !look_again) {
      std::this_thread::yield();
      continue;
    }
    ClearInputNotice();
    const InputRead read = handover.Take(into, 0);
    taken += Taken(into, read);
    look_again = read.count > 0;
    ended = read.ended;
  }
  reader.join();
  EXPECT_EQ(taken, std::string(sent.begin(), sent.end()));
}

}  // namespace

#include "common/clock.hpp"

#include <gtest/gtest.h>

#include <ctime>

namespace {

// Hundredths of a second since local midnight, as the seed counts them.
long long HundredthsOf(const TimeOfDay& time) {
  return ((time.hours * 60LL + time.minutes) * 60 + time.seconds) * 100 + time.hundredths;
}

long long HundredthsNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  return HundredthsOf({local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(now.tv_nsec / 10'000'000)});
}

// The clock reads the local time of day between two readings of the
// system's own, to the hundredth: the same time of day, the same seed, as on
// the Windows console.
TEST(ReadTimeOfDay, GivesTheLocalTimeToTheHundredth) {
  for (;;) {
    const long long before = HundredthsNow();
    const TimeOfDay read = ReadTimeOfDay();
    const long long after = HundredthsNow();
    if (after < before) {
      continue;  // midnight passed between the readings
    }
    EXPECT_GE(read.hundredths, 0);
    EXPECT_LE(read.hundredths, 99);
    EXPECT_GE(HundredthsOf(read), before);
    EXPECT_LE(HundredthsOf(read), after);
    return;
  }
}

}  // namespace

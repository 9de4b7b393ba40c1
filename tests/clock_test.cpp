#include "common/clock.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <ostream>
#include <string>

namespace {

struct ZoneCase {
  const char* name;
  const char* tz;      // a POSIX TZ with no summer time
  long long offset_s;  // how far local time is ahead of UTC
};

void PrintTo(const ZoneCase& c, std::ostream* out) { *out << c.name; }

class ReadTimeOfDayIn : public testing::TestWithParam<ZoneCase> {
 protected:
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) {
      saved_ = tz;
    }
    setenv("TZ", GetParam().tz, 1);
    tzset();
  }
  void TearDown() override {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

  // Hundredths of a second since local midnight now, from UTC and the zone's
  // offset.
  [[nodiscard]] long long LocalHundredthsNow() const {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const long long day_s = 24LL * 60 * 60;
    const long long local_s = ((now.tv_sec + GetParam().offset_s) % day_s + day_s) % day_s;
    return local_s * 100 + now.tv_nsec / 10'000'000;
  }

 private:
  std::optional<std::string> saved_;
};

// The clock reads the local time of day, in the user's zone, between two
// readings of the system's clock, to the hundredth: the same time of day, the
// same seed, as on the Windows console.
TEST_P(ReadTimeOfDayIn, GivesTheLocalTimeToTheHundredth) {
  for (;;) {
    const long long before = LocalHundredthsNow();
    const TimeOfDay read = ReadTimeOfDay();
    const long long after = LocalHundredthsNow();
    if (after < before) {
      continue;  // midnight passed between the readings
    }
    EXPECT_GE(read.hours, 0);
    EXPECT_LE(read.hours, 23);
    EXPECT_GE(read.minutes, 0);
    EXPECT_LE(read.minutes, 59);
    EXPECT_GE(read.seconds, 0);
    EXPECT_LE(read.seconds, 59);
    EXPECT_GE(read.hundredths, 0);
    EXPECT_LE(read.hundredths, 99);
    const long long hundredths = ((read.hours * 60LL + read.minutes) * 60 + read.seconds) * 100 + read.hundredths;
    EXPECT_GE(hundredths, before);
    EXPECT_LE(hundredths, after);
    return;
  }
}

INSTANTIATE_TEST_SUITE_P(Zones, ReadTimeOfDayIn,
                         testing::Values(ZoneCase{"Utc", "UTC0", 0},
                                         // An hour and a half ahead, so that a clock that read UTC, or
                                         // dropped the zone's minutes, shows.
                                         ZoneCase{"AheadOneAndAHalfHours", "<+0130>-1:30", 90LL * 60},
                                         ZoneCase{"BehindFiveHours", "<-05>5", -5LL * 60 * 60}),
                         [](const testing::TestParamInfo<ZoneCase>& case_info) { return case_info.param.name; });

}  // namespace

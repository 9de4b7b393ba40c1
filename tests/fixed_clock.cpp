// Linked into a copy of pi_montecarlo with -Wl,--wrap=clock_gettime: the
// time of day is always the same instant, 13:45:07.42 UTC, so that a run
// can be compared byte for byte with another (TZ=UTC0 for the local time).
#include <time.h>

// NOLINTNEXTLINE(bugprone-reserved-identifier): the linker's --wrap name
extern "C" int __real_clock_gettime(clockid_t clock, timespec* now);

// NOLINTNEXTLINE(bugprone-reserved-identifier): the linker's --wrap name
extern "C" int __wrap_clock_gettime(clockid_t clock, timespec* now) {
  if (clock != CLOCK_REALTIME) {
    return __real_clock_gettime(clock, now);
  }
  now->tv_sec = ((13 * 60) + 45) * 60 + 7;
  now->tv_nsec = 420'000'000;
  return 0;
}

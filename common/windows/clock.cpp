/*
 * Reads the local wall clock, not UTC, as a time of day.
 */
#include "common/windows/clock.hpp"

TimeOfDay TimeOfDayOf(const SYSTEMTIME& time) {
  // Integer division truncates: 999 ms gives 99, never 100.
  return {time.wHour, time.wMinute, time.wSecond, time.wMilliseconds / 10};
}

TimeOfDay ReadTimeOfDay() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return TimeOfDayOf(now);
}

#include "common/clock.hpp"

#include <windows.h>

TimeOfDay ReadTimeOfDay() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return {now.wHour, now.wMinute, now.wSecond, now.wMilliseconds / 10};
}

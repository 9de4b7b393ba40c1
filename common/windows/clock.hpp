#pragma once

#include <windows.h>

#include "common/clock.hpp"

// The time of day of a Windows system time: the hundredths cut from the
// milliseconds, as the Linux clock cuts them from the nanoseconds, so the same
// moment gives the same seed on both.
TimeOfDay TimeOfDayOf(const SYSTEMTIME& time);

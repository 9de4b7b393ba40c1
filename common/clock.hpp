#pragma once

// The local time of day, to the hundredth of a second.
struct TimeOfDay {
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  int hundredths = 0;
};

// Reads the local time of day now.
TimeOfDay ReadTimeOfDay();

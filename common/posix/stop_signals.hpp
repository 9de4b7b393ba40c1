#pragma once

#include <array>
#include <csignal>

// Signals that stop the program: the terminal is given back first.
inline constexpr std::array kStopSignals{SIGTSTP, SIGTTIN, SIGTTOU};

// The stops and the continue, held back while the terminal is taken or read
// so that none lands halfway: the continue's handler then settles who has
// the terminal.
inline sigset_t StopsAndContinue() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGCONT);
  for (const int signal : kStopSignals) {
    sigaddset(&signals, signal);
  }
  return signals;
}

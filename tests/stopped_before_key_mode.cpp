// Linked into a copy of pi_montecarlo with -Wl,--wrap=tcsetattr: just before
// the first change of the terminal's settings, the one into key mode, the
// program is sent SIGTSTP, as a Ctrl+Z typed at that instant would send it.
#include <termios.h>

#include <csignal>

// NOLINTNEXTLINE(bugprone-reserved-identifier): the linker's --wrap name
extern "C" int __real_tcsetattr(int fd, int when, const termios* settings);

// NOLINTNEXTLINE(bugprone-reserved-identifier): the linker's --wrap name
extern "C" int __wrap_tcsetattr(int fd, int when, const termios* settings) {
  static bool stopped = false;
  if (!stopped) {
    stopped = true;
    (void)raise(SIGTSTP);
  }
  return __real_tcsetattr(fd, when, settings);
}

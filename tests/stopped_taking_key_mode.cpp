// Linked into a copy of pi_montecarlo with -Wl,--wrap=tcsetattr: right after
// the first change of the terminal's settings, the one into key mode, the
// program stops itself, as a stop sent at that instant would stop it, before
// it has checked the change.
#include <termios.h>

#include <csignal>

// NOLINTNEXTLINE(bugprone-reserved-identifier): the linker's --wrap name
extern "C" int __real_tcsetattr(int fd, int when, const termios* settings);

// NOLINTNEXTLINE(bugprone-reserved-identifier): the linker's --wrap name
extern "C" int __wrap_tcsetattr(int fd, int when, const termios* settings) {
  static bool stopped = false;
  const int result = __real_tcsetattr(fd, when, settings);
  if (!stopped) {
    stopped = true;
    (void)raise(SIGSTOP);
  }
  return result;
}

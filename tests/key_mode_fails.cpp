// Linked into a copy of pi_montecarlo with -Wl,--wrap=tcsetattr: the first
// change of the terminal's settings, the one into key mode, fails as on a
// terminal that went away, and every later change is the real one.
#include <termios.h>

#include <cerrno>

// NOLINTNEXTLINE(bugprone-reserved-identifier): the linker's --wrap name
extern "C" int __real_tcsetattr(int fd, int when, const termios* settings);

// NOLINTNEXTLINE(bugprone-reserved-identifier): the linker's --wrap name
extern "C" int __wrap_tcsetattr(int fd, int when, const termios* settings) {
  static bool failed = false;
  if (!failed) {
    failed = true;
    errno = EIO;
    return -1;
  }
  return __real_tcsetattr(fd, when, settings);
}

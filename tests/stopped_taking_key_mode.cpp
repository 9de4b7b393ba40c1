// Linked into a copy of pi_montecarlo with -Wl,--wrap=tcsetattr: right after
// the first change of the terminal's settings, the one into key mode, the
// program stops itself, as a stop sent at that instant would stop it. Once
// continued it goes on only when the terminal has left key mode, as when the
// shell has set the terminal its own way meanwhile.
#include <termios.h>
#include <unistd.h>

#include <csignal>

extern "C" int __real_tcsetattr(int fd, int when, const termios* settings);  // NOLINT(readability-identifier-naming)

extern "C" int __wrap_tcsetattr(int fd, int when, const termios* settings) {  // NOLINT(readability-identifier-naming)
  static bool stopped = false;
  const int result = __real_tcsetattr(fd, when, settings);
  if (!stopped) {
    stopped = true;
    (void)raise(SIGSTOP);
    for (termios now{}; tcgetattr(fd, &now) == 0 && (now.c_lflag & ICANON) == 0;) {
      (void)usleep(1000);
    }
  }
  return result;
}

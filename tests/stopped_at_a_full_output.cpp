// Linked into a copy of pi_montecarlo with -Wl,--wrap=write: the first write
// to standard output that finds no room (EAGAIN, a non-blocking output that
// is full) is followed by a stop, so that a test sees it come before it lets
// the output go on.
#include <unistd.h>

#include <cerrno>
#include <csignal>

// NOLINTNEXTLINE(bugprone-reserved-identifier): the linker's --wrap name
extern "C" ssize_t __real_write(int fd, const void* bytes, size_t count);

// NOLINTNEXTLINE(bugprone-reserved-identifier): the linker's --wrap name
extern "C" ssize_t __wrap_write(int fd, const void* bytes, size_t count) {
  static bool stopped = false;
  const ssize_t written = __real_write(fd, bytes, count);
  if (!stopped && fd == STDOUT_FILENO && written < 0 && errno == EAGAIN) {
    stopped = true;
    (void)raise(SIGSTOP);
    errno = EAGAIN;
  }
  return written;
}

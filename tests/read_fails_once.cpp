// Linked into a copy of pi_montecarlo with -Wl,--wrap=read: the first read of
// standard input fails with EAGAIN, as when another reader of a non-blocking
// input took the bytes first, and every later read is the real one.
#include <unistd.h>

#include <cerrno>
#include <cstddef>

// NOLINTNEXTLINE(bugprone-reserved-identifier): the linker's --wrap name
extern "C" ssize_t __real_read(int fd, void* buffer, std::size_t size);

// NOLINTNEXTLINE(bugprone-reserved-identifier): the linker's --wrap name
extern "C" ssize_t __wrap_read(int fd, void* buffer, std::size_t size) {
  static bool failed = false;
  if (fd == STDIN_FILENO && !failed) {
    failed = true;
    errno = EAGAIN;
    return -1;
  }
  return __real_read(fd, buffer, size);
}

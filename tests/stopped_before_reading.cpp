// Linked into a copy of pi_montecarlo with -Wl,--wrap=read: the first read
// of the terminal on standard input, made once the program has found keys
// readable, comes after a stop (as a stop landing at that instant) and a
// continue. Then, whatever the read gave, the program waits until it is in
// the foreground again and a key has been typed there, and returns it.
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>

// NOLINTNEXTLINE(bugprone-reserved-identifier): the linker's --wrap name
extern "C" ssize_t __real_read(int fd, void* buffer, std::size_t size);

// NOLINTNEXTLINE(bugprone-reserved-identifier): the linker's --wrap name
extern "C" ssize_t __wrap_read(int fd, void* buffer, std::size_t size) {
  static bool stopped = false;
  if (fd != STDIN_FILENO || stopped || isatty(fd) == 0) {
    return __real_read(fd, buffer, size);
  }
  stopped = true;
  (void)raise(SIGSTOP);
  const ssize_t result = __real_read(fd, buffer, size);
  const int read_errno = errno;
  int left = 0;
  (void)ioctl(fd, FIONREAD, &left);
  while (tcgetpgrp(fd) != getpgrp()) {
    (void)usleep(1000);
  }
  for (int waiting = left; ioctl(fd, FIONREAD, &waiting) == 0 && waiting <= left;) {
    (void)usleep(1000);
  }
  errno = read_errno;
  return result;
}

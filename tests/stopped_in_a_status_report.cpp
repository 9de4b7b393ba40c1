// Linked into a copy of pi_montecarlo with -Wl,--wrap=write: the first
// status report is cut off halfway through its first line by a stop
// (SIGTSTP, as Ctrl+Z typed at that instant sends it), in the middle of the
// run; the write then returns what it took, and the rest follows once the
// program is continued.
#include <unistd.h>

#include <csignal>
#include <cstring>

// NOLINTNEXTLINE(bugprone-reserved-identifier): the linker's --wrap name
extern "C" ssize_t __real_write(int fd, const void* bytes, size_t count);

// NOLINTNEXTLINE(bugprone-reserved-identifier): the linker's --wrap name
extern "C" ssize_t __wrap_write(int fd, const void* bytes, size_t count) {
  static bool stopped = false;
  constexpr const char* kReport = "Zosta";
  if (stopped || fd != STDOUT_FILENO || count < 2 * std::strlen(kReport) ||
      std::memcmp(bytes, kReport, std::strlen(kReport)) != 0) {
    return __real_write(fd, bytes, count);
  }
  stopped = true;
  const ssize_t written = __real_write(fd, bytes, count / 2);
  (void)raise(SIGTSTP);
  return written;
}

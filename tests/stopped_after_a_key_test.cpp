// Linked into a copy of pi_montecarlo with -Wl,--wrap=ppoll: the first key
// test that finds nothing on standard input is followed by a stop (SIGTSTP,
// as Ctrl+Z typed at that instant sends it), in the middle of the run, with
// no input notice left up.
#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <ctime>

// NOLINTNEXTLINE(bugprone-reserved-identifier): the linker's --wrap name
extern "C" int __real_ppoll(pollfd* fds, nfds_t count, const timespec* timeout, const sigset_t* mask);

// NOLINTNEXTLINE(bugprone-reserved-identifier): the linker's --wrap name
extern "C" int __wrap_ppoll(pollfd* fds, nfds_t count, const timespec* timeout, const sigset_t* mask) {
  static bool stopped = false;
  const int ready = __real_ppoll(fds, count, timeout, mask);
  const bool key_test =
      count == 1 && fds[0].fd == STDIN_FILENO && timeout != nullptr && timeout->tv_sec == 0 && timeout->tv_nsec == 0;
  if (!stopped && ready == 0 && key_test) {
    stopped = true;
    // Held off until the read's step is over, as a Ctrl+Z then would be.
    (void)raise(SIGTSTP);
  }
  return ready;
}

// Linked into a copy of pi_montecarlo with -Wl,--wrap=poll: the first key
// test that finds nothing on standard input is followed by a stop (SIGTSTP,
// as Ctrl+Z typed at that instant sends it), in the middle of the run, with
// no input notice left up.
#include <poll.h>
#include <unistd.h>

#include <csignal>

extern "C" int __real_poll(pollfd* fds, nfds_t count, int timeout);  // NOLINT(readability-identifier-naming)

extern "C" int __wrap_poll(pollfd* fds, nfds_t count, int timeout) {  // NOLINT(readability-identifier-naming)
  static bool stopped = false;
  const int ready = __real_poll(fds, count, timeout);
  if (!stopped && ready == 0 && count == 1 && fds[0].fd == STDIN_FILENO && timeout == 0) {
    stopped = true;
    (void)raise(SIGTSTP);
  }
  return ready;
}

#include "common/posix/write_all.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      if (errno == EAGAIN) {
        // Non-blocking output (a parent may leave it so) that is full for
        // now: wait for room, as a blocking write would.
        pollfd output{fd, POLLOUT, 0};
        if (poll(&output, 1, -1) < 0 && errno != EINTR) {
          return errno;
        }
        continue;
      }
      return errno;
    }
    if (written == 0) {
      return EIO;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

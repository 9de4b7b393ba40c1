// Standard input of a Linux program, read as it comes.
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "common/platform.hpp"

InputRead ReadInput(std::span<std::uint8_t> into, int timeout_ms) {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  if (poll(&input, 1, timeout_ms) <= 0) {
    return {};
  }
  const ssize_t count = read(STDIN_FILENO, into.data(), into.size());
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
    // Nothing this time (a signal came first, or another reader took it).
    return {0, false, true};
  }
  if (count <= 0) {
    // End of input, a hang-up or a read error: no key will come again.
    return {0, true};
  }
  return {static_cast<std::size_t>(count), false};
}

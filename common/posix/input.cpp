// Standard input of a Linux program, read as it comes.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>

#include "common/platform.hpp"
#include "common/posix/stop_signals.hpp"

namespace {

// Waits at most `timeout_ms` (-1: no limit) for `input`, or with none for a
// signal, letting the signals that `waiting` does not block through.
int Wait(pollfd* input, int timeout_ms, const sigset_t& waiting) {
  const timespec timeout{timeout_ms / 1000, static_cast<long>(timeout_ms % 1000) * 1'000'000L};
  return ppoll(input, input != nullptr ? 1 : 0, timeout_ms < 0 ? nullptr : &timeout, &waiting);
}

InputRead ReadWithStopsHeld(std::span<std::uint8_t> into, int timeout_ms, const sigset_t& waiting) {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  if (!KeysReadable()) {
    // In the background: nothing to read until a continue.
    (void)Wait(nullptr, timeout_ms, waiting);
    return {};
  }
  // A stop and a continue let through while waiting may have left the
  // program in the background: asked again.
  if (Wait(&input, timeout_ms, waiting) <= 0 || !KeysReadable()) {
    return {};
  }
  const ssize_t count = read(STDIN_FILENO, into.data(), into.size());
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
    // Nothing this time: a signal came first, or, on an input that does not
    // block, another reader took the bytes. (On a terminal, which blocks,
    // such a reader leaves the read waiting for the next byte.)
    return {0, false, true};
  }
  if (count < 0 && errno == EIO && (input.revents & POLLHUP) == 0) {
    // A terminal read from the background, with SIGTTIN held here or
    // ignored: nothing now; a continue in the foreground looks again. A
    // hung-up terminal says so to poll.
    return {};
  }
  if (count <= 0) {
    // End of input, a hang-up or a read error: no key will come again.
    return {0, true};
  }
  return {static_cast<std::size_t>(count), false};
}

}  // namespace

// Whether keys may be read and the read are one step, with the stops and the
// continue held back: one landing between them would make the read from the
// background, where it stops the job (SIGTTIN) or fails.
InputRead ReadInput(std::span<std::uint8_t> into, int timeout_ms) {
  const sigset_t held = StopsAndContinue();
  sigset_t before;
  sigprocmask(SIG_BLOCK, &held, &before);
  const InputRead read = ReadWithStopsHeld(into, timeout_ms, before);
  sigprocmask(SIG_SETMASK, &before, nullptr);
  return read;
}

#include "common/posix/write_all.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>

namespace {

// How many times the handler has run: a signal sent has done its work, and
// cut off the write it found, once this has grown.
std::atomic<int> signals_handled = 0;

void OnSignal(int /*signal*/) { signals_handled.fetch_add(1); }

// A pipe whose reader drains it slowly from a thread of its own: plainly,
// or, each time the writer has gone to sleep in a write, interrupting it
// with a handled signal that does not restart system calls.
class SlowlyReadPipe : public testing::Test {
 protected:
  void SetUp() override {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    ASSERT_EQ(sigaction(SIGUSR1, &action, &before_), 0);
    ASSERT_EQ(pipe2(ends_.data(), O_CLOEXEC), 0);
    writer_ = pthread_self();
    writer_tid_ = static_cast<pid_t>(syscall(SYS_gettid));
  }

  void TearDown() override {
    close(ends_[0]);
    if (ends_[1] >= 0) {
      close(ends_[1]);
    }
    sigaction(SIGUSR1, &before_, nullptr);
  }

  // Makes the writing end non-blocking, as a parent may leave it.
  void MakeNonBlocking() { ASSERT_EQ(fcntl(ends_[1], F_SETFL, O_NONBLOCK), 0); }

  // Fills the pipe so that the next write finds no room at all.
  void Fill() {
    const int size = fcntl(ends_[1], F_SETPIPE_SZ, 4096);
    ASSERT_GT(size, 0);
    filler_ = std::string(static_cast<std::size_t>(size), 'x');
    ASSERT_EQ(write(ends_[1], filler_.data(), filler_.size()), size);
  }

  // Writes `bytes` through WriteAll while the reader interrupts each sleep in
  // the write, then reads slowly; returns what the reader got after the filler.
  std::string WriteInterrupted(const std::string& bytes, int& result) {
    std::string received;
    std::atomic<bool> done = false;
    std::thread reader([&] {
      std::array<char, 4096> chunk{};
      while (!done || HasWaiting()) {
        if (WriterAsleep()) {
          const int handled = signals_handled;
          pthread_kill(writer_, SIGUSR1);
          ++interruptions;
          while (signals_handled == handled) {
            std::this_thread::yield();
          }
        }
        // Nothing is read before the writer has slept in its write once, so
        // that a write cannot slip into a pipe drained too soon.
        if ((interruptions > 0 || done) && HasWaiting()) {
          const ssize_t count = read(ends_[0], chunk.data(), chunk.size());
          if (count > 0) {
            received.append(chunk.data(), static_cast<std::size_t>(count));
          }
        }
      }
    });
    result = WriteAll(ends_[1], bytes);
    done = true;
    reader.join();
    return received.substr(std::min(filler_.size(), received.size()));
  }

  // Writes `bytes` through WriteAll while the reader, which sends no signal,
  // reads a little at a time until it has them; returns what it got after
  // the filler.
  std::string WritePlainlyRead(const std::string& bytes, int& result) {
    std::string received;
    const std::size_t all = filler_.size() + bytes.size();
    std::thread reader([&] {
      std::array<char, 512> chunk{};
      while (received.size() < all) {
        const ssize_t count = read(ends_[0], chunk.data(), chunk.size());
        if (count <= 0) {
          return;
        }
        received.append(chunk.data(), static_cast<std::size_t>(count));
      }
    });
    result = WriteAll(ends_[1], bytes);
    reader.join();
    return received.substr(std::min(filler_.size(), received.size()));
  }

  int interruptions = 0;

 private:
  [[nodiscard]] bool HasWaiting() const {
    int waiting = 0;
    ioctl(ends_[0], FIONREAD, &waiting);
    return waiting > 0;
  }

  // Whether the writing thread sleeps, which it does only in a full pipe.
  [[nodiscard]] bool WriterAsleep() const {
    std::ifstream stat("/proc/self/task/" + std::to_string(writer_tid_) + "/stat");
    std::string fields;
    std::getline(stat, fields);
    const auto name_end = fields.rfind(')');
    return name_end != std::string::npos && name_end + 2 < fields.size() && fields[name_end + 2] == 'S';
  }

  struct sigaction before_ {};
  std::array<int, 2> ends_{};
  pthread_t writer_{};
  pid_t writer_tid_ = 0;
  std::string filler_;
};

std::string Numbered(std::size_t size) {
  std::string bytes;
  for (std::size_t i = 0; bytes.size() < size; ++i) {
    bytes += std::to_string(i) + ',';
  }
  return bytes;
}

// Cut off in the middle, a write returns what it took: the rest must follow.
TEST_F(SlowlyReadPipe, EveryByteArrivesInOrderAfterPartialWrites) {
  const std::string bytes = Numbered(1 << 18);
  int result = -1;
  EXPECT_EQ(WriteInterrupted(bytes, result), bytes);
  EXPECT_EQ(result, 0);
  EXPECT_GT(interruptions, 0);
}

// Cut off before a byte is taken, a write fails with EINTR: it must be made
// again.
TEST_F(SlowlyReadPipe, AWriteInterruptedBeforeAnyByteIsMadeAgain) {
  Fill();
  const std::string bytes = "Liczba pi = 3.1415925581\r\n";
  int result = -1;
  EXPECT_EQ(WriteInterrupted(bytes, result), bytes);
  EXPECT_EQ(result, 0);
  EXPECT_GT(interruptions, 0);
}

// A non-blocking pipe that is full fails the write with EAGAIN: it must wait
// for room, and go on.
TEST_F(SlowlyReadPipe, AFullNonBlockingPipeIsWaitedFor) {
  MakeNonBlocking();
  Fill();
  const std::string bytes = Numbered(1 << 16);
  int result = -1;
  EXPECT_EQ(WriteInterrupted(bytes, result), bytes);
  EXPECT_EQ(result, 0);
}

// The same with a reader that sends no signal to wake the writer: it must
// wait for room to write, whatever else may come.
TEST_F(SlowlyReadPipe, AFullNonBlockingPipeReadSlowlyIsWaitedFor) {
  MakeNonBlocking();
  Fill();
  const std::string bytes = Numbered(1 << 16);
  int result = -1;
  EXPECT_EQ(WritePlainlyRead(bytes, result), bytes);
  EXPECT_EQ(result, 0);
}

TEST(WriteAll, ReportsTheErrorOfAFailedWrite) {
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  EXPECT_EQ(WriteAll(full, "x"), ENOSPC);
  close(full);
  EXPECT_EQ(WriteAll(-1, "x"), EBADF);
}

}  // namespace

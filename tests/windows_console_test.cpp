// The Windows side's own parts, run under Wine: the clock's hundredths, the
// console's key mode, and the key thread's reads, cut as small as they go.
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "common/input_notice.hpp"
#include "common/key_handover.hpp"
#include "common/windows/clock.hpp"
#include "common/windows/console_modes.hpp"
#include "common/windows/key_thread.hpp"

namespace {

struct Moment {
  WORD milliseconds;
  int hundredths;
};

// The Linux clock cuts the hundredths from the nanoseconds the same way:
// 12:34:56.789 is 78 hundredths on both, never 79, and 999 ms never 100.
TEST(WindowsClock, CutsTheHundredthsFromTheMilliseconds) {
  for (const Moment moment : {Moment{0, 0}, Moment{9, 0}, Moment{10, 1}, Moment{789, 78}, Moment{999, 99}}) {
    SYSTEMTIME time{};
    time.wHour = 12;
    time.wMinute = 34;
    time.wSecond = 56;
    time.wMilliseconds = moment.milliseconds;
    const TimeOfDay day = TimeOfDayOf(time);
    EXPECT_EQ(day.hours, 12);
    EXPECT_EQ(day.minutes, 34);
    EXPECT_EQ(day.seconds, 56);
    EXPECT_EQ(day.hundredths, moment.hundredths) << moment.milliseconds << " ms";
  }
}

// What key mode must leave off, each for what the keys need, whatever the
// console's mode was before.
struct ModeNeed {
  const char* why;
  DWORD off;
};

const std::array kKeyModeNeeds{
    ModeNeed{"Ctrl+C is a key, not the break", ENABLE_PROCESSED_INPUT},
    ModeNeed{"keys come one at a time, not a line at a time", ENABLE_LINE_INPUT},
    ModeNeed{"keys are not shown", ENABLE_ECHO_INPUT},
    ModeNeed{"keys come as key events, with their virtual keys, not as terminal sequences",
             ENABLE_VIRTUAL_TERMINAL_INPUT},
    ModeNeed{"no mouse events come between the keys", ENABLE_MOUSE_INPUT},
    ModeNeed{"no window events come between the keys", ENABLE_WINDOW_INPUT},
};

// Every mode a user's console may have: each need is met, and every other
// setting (insert mode, quick edit, and any to come) stays as it was.
TEST(WindowsKeyMode, LeavesOffWhatTheKeysNeedAndKeepsWhatTheUserSet) {
  DWORD needed = 0;
  for (const ModeNeed& need : kKeyModeNeeds) {
    needed |= need.off;
  }
  for (const DWORD before :
       {DWORD{0}, needed, DWORD{ENABLE_INSERT_MODE | ENABLE_QUICK_EDIT_MODE | ENABLE_EXTENDED_FLAGS}, ~DWORD{0},
        ~needed}) {
    const DWORD mode = KeyModeOf(before);
    for (const ModeNeed& need : kKeyModeNeeds) {
      EXPECT_EQ(mode & need.off, 0U) << need.why << ", from mode " << std::hex << before;
    }
    EXPECT_EQ(mode & ~needed, before & ~needed) << std::hex << before;
  }
}

// A thread that ends at its input's end; the handover outlives it. Its
// promises are waited for an hour: a take waits for the thread's read, never
// for a time.
KeyHandover& StartedOn(HANDLE input, std::size_t read_bound) {
  KeyHandover& keys = *new KeyHandover(std::chrono::hours(1), RaiseInputNotice);
  StartKeyThread(input, false, read_bound, keys);
  return keys;
}

std::string Letters(std::size_t count) {
  std::string letters;
  for (std::size_t i = 0; i < count; ++i) {
    letters += static_cast<char>('a' + i % 26);
  }
  return letters;
}

// A read of one byte at a time: whenever the program's keys run out, the
// thread has more in hand, and the next take waits for them rather than
// find none; all come, in order, then the end.
void ExpectEveryTakeFindsKeys(KeyHandover& keys, const std::string& sent) {
  std::string taken;
  std::array<std::uint8_t, 256> into{};
  for (int take = 1; taken.size() < sent.size(); ++take) {
    const InputRead read = keys.Take(into, 0);
    ASSERT_GT(read.count, 0U) << "take " << take << " after " << taken.size() << " bytes";
    taken.append(into.begin(), into.begin() + static_cast<std::ptrdiff_t>(read.count));
  }
  EXPECT_EQ(taken, sent);
  EXPECT_TRUE(keys.Take(into, -1).ended);
}

TEST(WindowsKeyThread, HandsEveryByteOfAPipeOverAtTheTakeAfterTheLast) {
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  const std::string sent = Letters(1'000);
  ASSERT_NE(CreatePipe(&read_end, &write_end, nullptr, 65536), 0);
  DWORD written = 0;
  ASSERT_NE(WriteFile(write_end, sent.data(), static_cast<DWORD>(sent.size()), &written, nullptr), 0);
  CloseHandle(write_end);
  ExpectEveryTakeFindsKeys(StartedOn(read_end, 1), sent);
}

TEST(WindowsKeyThread, HandsEveryByteOfAFileOverAtTheTakeAfterTheLast) {
  std::array<char, MAX_PATH> folder{};
  std::array<char, MAX_PATH> name{};
  ASSERT_GT(GetTempPathA(folder.size(), folder.data()), 0U);
  ASSERT_NE(GetTempFileNameA(folder.data(), "pik", 0, name.data()), 0U);
  const HANDLE file = CreateFileA(name.data(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  const std::string sent = Letters(1'000);
  DWORD written = 0;
  ASSERT_NE(WriteFile(file, sent.data(), static_cast<DWORD>(sent.size()), &written, nullptr), 0);
  ASSERT_NE(SetFilePointerEx(file, LARGE_INTEGER{}, nullptr, FILE_BEGIN), 0);
  ExpectEveryTakeFindsKeys(StartedOn(file, 1), sent);
}

// A key that comes while the run goes on raises the notice, or the run
// would never look.
TEST(WindowsKeyThread, RaisesTheInputNoticeForAKeyThatComesLater) {
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  ASSERT_NE(CreatePipe(&read_end, &write_end, nullptr, 0), 0);
  KeyHandover& keys = StartedOn(read_end, 4096);
  std::array<std::uint8_t, 16> into{};
  EXPECT_EQ(keys.Take(into, 0).count, 0U);
  ClearInputNotice();
  DWORD written = 0;
  ASSERT_NE(WriteFile(write_end, "\r", 1, &written, nullptr), 0);
  EXPECT_EQ(keys.Take(into, -1).count, 1U);
  EXPECT_TRUE(InputNoticed());
  CloseHandle(write_end);
}

}  // namespace

// Linked into a copy of pi_montecarlo with -Wl,--wrap=fcntl: the first change
// of standard input's flags that drops the input notices is the first step of
// the way out. There the program stops itself, so that a test sees it come
// (the stop), and once continued waits for one typed byte, so that the test
// can send a signal while the program is held on its way out.
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdarg>

// NOLINTNEXTLINE(bugprone-reserved-identifier): the linker's --wrap name
extern "C" int __real_fcntl(int fd, int command, long argument);

// fcntl's third argument is an int, a long or a pointer, all passed alike on
// the machines the tests run on.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the linker's --wrap name
extern "C" int __wrap_fcntl(int fd, int command, ...) {
  va_list arguments;
  va_start(arguments, command);
  const long argument = va_arg(arguments, long);  // NOLINT(cppcoreguidelines-pro-type-vararg)
  va_end(arguments);
  static bool held = false;
  if (fd == STDIN_FILENO && command == F_SETFL && (argument & O_ASYNC) == 0 && !held) {
    held = true;
    (void)raise(SIGSTOP);
    char byte = 0;
    [[maybe_unused]] const ssize_t typed = read(STDIN_FILENO, &byte, 1);
  }
  return __real_fcntl(fd, command, argument);
}

// Standard output of a Linux program: whole lines with one write each, and
// on a terminal the Windows-1250 texts shown in the locale's character set.
#include <unistd.h>

#include <optional>

#include "common/platform.hpp"
#include "common/posix/terminal_charset.hpp"
#include "common/posix/write_all.hpp"

namespace {

std::optional<TerminalCharset> terminal_charset;

}  // namespace

void StartOutput() {
  if (isatty(STDOUT_FILENO) != 0) {
    terminal_charset.emplace(UserLocaleSpellings());
  }
}

int WriteOutput(std::string_view bytes) {
  return WriteAll(STDOUT_FILENO, terminal_charset ? terminal_charset->Show(bytes) : bytes);
}

int WriteErrorOutput(std::string_view bytes) { return WriteAll(STDERR_FILENO, bytes); }

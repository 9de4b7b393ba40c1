// Standard output of a Linux program: whole lines with one write each, and
// on a terminal the Windows-1250 texts shown in the locale's character set.
#include <unistd.h>

#include <optional>

#include "common/platform.hpp"
#include "common/posix/terminal_state.hpp"
#include "common/posix/write_all.hpp"

void StartOutput() {
  if (isatty(STDOUT_FILENO) != 0) {
    State().shown_charset.emplace(UserLocaleSpellings());
  }
}

int WriteOutput(std::string_view bytes) {
  std::optional<TerminalCharset>& shown = State().shown_charset;
  return WriteAll(STDOUT_FILENO, shown ? shown->Show(bytes) : bytes);
}

int WriteErrorOutput(std::string_view bytes) { return WriteAll(STDERR_FILENO, bytes); }

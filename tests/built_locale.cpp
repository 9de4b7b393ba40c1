/*
 * Builds a locale by running localedef as a child process into a fresh temporary folder; a failure
 * is kept as text rather than thrown, and the destructor removes the folder.
 */
#include "tests/built_locale.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>

namespace {

// Runs localedef; its exit status, or -1 if it could not be started.
int RunLocaledef(const char* source, const char* codeset, const std::filesystem::path& output) {
  // Named so that the pointer from c_str() stays valid until the spawn.
  const std::string out = output.string();
  std::array<const char*, 7> arguments{"localedef", "-i", source, "-f", codeset, out.c_str(), nullptr};
  pid_t pid = -1;
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-const-cast): posix_spawn does not write its arguments
  if (posix_spawnp(&pid, "localedef", nullptr, nullptr, const_cast<char* const*>(arguments.data()), environ) != 0) {
    return -1;
  }
  int status = 0;
  // Waiting reaps the child; one ended by a signal has no exit status and gives -1 too.
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
    return -1;
  }
  return WEXITSTATUS(status);
}

}  // namespace

BuiltLocale::BuiltLocale(const char* name, const char* source, const char* codeset) {
  std::string folder = (std::filesystem::temp_directory_path() / "locales.XXXXXX").string();
  // mkdtemp writes the unique name over the X's in place, so `folder` then holds the real path.
  if (mkdtemp(folder.data()) == nullptr) {
    failure_ = "cannot make a folder for the locale";
    return;
  }
  // Set only once the folder exists, and before localedef runs, so that a failed build is removed
  // too.
  folder_ = folder;
  const int status = RunLocaledef(source, codeset, folder_ / name);
  if (status != 0) {
    failure_ = "localedef -i " + std::string(source) + " -f " + codeset + (status < 0 ? " did not start" : " failed") +
               " (Debian's package locales brings the sources it needs)";
  }
}

BuiltLocale::~BuiltLocale() {
  if (!folder_.empty()) {
    // The error_code overload reports a failed removal without throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
}

#pragma once

#include <filesystem>
#include <string>

// A locale the system may lack, built with localedef into a folder of the
// test's own, for LOCPATH, and removed with it.
class BuiltLocale {
 public:
  // Builds the locale `name` from localedef's source `source` (pl_PL) in the
  // character set `codeset`.
  BuiltLocale(const char* name, const char* source, const char* codeset);
  ~BuiltLocale();
  BuiltLocale(const BuiltLocale&) = delete;
  BuiltLocale& operator=(const BuiltLocale&) = delete;

  // Why the locale could not be built, for a test to skip with; empty when
  // it was.
  [[nodiscard]] const std::string& failure() const { return failure_; }

  // The folder that holds it, for LOCPATH.
  [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  std::string failure_;
};

#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>

#include "tests/pc_key_codes.hpp"

// pi_montecarlo's answers when every key of the PC table is typed ahead,
// each followed by Enter: a key's two codes cost two trials, so the Enter
// after the k-th key gives its report at trial 3k. Reads them in order from
// the start of `text`, `report_at(trial)` being the pattern of one report
// at its very start, and gives what follows the last; empty, and the key
// named, where a report is missing or misplaced.
template <typename ReportAt>
std::optional<std::string> AfterTheReportOfEachPcKey(const std::string& text, ReportAt report_at) {
  std::string rest = text;
  int trial = 0;
  for (const pc_keys::PcKeyCase& key : pc_keys::kPcKeys) {
    trial += 3;
    std::smatch match;
    if (!std::regex_search(rest, match, std::regex(report_at(trial)), std::regex_constants::match_continuous)) {
      ADD_FAILURE() << key.name << ": no report at trial " << trial << " right after the previous key's; there came\n"
                    << testing::PrintToString(rest.substr(0, 400));
      return std::nullopt;
    }
    rest = match.suffix();
  }
  return rest;
}

/*
 * Shares one static object between main flow and handlers.
 */
#include "common/posix/terminal_state.hpp"

namespace {

// Initialization needing run-time code fails to compile.
constinit TerminalState state;

}  // namespace

TerminalState& State() { return state; }

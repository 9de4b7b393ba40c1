/*
 * Builds the shared state on the first call; later calls return the same object.
 */
#include "common/windows/console_state.hpp"

ConsoleState& State() {
  static ConsoleState& state = *new ConsoleState;
  return state;
}

// Standard input of a Windows program, as the key thread hands it over.
#include "common/platform.hpp"
#include "common/windows/console_state.hpp"

InputRead ReadInput(std::span<std::uint8_t> into, int timeout_ms) { return State().keys.Take(into, timeout_ms); }

void DiscardInput() { State().keys.Discard(); }

// The console hands its keys over as codes of code page 1250 already; a
// file's or a pipe's bytes are Windows-1250 as the programs write them.
#include "common/platform.hpp"

KeyCharset KeyboardCharset() { return KeyCharset::Windows1250(); }

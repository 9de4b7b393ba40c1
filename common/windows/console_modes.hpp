#pragma once

#include <windows.h>

// The console input mode for reading keys: key events one at a time,
// unseen, Ctrl+C a key rather than the break; no mouse or window events, and
// keys as key events rather than terminal sequences.
DWORD KeyModeOf(DWORD mode);

#pragma once

// What the input is, as the platform finds it at the start: bytes that a
// terminal, a file or a pipe sends, to decode, or key codes already (the
// Windows console's key events), to pass on as they are.
enum class InputForm { kBytes, kCodes };

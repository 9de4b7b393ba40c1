#pragma once

#include <string_view>

// Writes all of `bytes` to `fd`, completing partial writes, retrying after
// EINTR and waiting for room where a non-blocking `fd` is full. Returns 0,
// or the errno of the write that failed.
int WriteAll(int fd, std::string_view bytes);

#pragma once

#include <windows.h>

// The C error number for a failed handle operation, as a Linux program sees
// it: a pipe with no reader EPIPE, a full disk ENOSPC, no handle EBADF.
int ErrorNumberOf(DWORD error);

#pragma once

#include <windows.h>

#include <cstddef>

#include "common/key_handover.hpp"

// The keyboard interrupt of the Windows side. A console key test is a system
// call of some 20 to 100 microseconds, far too dear for every trial, and a
// pipe cannot be waited on; so a thread waits on standard input and hands
// what it reads over to `keys`, and the run tests only the input notice.
//
// After each read the thread asks whether more input is waiting already
// (console events pending, a file not at its end, a pipe holding bytes) and
// promises it to the next take; so keys typed ahead come one a trial, in
// order, whatever a read holds. A pipe that cannot be asked (a Linux pipe
// under Wine) gives its keys as they are read.
//
// Starts the thread on `input`: a console's key events become PC key codes,
// other input is bytes. A read takes at most `read_bound` events or bytes.
// `keys` must outlive the thread, which ends only at the input's end.
void StartKeyThread(HANDLE input, bool console, std::size_t read_bound, KeyHandover& keys);

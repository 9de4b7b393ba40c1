#pragma once

#include <optional>

#include "common/key_charset.hpp"
#include "common/posix/locale_charset.hpp"

// The key decoder's view of a set that spells the Windows-1250 characters
// so: UTF-8 by its sequences, any other set by the one byte it has for a
// character (a set of more bytes a character is then read a byte at a
// time). A set iconv cannot reach (nothing) is taken as Windows-1250 itself.
KeyCharset KeyCharsetOf(const std::optional<Windows1250Spellings>& spellings);

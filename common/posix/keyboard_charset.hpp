#pragma once

#include "common/key_charset.hpp"

// How `codeset`, a name iconv knows, spells the Windows-1250 characters
// above 127: UTF-8 by its sequences, any other set by the one byte it has
// for a character (a set of more bytes a character is then read a byte at a
// time). A set iconv cannot reach is taken as Windows-1250 itself.
KeyCharset KeyCharsetOf(const char* codeset);

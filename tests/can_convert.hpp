#pragma once

#include <iconv.h>

// Whether this C library converts text from `from` to `to`: a cross build's
// C library run under qemu may come without its converters, but for those it
// has built in (to ASCII and UTF-8).
inline bool CanConvert(const char* from, const char* to) {
  iconv_t converter = iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) {  // NOLINT(performance-no-int-to-ptr): iconv's own value
    return false;
  }
  iconv_close(converter);
  return true;
}

#pragma once

#include <array>
#include <string_view>

// Windows-1250's characters above 127 spelled in UTF-8, by code - 128;
// empty where the code page has none (0x81, 0x83, 0x88, 0x90, 0x98). The
// one table from which the character sets of a terminal are worked out,
// for the letters shown and the keys read alike.
inline constexpr std::array<std::string_view, 128> kWindows1250InUtf8{{
    "€",        "",  "‚", "",  "„", "…",        "†", "‡",  // 0x80
    "",         "‰", "Š", "‹", "Ś", "Ť",        "Ž", "Ź",  // 0x88
    "",         "‘", "’", "“", "”", "•",        "–", "—",  // 0x90
    "",         "™", "š", "›", "ś", "ť",        "ž", "ź",  // 0x98
    "\xc2\xa0", "ˇ", "˘", "Ł", "¤", "Ą",        "¦", "§",  // 0xA0
    "¨",        "©", "Ş", "«", "¬", "\xc2\xad", "®", "Ż",  // 0xA8
    "°",        "±", "˛", "ł", "´", "µ",        "¶", "·",  // 0xB0
    "¸",        "ą", "ş", "»", "Ľ", "˝",        "ľ", "ż",  // 0xB8
    "Ŕ",        "Á", "Â", "Ă", "Ä", "Ĺ",        "Ć", "Ç",  // 0xC0
    "Č",        "É", "Ę", "Ë", "Ě", "Í",        "Î", "Ď",  // 0xC8
    "Đ",        "Ń", "Ň", "Ó", "Ô", "Ő",        "Ö", "×",  // 0xD0
    "Ř",        "Ů", "Ú", "Ű", "Ü", "Ý",        "Ţ", "ß",  // 0xD8
    "ŕ",        "á", "â", "ă", "ä", "ĺ",        "ć", "ç",  // 0xE0
    "č",        "é", "ę", "ë", "ě", "í",        "î", "ď",  // 0xE8
    "đ",        "ń", "ň", "ó", "ô", "ő",        "ö", "÷",  // 0xF0
    "ř",        "ů", "ú", "ű", "ü", "ý",        "ţ", "˙",  // 0xF8
}};

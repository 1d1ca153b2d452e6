#pragma once
// The text encoding of a subtitle file. Files come from everywhere: UTF-8
// with or without a byte order mark, UTF-16 from Windows editors, and the
// old national code pages (Windows-1250/1251/1252, ISO-8859-x, GB18030,
// Big5, Shift-JIS, EUC-KR). Plain C++ on bytes with uchardet and iconv, so
// the fuzz target builds it without Qt.

#include <string>
#include <string_view>

namespace orvanta {

// The file's bytes as UTF-8 text, without a byte order mark. A byte order
// mark decides (UTF-8, UTF-16LE/BE, UTF-32LE/BE); else valid UTF-8 stays as
// it is; else the encoding is detected and the text converted, a byte that
// does not belong to it becoming U+FFFD. False, with the reason, when the
// encoding cannot be told or iconv does not know it.
bool SubtitleTextAsUtf8(std::string_view bytes, std::string& text, std::string& error);

// True when the bytes are well-formed UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

}  // namespace orvanta

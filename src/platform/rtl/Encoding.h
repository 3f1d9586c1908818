#pragma once

#include <string>
#include <string_view>

namespace velta::rtl {

// Windows-1252, the encoding of the dot-matrix printers and of the fiscal
// text files, to and from the system's UTF-8 (through iconv).
//
// Utf8ToWin1252: a character that Windows-1252 cannot hold ("€" it can,
// "ő" or "→" it cannot) becomes '?', one '?' per character; so does each
// byte that is not valid UTF-8. Nothing is dropped, so a layout that counted
// characters keeps its columns.
std::string Utf8ToWin1252(std::string_view utf8);
// Win1252ToUtf8: every byte has a character. The five bytes that
// Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the
// control characters with the same numbers, as Windows reads them, and
// convert back to the same bytes.
std::string Win1252ToUtf8(std::string_view text);

}  // namespace velta::rtl

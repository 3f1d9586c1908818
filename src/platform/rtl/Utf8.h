#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velta::rtl {

// UTF-8 helpers. A byte that does not start a valid sequence counts as one
// character of its own (its code point is the byte value), so text in a
// broken encoding is still counted and cut without losing bytes.

// Decodes the character at byte `pos` and moves `pos` past it.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);
void AppendUtf8(std::string& out, char32_t codePoint);

// Number of characters.
std::size_t Utf8Length(std::string_view text);
// Byte offset of the character with 0-based index `charIndex`; text.size()
// when the text has fewer characters.
std::size_t Utf8Offset(std::string_view text, std::size_t charIndex);
// Character index of byte offset `byteOffset` (which must start a character).
std::size_t Utf8CharIndex(std::string_view text, std::size_t byteOffset);

// Applies `map` to every character; bytes that are not valid UTF-8 are kept
// as they are.
std::string MapCharacters(std::string_view text, char32_t (*map)(char32_t));

// Case mapping for Latin letters (ASCII, Latin-1 and Latin Extended-A).
char32_t UnicodeUpper(char32_t c);
char32_t UnicodeLower(char32_t c);
// Both keep the UTF-8 length of the text in bytes, so positions found in a
// case-mapped copy hold in the original.
// The letter without its accent ('á' -> 'a', 'Ç' -> 'C'); other characters unchanged.
char32_t UnicodeBaseLetter(char32_t c);

}  // namespace velta::rtl

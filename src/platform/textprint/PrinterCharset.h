#pragma once

#include <cstddef>
#include <string>

namespace velta::textprint {

// How accented letters reach the printer (Acentuacao): as Windows-1252
// characters (Transliterate; a character outside that set becomes '?'), or
// as the plain letter without the accent (SemAcento).
enum class Accents { Transliterate, SemAcento };

// Appends the printer's bytes for the characters; control characters (line
// breaks, escape) become blanks, so a text cannot move the paper or send
// printer commands.
void AppendPrinterBytes(const char32_t* chars, std::size_t count, Accents accents,
                        std::string& out);

}  // namespace velta::textprint

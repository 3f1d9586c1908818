#pragma once

// SQL text pieces that the filter dialogs write from values the person
// types: text literals that no value can end early or turn into a comment
// (the marker lines of a rewritten query stay the only comments), number
// literals from a value that reads as a number, and the check that a typed
// criterion is one condition and nothing more.

#include <optional>
#include <string>
#include <string_view>

// The value as an SQL text literal: single quotes, a quote inside doubled;
// where the value holds "/*" or "*/" the literal is split there and joined
// with || so that the statement's text never shows a comment marker.
std::string LiteralTexto(std::string_view valor);

// The value, read as a number with the user's decimal separator, as an SQL
// number literal (decimal point); none when it does not read as a number.
std::optional<std::string> LiteralNumero(std::string_view valor);

// Why the typed criterion cannot stand as one condition inside parentheses
// (a parenthesis closed that was not opened or left open, a statement
// separator, a comment), or none when it can. Quoted texts and names are
// passed over.
std::optional<std::string> ProblemaCriterio(std::string_view criterio);

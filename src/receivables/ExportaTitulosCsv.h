#pragma once

// The CSV file of the receivable-title list: one line per row of the
// list's current result, in the workstation's ANSI code page (Windows-1252)
// with CR LF line ends.

#include <string>

namespace velta::db {
class Dataset;
}

namespace velta::receivables {

// The file's text (UTF-8, before the code-page conversion) for every row of
// `titulos`, from the first to the last. A value holding a comma, a quote or
// a line break is quoted (RFC 4180).
std::string TextoCsvTitulos(db::Dataset& titulos);

// Writes the rows to `arquivo` + ".csv" through a temporary file beside it
// that replaces the target once complete; raises an error when it cannot.
void GravaCsvTitulos(db::Dataset& titulos, const std::string& arquivo);

}  // namespace velta::receivables

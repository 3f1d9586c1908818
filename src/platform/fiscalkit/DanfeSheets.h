#pragma once

// The sheets of one NF-e's DANFE: the first with every block of the form,
// the products table continued on further sheets under the issuer's blocks,
// each sheet numbered "x/y" of the note.

#include <string>

namespace velta::report {
class Report;
}

namespace velta::fiscalkit::danfe {

struct Note;

// Adds the note's sheets to the report; `first`: they open the report (no
// page break before them).
void AddSheets(report::Report& r, const Note& note, const std::string& logo, bool first);

}  // namespace velta::fiscalkit::danfe

#pragma once

// The glyphs cairo sets a text in, kept per scaled font and text (internal
// to the report engine): the texts of a form repeat from page to page, and
// each would otherwise be turned into glyphs afresh.

#include <string_view>

struct _cairo;

namespace velta::report {

// Shows `text` at the current point in the context's font, as
// cairo_show_text does: the same glyphs at the same positions, with the
// same clusters, so the PDF carries the same text.
void ShowText(_cairo* cr, std::string_view text);

}  // namespace velta::report

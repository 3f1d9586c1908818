#pragma once

#include <string>
#include <vector>

#include "platform/textprint/Page.h"

namespace velta::textprint {

// The pages drawn as the printer would print them, in a monospaced font
// scaled so that each character takes exactly its cell: a page is
// columns / cpi inches wide and rows / lpi inches tall, a text starts at
// (column - 1) / cpi inches from the left edge of the form, and its
// characters advance by the width of the pitch its styles select (double for
// expanded). Throws EPrintError when the font is not installed.
std::string RenderPreviewPdf(const std::vector<Page>& pages, const std::string& fontFamily,
                             const std::string& title);

}  // namespace velta::textprint

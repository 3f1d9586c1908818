#pragma once

#include <string>
#include <vector>

#include "platform/textprint/Page.h"

namespace velta::textprint {

// The pages as a plain PDF in the reader's standard Courier faces (not
// embedded, WinAnsi encoding), one content stream a page: the picture a
// folder printer keeps beside each job's printer codes. The geometry is the
// preview's (RenderPreviewPdf): a page is columns / cpi inches wide and
// rows / lpi inches tall, a text starts at (column - 1) / cpi inches from
// the left edge and its characters advance by the width of the pitch its
// styles select. A character the encoding lacks is drawn as '?'.
// With `filled` (Page::Fill of `pages`) the pages' cells are not filled again.
std::string RenderPlainPdf(const std::vector<Page>& pages, const std::string& title,
                           const std::vector<FilledPage>* filled = nullptr);

}  // namespace velta::textprint

#pragma once

#include <string>
#include <vector>

#include "platform/textprint/Page.h"
#include "platform/textprint/PrinterCharset.h"

namespace velta::textprint {

// The raw data of a job for an Epson ESC/P-compatible printer:
//   ESC @                       reset, at the start of the job
//   ESC 2 | ESC 0               6 or 8 lines per inch
//   ESC C n                     page length of n lines
//   ESC P | ESC M | ESC g       10, 12 or 15 cpi; SI / DC2 condensed on / off
//   ESC W 1/0, ESC E/F, ESC 4/5, ESC - 1/0
//                               double width, bold, italic, underline on / off
//   ESC $ nL nH                 absolute position in 1/60 inch, where a text
//                               follows one of another pitch on the same row
//   CR LF after each row, FF after each page.
// Rows stop at their last mark; the page set-up is sent again only when a page
// differs from the one before. Every row ends in the page's default style.
// With `filled` (Page::Fill of `pages`) the pages' cells are not filled again.
std::string WriteEscp(const std::vector<Page>& pages, Accents accents,
                      const std::vector<FilledPage>* filled = nullptr);

}  // namespace velta::textprint

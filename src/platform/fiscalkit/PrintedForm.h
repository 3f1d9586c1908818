#pragma once

// What the printed auxiliary documents (DANFE, DACTE) share: reading values
// of the document's XML and placing texts and boxes on a band.

#include <string>

#include <libxml/tree.h>

#include "platform/report/Report.h"
#include "platform/report/TextElements.h"

namespace velta::fiscalkit::form {

// The attribute of the element ("" when either is missing).
std::string Attr(xmlNode* node, const char* name);
// path "a/b": the text of the first element a below parent, then its
// first b ("" when missing).
std::string Child(xmlNode* parent, const char* path);
report::Label& Text(report::Band& band, const std::string& text, double left, double top,
                    double width, double size = 8, bool bold = false);
void Box(report::Band& band, double left, double top, double width, double height);
// The printable width of the report's page.
double PageWidth(const report::Report& r);
// The built report as a PDF file, or on the printer without a dialog.
void WritePdf(report::Report& r, const std::string& pdfPath);
void PrintOn(report::Report& r, const std::string& printer);

}  // namespace velta::fiscalkit::form

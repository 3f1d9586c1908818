#pragma once

// What the printed auxiliary documents (DANFE, DAMDFE) share: the text of an
// element by its path, labels and boxes on a band of the report layer.

#include <string>

#include "platform/fiscalkit/XmlText.h"
#include "platform/report/Report.h"
#include "platform/report/TextElements.h"

namespace velta::fiscalkit {

// The attribute of an element; empty when it has none.
std::string AttrText(xmlNode* node, const char* name);
// path "a/b": the text of the first element a below parent, then its first b.
std::string ChildText(xmlNode* parent, const char* path);
report::Label& BandText(report::Band& band, const std::string& text, double left, double top,
                        double width, double size = 8, bool bold = false);
void BandBox(report::Band& band, double left, double top, double width, double height);

}  // namespace velta::fiscalkit

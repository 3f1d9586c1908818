#pragma once

// Reading Rich Text Format (internal to the report engine).

#include <string>
#include <string_view>
#include <vector>

#include "platform/report/Style.h"

namespace velta::report {

struct RichSpan {
    std::string text;
    bool bold = false, italic = false, underline = false;
    double size = 0;  // points; 0: the element's size
    bool hasColor = false;
    Color color;
};

struct RichParagraph {
    std::vector<RichSpan> spans;
    Alignment alignment = Alignment::Left;
};

// The paragraphs of an RTF text: bold (\b), italic (\i), underline (\ul,
// \ulnone), \plain, sizes (\fs), colours (\cf with the colour table),
// alignment (\ql \qc \qr, \pard), \par and \line, \tab, \'hh (Windows-1252)
// and \u characters. Font tables, pictures and other destinations are
// skipped: the text takes the element's font family. A text that does not
// begin with "{\rtf" is plain text, one paragraph per line.
std::vector<RichParagraph> ParseRichText(std::string_view source);

}  // namespace velta::report

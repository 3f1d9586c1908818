#pragma once

// Measuring and breaking text into lines (internal to the report engine).
// Lengths are millimetres, font sizes points.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/report/Style.h"

struct _cairo;

namespace velta::report {

class FontFace;

struct FontUse {
    std::shared_ptr<const FontFace> face;
    double size = 10;
    Color color;
    bool underline = false;
};

// Throws EPrintError when the family is not installed.
FontUse UseFont(const Font& font);

struct FontMetrics {
    double ascent = 0, descent = 0, height = 0;
};

// Where a text's glyphs leave ink, from its start on the baseline, in
// millimetres with y downwards. Empty for a text of blanks; the whole plane
// for a text holding a character cairo does not draw.
struct InkBox {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool empty = true;
};

// Text measurement on a scratch cairo context.
class TextMeasure {
public:
    TextMeasure();
    ~TextMeasure();
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    // The text's advance, in millimetres.
    double Width(const FontUse& font, std::string_view text);
    // The face's extents as the font rasteriser rounds them for the size
    // (whole points at small sizes): what lines are set by.
    FontMetrics Metrics(const FontUse& font);
    // The face's own extents at the size, without that rounding: where its
    // glyphs reach above and below the baseline.
    FontMetrics TrueMetrics(const FontUse& font);
    // The ink of the text as a PDF places its glyphs: outlines and advances
    // unhinted, scaled from the face's own design.
    InkBox Ink(const FontUse& font, std::string_view text);

private:
    void Select(const FontUse& font);
    // The advance of one character, in points.
    double Advance(const FontUse& font, const std::string& character);
    _cairo* cr_;
};

struct StyledRun {
    std::string text;
    FontUse font;
};

struct Paragraph {
    std::vector<StyledRun> runs;
    Alignment alignment = Alignment::Left;
};

struct Fragment {
    double x = 0;  // from the left of the box
    std::string text;
    FontUse font;
    double width = 0;
};

struct TextLine {
    std::vector<Fragment> fragments;
    double width = 0, ascent = 0, descent = 0, height = 0;
};

// Lays paragraphs out into lines of at most `width` (when `wrap`; a word
// longer than a line is cut between characters), aligned in that width.
std::vector<TextLine> LayoutText(TextMeasure& measure, const std::vector<Paragraph>& paragraphs,
                                 double width, bool wrap);
double TextHeight(const std::vector<TextLine>& lines);

}  // namespace velta::report

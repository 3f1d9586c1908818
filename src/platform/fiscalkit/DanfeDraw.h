#pragma once

// Drawing on a DANFE sheet: framed fields with a small caption over their
// value, section titles, lines and texts in the form's condensed face, and
// the breaking of long texts into the lines a column holds.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/report/Band.h"
#include "platform/report/Style.h"
#include "platform/report/TextLayout.h"

namespace velta::report {
class Label;
}

namespace velta::fiscalkit::danfe {

// The printable area of the portrait A4 sheet inside its 5 mm margins.
inline constexpr double kWidth = 200;
inline constexpr double kHeight = 287;
inline constexpr double kCaptionSize = 5;
inline constexpr double kValueSize = 7.5;

// Measures and breaks texts as they print. The sizes are taken ten times
// larger and scaled back, so that the rounding of glyph advances to whole
// points at small sizes does not make a text look narrower than it prints.
class TextFit {
public:
    // The lines of `text` (its own line breaks kept) in `width` millimetres.
    std::vector<std::string> Lines(const std::string& text, double size, bool bold, double width);
    double Width(const std::string& text, double size, bool bold);
    // The height of one line.
    double LineHeight(double size, bool bold);

private:
    // The face at a size, looked up by its family once per size.
    const report::FontUse& Font(double size, bool bold);

    report::TextMeasure measure_;
    std::map<std::pair<double, bool>, report::FontUse> fonts_;
    std::map<std::pair<double, bool>, double> heights_;
};

class Sheet {
public:
    Sheet(report::Band& band, TextFit& fit) : band_(&band), fit_(fit) {}
    // A sheet that only measures: what is drawn on it places nothing, and
    // the blocks still answer where they end.
    explicit Sheet(TextFit& fit) : band_(nullptr), fit_(fit) {}

    bool Measuring() const { return band_ == nullptr; }
    report::Band& Band();
    TextFit& Fit() { return fit_; }

    // One line of text from (left, top) over `width`, aligned in it; a text
    // wider than that is printed smaller, down to 70 %, and then cut. Null
    // where nothing prints (an empty text, a sheet that only measures).
    report::Label* Put(const std::string& text, double left, double top, double width, double size,
                       bool bold = false, report::Alignment align = report::Alignment::Left);
    // Wrapped text, one label a line, at most `maxLines` (0: all); returns
    // the height taken.
    double PutLines(const std::string& text, double left, double top, double width, double size,
                    bool bold = false, report::Alignment align = report::Alignment::Left,
                    std::size_t maxLines = 0);
    void Frame(double left, double top, double width, double height, double pen = 0.6);
    void HLine(double left, double top, double width, double pen = 0.6,
               report::Color color = report::kBlack);
    void VLine(double left, double top, double height, double pen = 0.6);
    void DashedLine(double left, double top, double width);
    // A framed field: its caption in small letters at the top, the value below.
    void Field(double left, double top, double width, const std::string& caption,
               const std::string& value, report::Alignment align = report::Alignment::Left,
               double height = 7, double size = kValueSize, bool bold = false);
    // The bold title over a block of fields.
    void Title(const std::string& text, double top);

private:
    report::Band* band_;
    TextFit& fit_;
};

}  // namespace velta::fiscalkit::danfe

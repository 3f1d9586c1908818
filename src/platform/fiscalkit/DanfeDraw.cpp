/*
 * Places texts, frames and lines on a report band, shrinking or cutting a single line that is too
 * wide. TextFit supplies the measures and caches fonts and line heights; Sheet asks it for widths
 * before it places a label. Field and Title are built on Put and Frame, PutLines on TextFit::Lines
 * and Put, DashedLine on HLine. Without a band the drawing calls place nothing, yet PutLines still
 * returns its height from TextFit, so a layout can be measured before it is drawn.
 */
#include "platform/fiscalkit/DanfeDraw.h"

#include <algorithm>
#include <stdexcept>

#include "platform/report/GraphicElements.h"
#include "platform/report/TextElements.h"

namespace velta::fiscalkit::danfe {

namespace {

constexpr const char* kFamily = "DejaVu Sans Condensed";

report::Font FontOf(double size, bool bold) {
    report::Font f;
    f.family = kFamily;
    f.size = size;
    f.bold = bold;
    return f;
}

}  // namespace

// Font sizes and column widths must both be multiplied by this, and measures divided by it, or
// lines would break at the wrong places.
constexpr double kScale = 10;

const report::FontUse& TextFit::Font(double size, bool bold) {
    // The key is the unscaled size. The returned reference stays valid while other sizes are
    // added, since std::map does not move its elements.
    auto [at, added] = fonts_.try_emplace({size, bold});
    if (added)
        at->second = report::UseFont(FontOf(size * kScale, bold));
    return at->second;
}

std::vector<std::string> TextFit::Lines(const std::string& text, double size, bool bold,
                                        double width) {
    const report::FontUse& font = Font(size, bold);
    std::vector<report::Paragraph> paragraphs;
    std::size_t from = 0;
    for (;;) {
        // Each line break ends a paragraph, and the piece after the last break is kept even when
        // empty. "a\r\nb" gives "a" and "b", the carriage return being dropped below.
        const std::size_t end = text.find('\n', from);
        std::string line = text.substr(from, end == std::string::npos ? end : end - from);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        paragraphs.push_back({{report::StyledRun{std::move(line), font}}});
        if (end == std::string::npos)
            break;
        from = end + 1;
    }
    std::vector<std::string> out;
    for (const report::TextLine& line :
         report::LayoutText(measure_, paragraphs, width * kScale, true)) {
        // A laid-out line may consist of several fragments; joined they give the plain text that
        // Put can take.
        std::string joined;
        for (const report::Fragment& f : line.fragments)
            joined += f.text;
        out.push_back(std::move(joined));
    }
    return out;
}

double TextFit::Width(const std::string& text, double size, bool bold) {
    return measure_.Width(Font(size, bold), text) / kScale;
}

double TextFit::LineHeight(double size, bool bold) {
    auto [at, added] = heights_.try_emplace({size, bold}, 0.0);
    if (added)
        at->second = measure_.Metrics(Font(size, bold)).height / kScale;
    return at->second;
}

report::Band& Sheet::Band() {
    if (band_ == nullptr)
        throw std::logic_error("a DANFE sheet that only measures has no band");
    return *band_;
}

report::Label* Sheet::Put(const std::string& text, double left, double top, double width,
                          double size, bool bold, report::Alignment align) {
    if (band_ == nullptr || text.empty())
        return nullptr;
    std::string shown = text;
    double w = fit_.Width(shown, size, bold);
    if (w > width && w > 0) {
        // Scales the size by the overflow but not below 70 %. At size 7.5 in a width of 20, a text
        // 25 wide goes to size 6; one 40 wide stops at 5.25, still counts as 28 wide and goes on
        // to be cut.
        const double smaller = std::max(size * 0.7, size * width / w);
        w = w * smaller / size;
        size = smaller;
        while (w > width && !shown.empty()) {
            std::size_t cut = shown.size() - 1;
            // Steps back over UTF-8 continuation bytes (10xxxxxx), so a two-byte letter such as
            // "Ã" goes as a whole and no broken sequence is left.
            while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80)
                --cut;
            shown.erase(cut);
            w = fit_.Width(shown, size, bold);
        }
    }
    // Alignment is done by moving the label itself, using the width left after shrinking and
    // cutting.
    double x = left;
    if (align == report::Alignment::Right)
        x = left + width - w;
    else if (align == report::Alignment::Center)
        x = left + (width - w) / 2;
    auto& label = band_->Add<report::Label>("");
    label.Caption = shown;
    // The engine places the text from the left of a box a little wider than
    // the text, so that its own measure never clips it.
    label.Left = x, label.Top = top, label.Width = w + 1;
    label.Height = fit_.LineHeight(size, bold) + 0.3;
    label.Font = FontOf(size, bold);
    return &label;
}

double Sheet::PutLines(const std::string& text, double left, double top, double width, double size,
                       bool bold, report::Alignment align, std::size_t maxLines) {
    const double h = fit_.LineHeight(size, bold);
    std::vector<std::string> lines = fit_.Lines(text, size, bold, width);
    // Lines past the limit are dropped without a mark, and the returned height counts only those
    // kept.
    if (maxLines > 0 && lines.size() > maxLines)
        lines.resize(maxLines);
    double y = top;
    for (const std::string& line : lines) {
        Put(line, left, y, width, size, bold, align);
        // Advances for empty lines too, though Put places nothing for them, so blank lines keep
        // their space.
        y += h;
    }
    return y - top;
}

void Sheet::Frame(double left, double top, double width, double height, double pen) {
    if (band_ == nullptr)
        return;
    auto& shape = band_->Add<report::Shape>("");
    shape.Left = left, shape.Top = top, shape.Width = width, shape.Height = height;
    shape.PenWidth = pen;
}

void Sheet::HLine(double left, double top, double width, double pen, report::Color color) {
    if (band_ == nullptr)
        return;
    auto& line = band_->Add<report::Line>("");
    line.Left = left, line.Top = top, line.Width = width, line.Height = 0;
    line.Edge = report::Line::Position::Top;
    line.Weight = pen;
    line.Pen = color;
}

void Sheet::VLine(double left, double top, double height, double pen) {
    if (band_ == nullptr)
        return;
    auto& line = band_->Add<report::Line>("");
    line.Left = left, line.Top = top, line.Width = 0, line.Height = height;
    line.Edge = report::Line::Position::Left;
    line.Weight = pen;
}

void Sheet::DashedLine(double left, double top, double width) {
    // Dashes of 1.5 with gaps of 1; the last is clipped to the end. A width of 6 gives dashes at
    // 0, 2.5 and 5, the last one 1 long.
    for (double x = left; x < left + width; x += 2.5)
        HLine(x, top, std::min(1.5, left + width - x), 0.5);
}

void Sheet::Field(double left, double top, double width, const std::string& caption,
                  const std::string& value, report::Alignment align, double height, double size,
                  bool bold) {
    if (band_ == nullptr)
        return;
    Frame(left, top, width, height);
    Put(caption, left + 0.7, top + 0.3, width - 1.4, kCaptionSize);
    const double h = fit_.LineHeight(size, bold);
    // The value is placed from the bottom edge upwards, so a taller field leaves its extra room
    // between caption and value.
    Put(value, left + 0.9, top + height - h - 0.3, width - 1.8, size, bold, align);
}

void Sheet::Title(const std::string& text, double top) {
    Put(text, 0, top, kWidth, 6, true);
}

}  // namespace velta::fiscalkit::danfe

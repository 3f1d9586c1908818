#include "platform/report/Element.h"

#include "platform/report/PaintContext.h"
#include "platform/report/Properties.h"
#include "platform/report/ReportError.h"
#include "platform/report/support/FontFace.h"

namespace velta::report {

const char* KindName(ElementKind kind) {
    switch (kind) {
        case ElementKind::Label:
            return "label";
        case ElementKind::DBText:
            return "dbText";
        case ElementKind::Memo:
            return "memo";
        case ElementKind::DBMemo:
            return "dbMemo";
        case ElementKind::RichText:
            return "richText";
        case ElementKind::DBRichText:
            return "dbRichText";
        case ElementKind::Image:
            return "image";
        case ElementKind::DBImage:
            return "dbImage";
        case ElementKind::Line:
            return "line";
        case ElementKind::Shape:
            return "shape";
        case ElementKind::Barcode:
            return "barcode";
        case ElementKind::DBBarcode:
            return "dbBarcode";
        case ElementKind::Variable:
            return "variable";
        case ElementKind::SystemVariable:
            return "systemVariable";
    }
    return "?";
}

void Element::Describe(Properties& p) {
    p.Number("left", Left);
    p.Number("top", Top);
    p.Number("width", Width);
    p.Number("height", Height);
    p.Flag("visible", Visible);
    p.Integer("tag", Tag);
}

void PaintContext::Fail(const Element& e, const std::string& message) const {
    throw EReportError("report '" + ReportName() + "', element '" + e.Name + "': " + message);
}

FontUse PaintContext::FontFor(const Element& e, const Font& font) const {
    try {
        return UseFont(font);
    } catch (const EPrintError& error) {
        Fail(e, error.what());
    }
}

void PaintContext::DrawLines(const std::vector<TextLine>& lines, const Rect& box) {
    constexpr double kSlack = 0.05;
    double y = box.top;
    for (const TextLine& line : lines) {
        const bool below = y + line.ascent + line.descent > box.bottom() + kSlack;
        for (const Fragment& f : line.fragments) {
            const double x = box.left + f.x;
            const bool outside =
                below || x < box.left - kSlack || x + f.width > box.right() + kSlack;
            Ops().push_back(TextOp{x, y + line.ascent, f.text, f.font, f.width, box, outside,
                                   outside ? Measure().Ink(f.font, f.text) : InkBox{}});
        }
        y += line.height;
    }
}

}  // namespace velta::report

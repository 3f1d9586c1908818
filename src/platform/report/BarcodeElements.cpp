#include <algorithm>

#include "platform/report/BarcodeSymbol.h"
#include "platform/report/GraphicElements.h"
#include "platform/report/PaintContext.h"
#include "platform/report/Properties.h"
#include "platform/report/support/PrintError.h"

namespace velta::report {
namespace {

constexpr const char* kSymbologyNames[] = {"interleaved2of5", "code128", "qrCode"};
constexpr const char* kErrorLevelNames[] = {"L", "M", "Q", "H"};

}  // namespace

void BarcodeElement::Describe(Properties& p) {
    Element::Describe(p);
    p.Enum("symbology", Type, kSymbologyNames);
    p.Enum("qrErrorLevel", QRErrorLevel, kErrorLevelNames);
    p.Flag("showText", ShowText);
    p.FontValue("font", Font);
    p.ColorValue("pen", Pen);
}

void BarcodeElement::Draw(PaintContext& context, const Rect& box, const std::string& value) {
    if (value.empty()) {
        return;
    }
    BarcodeSymbol symbol;
    try {
        symbol = EncodeBarcode(Type, QRErrorLevel, value);
    } catch (const EPrintError& e) {
        context.Fail(*this, e.what());
    }
    if (symbol.width <= 0 || symbol.height <= 0) {
        return;
    }
    Rect area = box;
    std::vector<TextLine> caption;
    if (ShowText && !symbol.square) {
        FontUse font = context.FontFor(*this, Font);
        caption =
            LayoutText(context.Measure(), {Paragraph{{StyledRun{value, font}}, Alignment::Center}},
                       box.width, false);
        area.height = std::max(0.0, box.height - TextHeight(caption));
    }
    double sx = area.width / symbol.width;
    double sy = area.height / symbol.height;
    if (symbol.square) {
        sx = sy = std::min(sx, sy);
    }
    BarsOp bars;
    bars.color = Pen;
    bars.bars.reserve(symbol.modules.size());
    for (const Rect& m : symbol.modules) {
        bars.bars.push_back(
            Rect{area.left + m.left * sx, area.top + m.top * sy, m.width * sx, m.height * sy});
    }
    context.Ops().push_back(std::move(bars));
    if (!caption.empty()) {
        context.DrawLines(caption,
                          Rect{box.left, area.bottom(), box.width, box.bottom() - area.bottom()});
    }
}

void Barcode::Describe(Properties& p) {
    BarcodeElement::Describe(p);
    p.Text("data", Data);
}

void Barcode::Paint(PaintContext& context, const Rect& box) {
    Draw(context, box, Data);
}

void DBBarcode::Describe(Properties& p) {
    BarcodeElement::Describe(p);
    p.Text("dataPipeline", DataPipeline);
    p.Text("dataField", DataField);
}

void DBBarcode::Paint(PaintContext& context, const Rect& box) {
    Draw(context, box, context.DisplayText(*this, DataPipeline, DataField));
}

}  // namespace velta::report

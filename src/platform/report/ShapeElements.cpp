#include "platform/report/GraphicElements.h"
#include "platform/report/PaintContext.h"
#include "platform/report/Properties.h"

namespace velta::report {
namespace {

constexpr const char* kPositionNames[] = {"top", "bottom", "left", "right"};
constexpr const char* kShapeNames[] = {"rectangle", "roundRect", "ellipse"};

}  // namespace

void Line::Describe(Properties& p) {
    Element::Describe(p);
    p.Enum("position", Edge, kPositionNames);
    p.Number("weight", Weight);
    p.ColorValue("pen", Pen);
}

void Line::Paint(PaintContext& context, const Rect& box) {
    LineOp op{box.left, box.top, box.right(), box.top, Weight, Pen};
    switch (Edge) {
        case Position::Top:
            break;
        case Position::Bottom:
            op.y1 = op.y2 = box.bottom();
            break;
        case Position::Left:
            op.x2 = box.left;
            op.y2 = box.bottom();
            break;
        case Position::Right:
            op.x1 = op.x2 = box.right();
            op.y2 = box.bottom();
            break;
    }
    context.Ops().push_back(op);
}

void Shape::Describe(Properties& p) {
    Element::Describe(p);
    p.Enum("shape", ShapeType, kShapeNames);
    p.Number("penWidth", PenWidth);
    p.ColorValue("pen", Pen);
    p.Flag("filled", Filled);
    p.ColorValue("brush", Brush);
}

void Shape::Paint(PaintContext& context, const Rect& box) {
    context.Ops().push_back(ShapeOp{box, ShapeType, PenWidth, Pen, Filled, Brush});
}

}  // namespace velta::report

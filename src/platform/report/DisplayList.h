#pragma once

// The drawing operations a generated page is made of (internal to the report
// engine). Positions are page millimetres.

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/report/GraphicElements.h"
#include "platform/report/Style.h"
#include "platform/report/TextLayout.h"

namespace velta::report {

class Picture;

struct TextOp {
    double x = 0, baseline = 0;
    std::string text;
    FontUse font;
    double width = 0;      // for the underline
    Rect clip;             // the element's box
    bool clipped = false;  // the text reaches outside the box
    // Where its glyphs leave ink, from (x, baseline); measured for a clipped
    // text only.
    InkBox ink;
};

struct LineOp {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double weight = 0.75;  // points
    Color color;
};

struct ShapeOp {
    Rect box;
    Shape::Type type = Shape::Type::Rectangle;
    double penWidth = 0.75;
    Color pen;
    bool filled = false;
    Color brush;
};

struct ImageOp {
    Rect box;   // where the whole picture goes
    Rect clip;  // the element's box
    std::shared_ptr<const Picture> picture;
};

struct BarsOp {
    std::vector<Rect> bars;
    Color color;
};

using DrawOp = std::variant<TextOp, LineOp, ShapeOp, ImageOp, BarsOp>;

struct PageContent {
    double width = 0, height = 0;
    std::vector<DrawOp> ops;
};

struct DocumentPages {
    std::string title;
    std::vector<PageContent> pages;
};

}  // namespace velta::report

// Lines drawn one after the other: a run of one pen is stroked as one path,
// and each line keeps its own pen (colour and weight) where the pen changes;
// a line and a box of other colours cover each other in the order placed.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/report/GraphicElements.h"
#include "platform/report/Report.h"

using namespace velta::report;

namespace {

// The colour of a pixel of a bitmap, as 0xRRGGBB.
unsigned Pixel(const Document::Image& image, int x, int y) {
    std::uint32_t argb = 0;
    std::copy_n(image.pixels.data() + static_cast<std::size_t>(y) * image.stride + x * 4, 4,
                reinterpret_cast<unsigned char*>(&argb));
    return argb & 0xFFFFFF;
}

TEST(LineRun, EachLineOfARunKeepsItsPenAndPlace) {
    Report r("Linhas");
    r.PrinterSetup.PaperWidth = 50, r.PrinterSetup.PaperHeight = 50;
    r.PrinterSetup.MarginLeft = r.PrinterSetup.MarginRight = 0;
    r.PrinterSetup.MarginTop = r.PrinterSetup.MarginBottom = 0;
    Band& band = r.AddBand(BandKind::Title, "Titulo", 50);
    // Three thin red dashes, a thick blue one and a red one again, 5 mm apart.
    const struct {
        double left, weight;
        Color pen;
    } lines[] = {{5, 1, {255, 0, 0}},
                 {10, 1, {255, 0, 0}},
                 {15, 1, {255, 0, 0}},
                 {20, 6, {0, 0, 255}},
                 {25, 1, {255, 0, 0}}};
    for (const auto& l : lines) {
        auto& line = band.Add<Line>("");
        line.Edge = Line::Position::Left;
        line.Left = l.left, line.Top = 10, line.Width = 2, line.Height = 20;
        line.Weight = l.weight, line.Pen = l.pen;
    }
    // 254 dpi: ten pixels a millimetre.
    const Document::Image image = r.Generate().Bitmap(0, 254);
    for (const auto& l : lines) {
        SCOPED_TRACE(l.left);
        const int x = static_cast<int>(l.left * 10);
        EXPECT_EQ(Pixel(image, x, 200), (l.pen.r << 16u) | (l.pen.g << 8u) | l.pen.b);
        EXPECT_EQ(Pixel(image, x, 50), 0xFFFFFFu);        // above the line
        EXPECT_EQ(Pixel(image, x + 20, 200), 0xFFFFFFu);  // beside the dash
        // The thick pen reaches a pixel and a half (6 pt = 2.1 mm: ±1 mm).
        EXPECT_EQ(Pixel(image, x + 8, 200) != 0xFFFFFFu, l.weight > 1);
    }
}

TEST(LineRun, AMarkOfAnotherColourCoversWhatWasPlacedBeforeIt) {
    const Color red{255, 0, 0}, black = kBlack;
    // A line across a filled box, placed before or after it; the colour
    // seen where they cross.
    const struct {
        bool lineFirst;
        Color line, box;
        unsigned crossing;
    } cases[] = {{false, red, black, 0xFF0000u},
                 {true, red, black, 0x000000u},
                 {true, black, red, 0xFF0000u},
                 {false, black, red, 0x000000u},
                 {true, black, black, 0x000000u}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lineFirst << " " << c.crossing);
        Report r("Cruzamento");
        r.PrinterSetup.PaperWidth = 30, r.PrinterSetup.PaperHeight = 30;
        r.PrinterSetup.MarginLeft = r.PrinterSetup.MarginRight = 0;
        r.PrinterSetup.MarginTop = r.PrinterSetup.MarginBottom = 0;
        Band& band = r.AddBand(BandKind::Title, "Titulo", 30);
        auto addLine = [&] {
            auto& line = band.Add<Line>("");
            line.Edge = Line::Position::Left;
            line.Left = 15, line.Top = 2, line.Width = 2, line.Height = 26;
            line.Weight = 4, line.Pen = c.line;
        };
        if (c.lineFirst)
            addLine();
        auto& box = band.Add<Shape>("");
        box.Left = 5, box.Top = 10, box.Width = 20, box.Height = 10;
        box.Filled = true, box.Brush = c.box, box.PenWidth = 0;
        if (!c.lineFirst)
            addLine();
        const Document::Image image = r.Generate().Bitmap(0, 254);
        EXPECT_EQ(Pixel(image, 150, 150), c.crossing);
        EXPECT_EQ(Pixel(image, 150, 50), (c.line.r << 16u) | (c.line.g << 8u) | c.line.b);
        EXPECT_EQ(Pixel(image, 80, 150), (c.box.r << 16u) | (c.box.g << 8u) | c.box.b);
    }
}

}  // namespace

// An ellipse drawn after a text: only the ellipse, with nothing joining it to
// where the text ended, on the screen's picture and on the PDF page.
#include <gtest/gtest.h>

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-image.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/report/GraphicElements.h"
#include "platform/report/Report.h"
#include "platform/report/TextElements.h"

using namespace velta::report;

namespace {

// Whether the pixel of a 32-bit picture is dark.
bool Dark(const unsigned char* pixels, int stride, int x, int y) {
    std::uint32_t argb = 0;
    std::copy_n(pixels + static_cast<std::ptrdiff_t>(y) * stride + x * 4, 4,
                reinterpret_cast<unsigned char*>(&argb));
    return (argb & 0xFF) < 128;
}

TEST(Shape, AnEllipseAfterATextIsDrawnAlone) {
    for (const bool filled : {false, true}) {
        SCOPED_TRACE(filled);
        Report r("Elipse");
        r.PrinterSetup.PaperWidth = 50, r.PrinterSetup.PaperHeight = 40;
        r.PrinterSetup.MarginLeft = r.PrinterSetup.MarginRight = 0;
        r.PrinterSetup.MarginTop = r.PrinterSetup.MarginBottom = 0;
        Band& band = r.AddBand(BandKind::Title, "Titulo", 40);
        auto& text = band.Add<Label>("");
        text.Caption = "ABC";
        text.Left = 2, text.Top = 2, text.Width = 15, text.Height = 6;
        text.Font.family = "DejaVu Sans Condensed";
        text.Font.size = 10;
        auto& ellipse = band.Add<Shape>("");
        ellipse.ShapeType = Shape::Type::Ellipse;
        ellipse.Left = 20, ellipse.Top = 25, ellipse.Width = 20, ellipse.Height = 10;
        ellipse.Filled = filled, ellipse.Brush = kBlack, ellipse.PenWidth = 1;
        const Document document = r.Generate();

        // 254 dpi: ten pixels a millimetre. Between the text and the ellipse,
        // on the way from one to the other, the page stays white.
        auto between = [](const unsigned char* pixels, int stride) {
            int dark = 0;
            for (int step = 1; step < 8; ++step) {
                const double t = step / 10.0;
                const int x = static_cast<int>((9 + t * (40 - 9)) * 10);
                const int y = static_cast<int>((6 + t * (30 - 6)) * 10);
                for (int dx = -3; dx <= 3; ++dx)
                    dark += Dark(pixels, stride, x + dx, y);
            }
            return dark;
        };
        const Document::Image picture = document.Bitmap(0, 254);
        EXPECT_EQ(between(picture.pixels.data(), picture.stride), 0);
        EXPECT_EQ(Dark(picture.pixels.data(), picture.stride, 300, 300), filled);

        const std::string pdf = document.Pdf();
        std::unique_ptr<poppler::document> doc(
            poppler::document::load_from_raw_data(pdf.data(), static_cast<int>(pdf.size())));
        ASSERT_TRUE(doc);
        std::unique_ptr<poppler::page> page(doc->create_page(0));
        const poppler::image image = poppler::page_renderer().render_page(page.get(), 254, 254);
        ASSERT_TRUE(image.is_valid());
        const auto* pixels = reinterpret_cast<const unsigned char*>(image.const_data());
        EXPECT_EQ(between(pixels, image.bytes_per_row()), 0);
        EXPECT_EQ(Dark(pixels, image.bytes_per_row(), 300, 300), filled);
    }
}

}  // namespace

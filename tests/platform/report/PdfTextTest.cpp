// A text on a PDF page wider than its box: cut at the box.
#include <gtest/gtest.h>

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-image.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <string>

#include "platform/report/Report.h"
#include "platform/report/TextElements.h"

using namespace velta::report;

namespace {

// A 100 x 40 mm page without margins.
Report Page() {
    Report r("Textos");
    r.PrinterSetup.PaperWidth = 100, r.PrinterSetup.PaperHeight = 40;
    r.PrinterSetup.MarginLeft = r.PrinterSetup.MarginRight = 0;
    r.PrinterSetup.MarginTop = r.PrinterSetup.MarginBottom = 0;
    return r;
}

Label& Put(Band& band, const std::string& text, double left, double top, double width,
           double height, double size) {
    auto& l = band.Add<Label>("");
    l.Caption = text;
    l.Left = left, l.Top = top, l.Width = width, l.Height = height;
    l.Font.family = "DejaVu Sans Condensed";
    l.Font.size = size;
    return l;
}

std::unique_ptr<poppler::document> Load(const std::string& pdf) {
    return std::unique_ptr<poppler::document>(
        poppler::document::load_from_raw_data(pdf.data(), static_cast<int>(pdf.size())));
}

// The part of a text past its box is not drawn: a text too wide for its box
// and one too tall for it.
TEST(PdfText, ATextLargerThanItsBoxIsCutAtTheBox) {
    const struct {
        const char* text;
        double width, height, size;
    } cases[] = {{"WWWWWWWWWWWWWWWWWWWW", 20, 5, 12}, {"ÂgÇ", 20, 3, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Report r = Page();
        Put(r.AddBand(BandKind::Title, "Titulo", 40), c.text, 10, 10, c.width, c.height, c.size);
        const std::string pdf = r.Generate().Pdf();  // poppler reads it in place
        auto doc = Load(pdf);
        ASSERT_TRUE(doc);
        std::unique_ptr<poppler::page> page(doc->create_page(0));
        poppler::page_renderer renderer;
        // 254 dpi: ten pixels a millimetre.
        const poppler::image image = renderer.render_page(page.get(), 254, 254);
        ASSERT_TRUE(image.is_valid());
        const int left = 100, top = 100, right = left + static_cast<int>(c.width * 10),
                  bottom = top + static_cast<int>(c.height * 10);
        int inside = 0, outside = 0;
        for (int y = 50; y < 250; ++y) {
            const auto* row = reinterpret_cast<const unsigned char*>(image.const_data()) +
                              static_cast<std::ptrdiff_t>(y) * image.bytes_per_row();
            for (int x = 50; x < 500; ++x) {
                if (row[x * 4] >= 128)  // BGRA: not dark
                    continue;
                const bool in = x >= left - 1 && x <= right + 1 && y >= top - 1 && y <= bottom + 1;
                (in ? inside : outside) += 1;
            }
        }
        EXPECT_GT(inside, 200);
        EXPECT_EQ(outside, 0);
    }
}

}  // namespace

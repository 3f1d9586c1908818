// A text on a PDF page wider than its box: cut at the box; one whose glyphs
// lie inside its box: drawn whole, where it was laid out.
#include <gtest/gtest.h>

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-image.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>
#include <poppler/cpp/poppler-rectangle.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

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

// The page at `dpi`, one grey byte a pixel.
std::vector<unsigned char> Pixels(const std::string& pdf, double dpi) {
    auto doc = Load(pdf);
    std::vector<unsigned char> grey;
    if (!doc)
        return grey;
    std::unique_ptr<poppler::page> page(doc->create_page(0));
    poppler::page_renderer renderer;
    const poppler::image image = renderer.render_page(page.get(), dpi, dpi);
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const unsigned char*>(image.const_data()) +
                          static_cast<std::ptrdiff_t>(y) * image.bytes_per_row();
        for (int x = 0; x < image.width(); ++x)
            grey.push_back(row[x * 4]);
    }
    return grey;
}

// A box one line of the face high is shorter than the line the engine
// measures at a small size (its extents rounded up to whole points), so the
// text is clipped to it, though its glyphs, accents and all, lie inside.
// The page shows it as in a box that holds the whole line, at any place.
TEST(PdfText, ATextWhoseGlyphsLieInsideItsBoxIsDrawnWhole) {
    for (double left = 10; left < 11; left += 0.1) {
        for (const char* text : {"1 - SAÍDA", "IDENTIFICAÇÃO E ASSINATURA"}) {
            SCOPED_TRACE(std::string(text) + " at " + std::to_string(left));
            Report tight = Page(), tall = Page();
            Put(tight.AddBand(BandKind::Title, "T", 40), text, left, 10, 60, 2.981, 6.5);
            Put(tall.AddBand(BandKind::Title, "T", 40), text, left, 10, 60, 8, 6.5);
            for (const double dpi : {150.0, 300.0})
                EXPECT_EQ(Pixels(tight.Generate().Pdf(), dpi), Pixels(tall.Generate().Pdf(), dpi))
                    << dpi << " dpi";
        }
    }
}

// Clipped texts of one size on one line, drawn without their clips, each
// start where the engine laid them out, not on from the glyphs before.
TEST(PdfText, TextsDrawnWithoutTheirClipsStayWhereTheyWereLaidOut) {
    Report r = Page();
    Band& band = r.AddBand(BandKind::Title, "T", 40);
    const double lefts[] = {5.7, 21.4, 37.1, 52.9, 68.6};
    for (const double left : lefts)
        Put(band, "VALOR DO ICMS", left, 10, 15, 2.35, 5);
    const std::string pdf = r.Generate().Pdf();
    auto doc = Load(pdf);
    ASSERT_TRUE(doc);
    std::unique_ptr<poppler::page> page(doc->create_page(0));
    std::vector<double> starts;
    for (const poppler::text_box& word : page->text_list())
        if (word.text().to_latin1() == "VALOR")
            starts.push_back(word.bbox().left());
    ASSERT_EQ(starts.size(), std::size(lefts));
    for (std::size_t i = 0; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i], lefts[i] * 72 / 25.4, 0.002) << i;
}

}  // namespace

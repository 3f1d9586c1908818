/*
 * Prints small jobs through TextPrinter, reads the preview PDF back with poppler and checks page
 * sizes and word boxes, in points, against cell arithmetic: column c starts at (c - 1) * 72 / cpi
 * and row r at (r - 1) * 72 / lpi. A RecordingService stands in for the print service in each
 * test, so closing a job reaches no printer. The last test covers a font that is not installed.
 */
#include <gtest/gtest.h>
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page.h>

#include <memory>
#include <string>

#include "RecordingService.h"
#include "platform/report/support/PrintError.h"
#include "platform/textprint/TextPrinter.h"

using namespace velta::textprint;

namespace {

struct Word {
    std::string text;
    poppler::rectf box;
};

// text_list splits at spaces, so a printed "Ação 12" comes back as two words, each with its own
// box.
std::vector<Word> WordsOf(const poppler::page& page) {
    std::vector<Word> words;
    for (const poppler::text_box& b : page.text_list()) {
        // to_utf8 gives bytes with no terminating zero, so the string is built from their range.
        poppler::byte_array utf8 = b.text().to_utf8();
        words.push_back({std::string(utf8.begin(), utf8.end()), b.bbox()});
    }
    return words;
}

// Matches the whole word and returns the first hit, or null when there is none.
const Word* Find(const std::vector<Word>& words, const std::string& text) {
    for (const Word& w : words) {
        if (w.text == text) {
            return &w;
        }
    }
    return nullptr;
}

}  // namespace

TEST(Preview, CellsMatchPitchAndLineSpacing) {
    test::RecordingService service;
    TextPrinter p;  // 66 x 80 at 6 lpi and 10 cpi: an 8 x 11 inch form
    p.Abrir();
    p.Imp(5, 11, "ABCDEFGHIJ");
    p.ImpF(7, 11, "KLMNOPQRST", Style::comp17);
    p.ImpF(9, 11, "UVWXY", Style::expandido);
    // Changed while page one is open, these settings shape the page that Novapagina starts; the
    // first is still checked as 8 x 11 inches.
    p.TamanhoQteLPP = LinesPerInch::Oito;
    p.FonteTamanhoPadrao = Pitch::S20cpp;
    p.TamanhoQteColunas = 160;
    p.Novapagina();
    p.Imp(9, 21, "Ação");
    p.OpcoesPreview.Preview = true;
    p.Fechar();
    EXPECT_EQ(service.log().previews, 1);

    // poppler does not copy the buffer it loads from, so pdf has to outlive doc.
    const std::string pdf = p.PreviewPdf();
    std::unique_ptr<poppler::document> doc(
        poppler::document::load_from_raw_data(pdf.data(), static_cast<int>(pdf.size())));
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->pages(), 2);

    std::unique_ptr<poppler::page> first(doc->create_page(0));
    EXPECT_NEAR(first->page_rect().width(), 8 * 72.0, 0.01);
    EXPECT_NEAR(first->page_rect().height(), 11 * 72.0, 0.01);
    const auto words = WordsOf(*first);
    struct Expect {
        const char* text;
        double left, width, rowTop, lineHeight;
    };
    const double pica = 7.2, condensed = 72.0 / (120.0 / 7.0), wide = 14.4;
    // Columns count in the base pitch whatever the style: column 11 starts at 10 * 7.2 = 72 points
    // for all three texts. Only the width follows the style, as in 10 * 4.2 = 42 for the condensed
    // one.
    const Expect expected[] = {
        {"ABCDEFGHIJ", 10 * pica, 10 * pica, 4 * 12.0, 12.0},
        {"KLMNOPQRST", 10 * pica, 10 * condensed, 6 * 12.0, 12.0},
        {"UVWXY", 10 * pica, 5 * wide, 8 * 12.0, 12.0},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.text);
        const Word* w = Find(words, e.text);
        ASSERT_NE(w, nullptr);
        EXPECT_NEAR(w->box.left(), e.left, 0.5);
        EXPECT_NEAR(w->box.width(), e.width, 0.5);
        // The glyphs sit inside their row.
        EXPECT_GE(w->box.top(), e.rowTop - 1.0);
        EXPECT_LE(w->box.bottom(), e.rowTop + e.lineHeight + 1.0);
    }

    std::unique_ptr<poppler::page> second(doc->create_page(1));
    EXPECT_NEAR(second->page_rect().width(), 160 / 20.0 * 72.0, 0.01);
    // 66 lines at 8 lpi make 8.25 inches, or 594 points.
    EXPECT_NEAR(second->page_rect().height(), 66 / 8.0 * 72.0, 0.01);
    const Word* w = Find(WordsOf(*second), "Ação");
    ASSERT_NE(w, nullptr);
    EXPECT_NEAR(w->box.left(), 20 * 3.6, 0.5);
    EXPECT_NEAR(w->box.width(), 4 * 3.6, 0.5);
    EXPECT_GE(w->box.top(), 8 * 9.0 - 1.0);
}

// A row's texts sit exactly in their cells however far apart they are and
// whatever styles come between them, on a wide page too: each starts at
// (column - 1) / cpi inches and none takes a neighbour's words.
TEST(Preview, TextsFarApartOnARowKeepTheirExactCells) {
    test::RecordingService service;
    TextPrinter p;
    p.Abrir();
    p.Imp(3, 1, "AB");
    p.ImpF(3, 5, "CD", Style::comp17);
    p.Imp(3, 70, "EF");
    p.TamanhoQteColunas = 160;
    p.FonteTamanhoPadrao = Pitch::S20cpp;
    p.Novapagina();
    p.Imp(2, 1, "A");
    p.Imp(2, 80, "Ação 12");
    p.Imp(2, 158, "FIM");
    // A text longer than a usual row.
    p.TamanhoQteColunas = 700;
    p.Novapagina();
    p.Imp(1, 51, std::string(600, 'W'));
    p.Fechar();

    const std::string pdf = p.PreviewPdf();
    std::unique_ptr<poppler::document> doc(
        poppler::document::load_from_raw_data(pdf.data(), static_cast<int>(pdf.size())));
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->pages(), 3);
    struct Expect {
        int page;
        const char* text;
        double left, width;
    };
    const double pica = 7.2, condensed = 72.0 / (120.0 / 7.0), twenty = 3.6;
    // "12" is the tail of "Ação 12": four letters and a space from column 80 put it in column 85,
    // with 84 cells of 3.6 points before it.
    const Expect expected[] = {
        {0, "AB", 0, 2 * pica},
        {0, "CD", 4 * pica, 2 * condensed},
        {0, "EF", 69 * pica, 2 * pica},
        {1, "A", 0, twenty},
        {1, "Ação", 79 * twenty, 4 * twenty},
        {1, "12", 84 * twenty, 2 * twenty},
        {1, "FIM", 157 * twenty, 3 * twenty},
    };
    std::vector<std::vector<Word>> words;
    for (int i = 0; i < doc->pages(); ++i) {
        std::unique_ptr<poppler::page> page(doc->create_page(i));
        words.push_back(WordsOf(*page));
    }
    // Exact counts catch a text that was split, merged with a neighbour or drawn twice.
    EXPECT_EQ(words[0].size(), 3u);
    EXPECT_EQ(words[1].size(), 4u);
    EXPECT_EQ(words[2].size(), 1u);
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.text);
        const Word* w = Find(words[static_cast<std::size_t>(e.page)], e.text);
        ASSERT_NE(w, nullptr);
        EXPECT_NEAR(w->box.left(), e.left, 0.01);
        EXPECT_NEAR(w->box.width(), e.width, 0.01);
    }
    // The long text starts in its cell and spans its 600 cells (read back
    // within half a point over the whole row).
    const Word* w = Find(words[2], std::string(600, 'W'));
    ASSERT_NE(w, nullptr);
    EXPECT_NEAR(w->box.left(), 50 * twenty, 0.01);
    EXPECT_NEAR(w->box.width(), 600 * twenty, 0.5);
}

// The job opens and takes text under the unknown font name; the error is expected from PreviewPdf,
// so that call alone sits in the try block.
TEST(Preview, MissingFontIsAClearError) {
    test::RecordingService service;
    TextPrinter p;
    p.PreviewFont = "Fonte Que Nao Existe";
    p.Abrir();
    p.Imp(1, 1, "x");
    try {
        p.PreviewPdf();
        FAIL() << "no error";
    } catch (const velta::report::EPrintError& e) {
        EXPECT_NE(std::string(e.what()).find("'Fonte Que Nao Existe' is not installed"),
                  std::string::npos)
            << e.what();
    }
}

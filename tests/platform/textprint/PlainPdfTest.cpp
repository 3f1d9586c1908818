// The folder printer's picture: a plain PDF in the standard Courier faces,
// read back with poppler, its cross-reference table checked byte by byte.

#include <gtest/gtest.h>
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/textprint/PlainPdf.h"
#include "platform/textprint/TextPrinter.h"

using namespace velta::textprint;

namespace {

// Every object the table names starts where it says, the table is where
// startxref says, and each stream is as long as its dictionary says.
void ExpectSoundStructure(const std::string& pdf) {
    ASSERT_EQ(pdf.rfind("%PDF-1.4\n", 0), 0u);
    const std::size_t mark = pdf.rfind("startxref\n");
    ASSERT_NE(mark, std::string::npos);
    const std::size_t xref = std::stoul(pdf.substr(mark + 10));
    ASSERT_EQ(pdf.compare(xref, 5, "xref\n"), 0);
    std::size_t pos = xref + 5;
    const std::size_t eol = pdf.find('\n', pos);
    const int size = std::stoi(pdf.substr(pos + 2, eol - pos - 2));
    ASSERT_EQ(pdf.compare(pos, 2, "0 "), 0);
    pos = eol + 1;
    ASSERT_EQ(pdf.compare(pos, 20, "0000000000 65535 f \n"), 0);
    for (int n = 1; n < size; ++n) {
        const std::string entry = pdf.substr(pos + 20 * static_cast<std::size_t>(n), 20);
        ASSERT_EQ(entry.substr(10), " 00000 n \n") << n;
        const std::size_t at = std::stoul(entry.substr(0, 10));
        const std::string head = std::to_string(n) + " 0 obj\n";
        ASSERT_EQ(pdf.compare(at, head.size(), head), 0) << "object " << n;
        const std::size_t length = pdf.find("/Length ", at);
        const std::size_t end = pdf.find("endobj", at);
        if (length < end) {
            const std::size_t bytes = std::stoul(pdf.substr(length + 8));
            const std::size_t data = pdf.find("stream\n", length) + 7;
            EXPECT_EQ(pdf.compare(data + bytes, 10, "\nendstream"), 0) << "object " << n;
        }
    }
    EXPECT_NE(pdf.find("/Size " + std::to_string(size) + " "), std::string::npos);
    EXPECT_EQ(pdf.substr(pdf.size() - 6), "%%EOF\n");
}

struct PictureWord {
    std::string text;
    poppler::rectf box;
    std::string font;
};

struct Picture {
    std::unique_ptr<poppler::document> doc;
    int Pages() const { return doc->pages(); }
    std::vector<PictureWord> Words(int index) const {
        std::unique_ptr<poppler::page> page(doc->create_page(index));
        std::vector<PictureWord> words;
        for (poppler::text_box& b : page->text_list(poppler::page::text_list_include_font)) {
            poppler::byte_array utf8 = b.text().to_utf8();
            words.push_back({std::string(utf8.begin(), utf8.end()), b.bbox(), b.get_font_name(0)});
        }
        return words;
    }
    poppler::rectf Size(int index) const {
        std::unique_ptr<poppler::page> page(doc->create_page(index));
        return page->page_rect();
    }
};

Picture LoadPicture(const std::string& pdf) {
    Picture p;
    p.doc.reset(poppler::document::load_from_raw_data(pdf.data(), static_cast<int>(pdf.size())));
    return p;
}

}  // namespace

// Each text read back from its own cell: the escaped characters, Portuguese
// accents and the typographic marks of the encoding as they are, a character
// the encoding lacks as '?'; bold and italic in their
// faces; condensed and expanded texts as wide as their pitch prints them.
TEST(PlainPdf, TextsReadBackFromTheirCellsInTheirFaces) {
    struct Case {
        int row, column;
        std::string placed;
        Styles styles;
        std::string read;  // what a reader gives back
        std::string font;
        double cpi;  // the pitch it is printed in
    };
    const std::vector<Case> cases = {
        {2, 1, "a\\b(c)d", {}, "a\\b(c)d", "Courier", 10},
        {3, 5, ")(", {}, ")(", "Courier", 10},
        {4, 11, "AçãoÉéÍíÓóÚúÂâÊêÔôÃÕõÀàÇüº", {}, "AçãoÉéÍíÓóÚúÂâÊêÔôÃÕõÀàÇüº", "Courier", 10},
        {5, 3, "R$1,00–“x”…€", {}, "R$1,00–“x”…€", "Courier", 10},
        {6, 7, "ăĂ→✓", {}, "????", "Courier", 10},
        {7, 21, "TOTAL", Style::negrito, "TOTAL", "Courier-Bold", 10},
        {8, 21, "obs", Style::italico, "obs", "Courier-Oblique", 10},
        {9, 21, "ambos", {Style::negrito, Style::italico}, "ambos", "Courier-BoldOblique", 10},
        {10, 31, "CONDENSADO", Style::comp17, "CONDENSADO", "Courier", 120.0 / 7.0},
        {11, 11, "LARGO", Style::expandido, "LARGO", "Courier", 5},
        {12, 70, "FIM", Style::sublinhado, "FIM", "Courier", 10},
    };
    TextPrinter p;  // 66 x 80 at 6 lpi and 10 cpi: an 8 x 11 inch form
    p.TitulodoRelatorio = "Notas de saída";
    p.Abrir();
    for (const Case& c : cases) {
        p.ImpF(c.row, c.column, c.placed, c.styles);
    }
    const std::string pdf = p.FolderPicture();
    {
        FILE* f = fopen("/tmp/i122h-a.pdf", "wb");
        fwrite(pdf.data(), 1, pdf.size(), f);
        fclose(f);
    }
    ExpectSoundStructure(pdf);
    EXPECT_EQ(pdf.find("FontFile"), std::string::npos);  // nothing embedded
    const Picture picture = LoadPicture(pdf);
    ASSERT_TRUE(picture.doc);
    EXPECT_EQ(picture.doc->info_key("Title").to_latin1(),
              "Notas de sa\xED"
              "da");
    ASSERT_EQ(picture.Pages(), 1);
    EXPECT_NEAR(picture.Size(0).width(), 576, 0.01);
    EXPECT_NEAR(picture.Size(0).height(), 792, 0.01);
    const std::vector<PictureWord> words = picture.Words(0);
    for (const Case& c : cases) {
        const PictureWord* found = nullptr;
        for (const PictureWord& w : words) {
            if (w.text == c.read) {
                found = &w;
            }
        }
        ASSERT_TRUE(found) << c.read;
        const double advance = 72.0 / c.cpi;
        std::size_t characters = 0;
        for (unsigned char ch : c.read) {
            characters += (ch & 0xC0) != 0x80 ? 1 : 0;
        }
        EXPECT_NEAR(found->box.left(), (c.column - 1) * 7.2, 0.01) << c.read;
        EXPECT_NEAR(found->box.width(), static_cast<double>(characters) * advance, 0.01) << c.read;
        const double middle = found->box.top() + found->box.height() / 2;
        EXPECT_GT(middle, (c.row - 1) * 12.0) << c.read;
        EXPECT_LT(middle, c.row * 12.0) << c.read;
        EXPECT_EQ(found->font, c.font) << c.read;
    }
    // The underline is a rule under the text's cells, not a character.
    EXPECT_NE(pdf.find("496.8 "), std::string::npos);
}

// Pages in their order and sizes, a blank page kept as a page with nothing on
// it; texts far apart on a wide row of a narrow pitch each in its exact cell.
TEST(PlainPdf, PagesKeepTheirOrderSizesAndBlankPages) {
    TextPrinter p;
    p.TamanhoQteColunas = 160;
    p.FonteTamanhoPadrao = Pitch::S20cpp;
    p.TamanhoQteLPP = LinesPerInch::Oito;
    p.Abrir();
    p.Imp(1, 1, "primeira");
    p.Novapagina();  // the second page stays blank
    for (int n = 3; n <= 40; ++n) {
        p.Novapagina();
        p.Imp(1, 1, "pagina " + std::to_string(n));
        p.Imp(66, 158, std::to_string(n % 10) + "|");
    }
    const std::string pdf = p.FolderPicture();
    ExpectSoundStructure(pdf);
    const Picture picture = LoadPicture(pdf);
    ASSERT_TRUE(picture.doc);
    ASSERT_EQ(picture.Pages(), 40);
    EXPECT_TRUE(picture.Words(1).empty());
    for (int n = 3; n <= 40; ++n) {
        const std::vector<PictureWord> words = picture.Words(n - 1);
        ASSERT_EQ(words.size(), 3u) << n;
        EXPECT_EQ(words[1].text, std::to_string(n)) << n;
        EXPECT_NEAR(words[2].box.left(), 157 * 3.6, 0.01) << n;
        EXPECT_NEAR(words[2].box.top() + words[2].box.height() / 2, 65.5 * 9, 4.5) << n;
    }
    EXPECT_NEAR(picture.Size(39).width(), 576, 0.01);
    EXPECT_NEAR(picture.Size(39).height(), 594, 0.01);
}

// A document with no page drawn still opens as one blank page.
TEST(PlainPdf, NoPagesIsOneBlankPage) {
    const std::string pdf = RenderPlainPdf({}, "");
    ExpectSoundStructure(pdf);
    const Picture picture = LoadPicture(pdf);
    ASSERT_TRUE(picture.doc);
    EXPECT_EQ(picture.Pages(), 1);
    EXPECT_TRUE(picture.Words(0).empty());
}

// On a page that counts pitches a condensed text takes only the columns it
// covers, several characters a cell, and the next text keeps its own column.
TEST(PlainPdf, CondensedTextOnAPageThatCountsPitches) {
    TextPrinter p;
    p.ContaPassoFonte = true;
    p.Abrir();
    p.ImpF(1, 26, "ABCDE", Style::comp17);
    p.Imp(1, 30, "X");
    const std::string pdf = p.FolderPicture();
    ExpectSoundStructure(pdf);
    const Picture picture = LoadPicture(pdf);
    ASSERT_TRUE(picture.doc);
    const std::vector<PictureWord> words = picture.Words(0);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].text, "ABCDE");
    EXPECT_NEAR(words[0].box.left(), 25 * 7.2, 0.01);
    EXPECT_NEAR(words[0].box.width(), 5 * 4.2, 0.01);
    EXPECT_EQ(words[1].text, "X");
    EXPECT_NEAR(words[1].box.left(), 29 * 7.2, 0.01);
}

// The DANFE's layout as the NF-e manual draws it, locked by the text of its
// pages with their positions (poppler's bounding boxes): a one-page invoice
// and a three-sheet one; the homologation and contingency marks.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>

#include "DanfeInvoices.h"
#include "KitFixture.h"
#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/Danfe.h"
#include "platform/report/GraphicElements.h"
#include "platform/report/Report.h"
#include "platform/report/TextElements.h"

using namespace velta::fiscalkit;
using velta::testing::DanfeInvoice;
using velta::testing::DanfeKey;
using velta::testing::DanfeXml;
using velta::testing::ReadFileText;
using velta::testing::RunProgram;
using velta::testing::TempFolder;
using velta::testing::WriteFileText;

namespace {

// The words of the PDF joined into the pieces of text drawn together, one a
// line: "page x y text", positions in points rounded to tenths.
std::string PlacedText(const std::string& pdf) {
    std::string html;
    EXPECT_EQ(RunProgram("pdftotext", {"-bbox", pdf, "-"}, &html), 0) << html;
    // The second alternative matches the start of a page and leaves the groups unset, so a single
    // pass sees pages and words in their order. The expression is static to be compiled once.
    static const std::regex kWord(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">"
        "([^<]*)</word>|<page ");
    std::ostringstream out;
    int page = 0;
    double lastRight = 0, lastTop = -1, lastHeight = 0;
    std::string piece;
    double pieceX = 0, pieceY = 0;
    // Writes the collected piece with the page and the position of its first word; with nothing
    // collected it does nothing.
    auto flush = [&] {
        if (!piece.empty()) {
            char at[64];
            std::snprintf(at, sizeof at, "%d %.1f %.1f ", page, pieceX, pieceY);
            out << at << piece << "\n";
        }
        piece.clear();
    };
    for (auto it = std::sregex_iterator(html.begin(), html.end(), kWord);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        // The pending piece is flushed before the page number goes up, otherwise the last text of
        // a page would be counted on the next one. Resetting the top keeps a word at the same
        // height on the new page from being joined to it.
        if (!m[1].matched) {
            flush();
            ++page;
            lastTop = -1;
            continue;
        }
        const double x = std::stod(m[1]), y = std::stod(m[2]), right = std::stod(m[3]);
        const double height = std::stod(m[4]) - y;
        // Joined when the tops differ by less than 0.3 points, the word does not start left of the
        // previous one's end (0.1 tolerated), and the gap is under 0.6 of the taller height. For
        // words 10 points high a gap of 3 joins them and a gap of 7 starts a new piece, as between
        // neighbouring boxes.
        const bool sameLine = std::abs(y - lastTop) < 0.3 && x >= lastRight - 0.1 &&
                              x - lastRight < 0.6 * std::max(height, lastHeight);
        if (!sameLine) {
            flush();
            pieceX = x, pieceY = y;
        } else {
            piece += " ";
        }
        piece += m[5].str();
        lastRight = right, lastTop = y, lastHeight = height;
    }
    // The last piece has no word or page after it to push it out.
    flush();
    return out.str();
}

// With VELTA_TEST_OUTPUT set, the PDF and its pages as PNG are kept there
// for a person to look at.
void Keep(const std::string& pdf, const std::string& name) {
    const char* folder = std::getenv("VELTA_TEST_OUTPUT");
    if (!folder)
        return;
    std::filesystem::create_directories(folder);
    const std::string target = std::string(folder) + "/" + name;
    // Without overwrite_existing a second run into the same folder would throw.
    std::filesystem::copy_file(pdf, target + ".pdf",
                               std::filesystem::copy_options::overwrite_existing);
    // The result is not checked, since no expectation depends on these pictures.
    RunProgram("pdftoppm", {"-r", "110", "-png", pdf, target});
}

// With VELTA_UPDATE_GOLDEN set the actual text becomes the golden file and nothing is compared, so
// a run without it is needed to test anything.
void ExpectGolden(const std::string& name, const std::string& actual) {
    const std::string path = std::string(VELTA_FISCALKIT_GOLDEN) + "/" + name;
    if (std::getenv("VELTA_UPDATE_GOLDEN")) {
        WriteFileText(path, actual);
        return;
    }
    EXPECT_EQ(ReadFileText(path), actual) << "golden " << path;
}

// The issuer's logo: a picture drawn by the report engine itself.
std::string WriteLogo(const TempFolder& dir) {
    velta::report::Report r("logo");
    // The paper is as large as the picture and has no margins, so the one band, 30 high like the
    // page, covers it completely.
    r.PrinterSetup.PaperWidth = 40, r.PrinterSetup.PaperHeight = 30;
    r.PrinterSetup.MarginLeft = r.PrinterSetup.MarginRight = 0;
    r.PrinterSetup.MarginTop = r.PrinterSetup.MarginBottom = 0;
    velta::report::Band& band = r.AddBand(velta::report::BandKind::Title, "logo", 30);
    auto& disc = band.Add<velta::report::Shape>("disc");
    disc.ShapeType = velta::report::Shape::Type::Ellipse;
    // Leaves 2 free on every side: 2 + 36 of 40 across, 2 + 26 of 30 down.
    disc.Left = 2, disc.Top = 2, disc.Width = 36, disc.Height = 26;
    disc.Filled = true, disc.Brush = velta::report::Color{30, 110, 60};
    auto& name = band.Add<velta::report::Label>("name");
    name.Caption = "VV";
    name.Left = 2, name.Top = 8, name.Width = 36, name.Height = 14;
    name.Font.size = 30, name.Font.bold = true, name.Font.color = velta::report::kWhite;
    name.Alignment = velta::report::Alignment::Center;
    const std::string path = dir / "logo.png";
    WriteFileText(path, r.Generate().Png(0, 150));
    return path;
}

// Checks the paper size as well as returning the count. If pdfinfo prints no page count the result
// is 0, which matches no expected number.
int Pages(const std::string& pdf) {
    std::string info;
    EXPECT_EQ(RunProgram("pdfinfo", {pdf}, &info), 0) << info;
    EXPECT_NE(info.find("595.276 x 841.89"), std::string::npos) << info;  // A4 portrait
    std::smatch m;
    return std::regex_search(info, m, std::regex("Pages: +([0-9]+)")) ? std::stoi(m[1]) : 0;
}

// Reads the first page only. zbarimg prints a line for each code it finds, with the kind in front,
// so callers search for "CODE-128:" and the digits. Its exit status is left out because the search
// already fails when no code was read.
std::string Barcodes(const std::string& pdf, const std::string& folder) {
    EXPECT_EQ(
        RunProgram("pdftoppm", {"-r", "200", "-png", "-f", "1", "-l", "1", pdf, folder + "/page"}),
        0);
    std::string codes;
    RunProgram("zbarimg", {"-q", folder + "/page-1.png"}, &codes);
    return codes;
}

}  // namespace

// This one has a logo and the ISSQN block; the golden file fixes where each piece of text stands,
// and the barcode, which leaves no such text, is checked apart.
TEST(DanfeLayout, OnePageInvoiceWithInstalmentsCarrierAndIssqn) {
    TempFolder dir;
    DanfeInvoice spec;
    spec.issqn = true;
    const std::string pdf = dir / "danfe.pdf";
    WriteDanfePdf(DanfeXml(spec), WriteLogo(dir), pdf);
    Keep(pdf, "danfe_one_page");
    EXPECT_EQ(Pages(pdf), 1);
    ExpectGolden("danfe_one_page.txt", PlacedText(pdf));
    EXPECT_NE(Barcodes(pdf, dir.Path()).find("CODE-128:" + DanfeKey(spec)), std::string::npos);
}

// 90 items in homologation: three sheets numbered 1/3 to 3/3, each with the
// issuer's blocks, the products table's captions and the mark; the
// complementary information too long for its box goes on after the last item.
TEST(DanfeLayout, ThreeSheetInvoiceContinuesItsProductsUnderTheirHeaders) {
    TempFolder dir;
    DanfeInvoice spec;
    spec.items = 90;
    spec.instalments = 8;
    spec.tpAmb = "2";
    // Each sentence starts with a blank because the text is appended straight to the invoice's
    // own.
    for (int i = 1; i <= 24; ++i)
        spec.extraInfo += " ENTREGA " + std::to_string(i) +
                          ": CARGA CONFERIDA NA DOCA DE EXPEDICAO, LACRE DO CAMINHAO REGISTRADO "
                          "NO ROMANEIO E TEMPERATURA DA CAMARA ANOTADA PELO CONFERENTE.";
    const std::string pdf = dir / "danfe.pdf";
    WriteDanfePdf(DanfeXml(spec), "", pdf);
    Keep(pdf, "danfe_three_sheets");
    // ASSERT, as the loop below would otherwise report every text of a missing sheet.
    ASSERT_EQ(Pages(pdf), 3);
    const std::string text = PlacedText(pdf);
    for (int sheet = 1; sheet <= 3; ++sheet) {
        const std::string p = std::to_string(sheet) + " ";
        // Looks for a line of PlacedText that starts with this sheet's number, two coordinates and
        // the expected text. The line start is needed so that the number is not the tail of
        // something else. Slashes and dots are escaped for the expression: "FOLHA 1/3" becomes
        // "FOLHA 1\/3".
        for (const std::string& expected :
             {std::string("FOLHA ") + std::to_string(sheet) + "/3",
              std::string("DADOS DOS PRODUTOS"), std::string("SEM VALOR FISCAL"),
              KeyInGroups(DanfeKey(spec))})
            EXPECT_TRUE(std::regex_search(
                text, std::regex("(^|\n)" + p + "[0-9.]+ [0-9.]+ " +
                                 std::regex_replace(expected, std::regex("[/.]"), "\\$&"))))
                << expected << " on sheet " << sheet;
    }
    EXPECT_NE(text.find("DADOS ADICIONAIS (CONTINUAÇÃO)"), std::string::npos);
    ExpectGolden("danfe_three_sheets.txt", text);
}

// The marks of the environment and of the emission form; in contingency on
// security paper the 36 digits of the note's data replace the protocol and
// get their own barcode.
TEST(DanfeLayout, HomologationAndContingencyMarks) {
    // Besides the texts that must be there, each case lists those that must not, so a mark shown
    // in the wrong situation fails too.
    struct Case {
        const char* tpAmb;
        const char* tpEmis;
        std::vector<std::string> present, absent;
    };
    const std::string fsda =
        "DANFE EM CONTINGÊNCIA - IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS";
    const std::string epec =
        "DANFE IMPRESSO EM CONTINGÊNCIA - EPEC REGULARMENTE RECEBIDA PELA RECEITA FEDERAL DO "
        "BRASIL";
    // Forms 5 and 2 share the security paper wording and lose the protocol heading, although the
    // XML carries a protocol in every case. Form 4 has its own wording and keeps the protocol. The
    // homologation mark depends on tpAmb.
    const std::vector<Case> cases = {
        {"1",
         "1",
         {"PROTOCOLO DE AUTORIZAÇÃO DE USO", "135260001234567"},
         {"SEM VALOR FISCAL", fsda, epec, "DADOS DA NF-e"}},
        {"2", "1", {"SEM VALOR FISCAL", "NF-e EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO"}, {fsda, epec}},
        {"1",
         "5",
         {fsda, "DADOS DA NF-e", "Entrada em contingência: 14/12/2026 07:50:00"},
         {"SEM VALOR FISCAL", epec, "PROTOCOLO DE AUTORIZAÇÃO"}},
        {"1", "2", {fsda, "DADOS DA NF-e"}, {epec}},
        {"1", "4", {epec, "PROTOCOLO DE AUTORIZAÇÃO DE USO"}, {fsda, "DADOS DA NF-e"}},
    };
    for (const Case& c : cases) {
        // Names the combination in any failure below, as the cases share the same expectations.
        SCOPED_TRACE(std::string("tpAmb ") + c.tpAmb + " tpEmis " + c.tpEmis);
        TempFolder dir;
        DanfeInvoice spec;
        spec.tpAmb = c.tpAmb;
        spec.tpEmis = c.tpEmis;
        const std::string pdf = dir / "danfe.pdf";
        WriteDanfePdf(DanfeXml(spec), "", pdf);
        std::string text;
        // Positions do not matter here, so the plain text is enough in place of PlacedText.
        ASSERT_EQ(RunProgram("pdftotext", {"-layout", pdf, "-"}, &text), 0);
        for (const std::string& p : c.present)
            EXPECT_NE(text.find(p), std::string::npos) << p << "\n" << text;
        for (const std::string& a : c.absent)
            EXPECT_EQ(text.find(a), std::string::npos) << a;
        if (std::string(c.tpEmis) == "5" || std::string(c.tpEmis) == "2") {
            // cUF, tpEmis, CNPJ, vNF in cents, own ICMS charged, no ST, day, check digit.
            const std::string xml = DanfeXml(spec);
            // The total is read back from the XML rather than computed again; 5 is the length of
            // "<vNF>".
            const std::size_t at = xml.find("<vNF>") + 5;
            std::string cents = xml.substr(at, xml.find("</vNF>") - at);
            cents.erase(cents.find('.'), 1);
            // The cents are filled with zeros to 14 digits, so 1234.56 becomes 00000000123456.
            // That makes 2 + 1 + 14 + 14 + 2 + 2 = 35 digits, and the check digit, computed as for
            // an access key, is the 36th.
            std::string data = std::string("35") + c.tpEmis + "12345678000195" +
                               std::string(14 - cents.size(), '0') + cents + "12" + "14";
            data += AccessKeyDigit(data);
            EXPECT_NE(text.find(KeyInGroups(data)), std::string::npos) << data;
            // Both codes have to be readable on the first page: the data's own and still the
            // access key's.
            const std::string codes = Barcodes(pdf, dir.Path());
            EXPECT_NE(codes.find("CODE-128:" + data), std::string::npos) << codes;
            EXPECT_NE(codes.find("CODE-128:" + DanfeKey(spec)), std::string::npos) << codes;
        }
    }
}

// Two notes in one text: each on its own sheets, numbered of its own.
TEST(DanfeLayout, EachNoteOfTheTextHasItsOwnSheets) {
    TempFolder dir;
    DanfeInvoice first, second;
    second.nNF = "4822";
    second.cNF = "51837290";
    // Enough items to need a second sheet, while the first note fits on one: three pages in all.
    second.items = 50;
    const std::string pdf = dir / "danfe.pdf";
    // The two texts are simply joined, each with its own XML declaration, so the input as a whole
    // is not a single XML document.
    WriteDanfePdf(DanfeXml(first) + DanfeXml(second), "", pdf);
    ASSERT_EQ(Pages(pdf), 3);
    const std::string text = PlacedText(pdf);
    // The leading digit is the page in the PDF, the fraction the sheet within the note: page 2 is
    // sheet 1 of 2, so the count starts again with the second note.
    for (const char* expected :
         {"\n1 [0-9.]+ [0-9.]+ FOLHA 1/1\n", "\n2 [0-9.]+ [0-9.]+ FOLHA 1/2\n",
          "\n3 [0-9.]+ [0-9.]+ FOLHA 2/2\n", "\n2 [0-9.]+ [0-9.]+ Nº 000.004.822\n"})
        EXPECT_TRUE(std::regex_search(text, std::regex(expected))) << expected;
    // A text without any invoice raises an error.
    EXPECT_THROW(WriteDanfePdf("<nfeProc/>", "", dir / "none.pdf"), std::exception);
}

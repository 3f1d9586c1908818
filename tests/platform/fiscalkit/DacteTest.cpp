// The DACTE as PDF: portrait, the key in groups of four, its Code 128
// barcode, the route and the parties, read back with poppler and zbar.

#include <gtest/gtest.h>

#include "KitFixture.h"
#include "platform/fiscalkit/Components.h"

using namespace velta::fiscalkit;
using velta::testing::ReadFileText;
using velta::testing::RunProgram;

// Goes through the public component from XML text to a PDF on disk, then judges the file with
// outside programs, so what counts is what a reader or a scanner gets from it.
TEST(Dacte, PortraitPdfWithKeyGroupsBarcodeRouteAndParties) {
    const std::string sample =
        std::string(VELTA_DATA_DIR) +
        "/fiscal/samples/43120178408960000182570010000000041000000047-cte.xml";
    velta::testing::TempFolder dir;
    TspdCTe cte;
    const std::string pdf = dir / "dacte.pdf";
    cte.ExportarDACTEParaPDF(ReadFileText(sample), pdf);
    EXPECT_EQ(ReadFileText(pdf).substr(0, 4), "%PDF");

    std::string info;
    // A4 in points, width first: 210 mm / 25.4 * 72 is 595.276 and 297 mm is 841.89. Landscape
    // would swap the two.
    ASSERT_EQ(RunProgram("pdfinfo", {pdf}, &info), 0) << info;
    EXPECT_NE(info.find("595.276 x 841.89"), std::string::npos) << info;
    std::string text;
    ASSERT_EQ(RunProgram("pdftotext", {"-layout", pdf, "-"}, &text), 0);
    for (const char* esperado :
         {"DACTE", "4312 0178 4089 6000 0182 5700 1000 0000 0410 0000 0047", "KERBER E CIA. LTDA.",
          "PORTO UNIAO/SC", "UNIAO DA VITORIA/PR", "CT-e sem protocolo de autorização",
          "NOTA FISCAL DE PRODUTOR RURAL N. 253-254-255"})
        EXPECT_NE(text.find(esperado), std::string::npos) << esperado << "\n" << text;

    // Just the first page, at 200 dots per inch; pdftoppm appends the page number to the prefix,
    // hence page-1.png below.
    ASSERT_EQ(
        RunProgram("pdftoppm", {"-r", "200", "-png", "-f", "1", "-l", "1", pdf, dir / "page"}), 0);
    std::string codes;
    RunProgram("zbarimg", {"-q", dir / "page-1.png"}, &codes);
    EXPECT_NE(codes.find("CODE-128:43120178408960000182570010000000041000000047"),
              std::string::npos)
        << codes;
}

TEST(Dacte, ATextWithoutCTeIsRefused) {
    velta::testing::TempFolder dir;
    TspdCTe cte;
    // Well-formed XML, but with no CT-e in it.
    EXPECT_THROW(cte.ExportarDACTEParaPDF("<nfeProc/>", dir / "x.pdf"), std::exception);
}

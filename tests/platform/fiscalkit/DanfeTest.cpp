// The DANFE as PDF: portrait, the key in groups of four, its Code 128
// barcode and the protocol, read back with poppler and zbar.

#include <gtest/gtest.h>

#include "KitFixture.h"
#include "platform/fiscalkit/Components.h"
#include "platform/fiscalkit/Danfe.h"

using namespace velta::fiscalkit;
using velta::testing::ReadFileText;
using velta::testing::RunProgram;

TEST(Danfe, PortraitPdfWithKeyGroupsBarcodeAndProtocol) {
    const std::string sample =
        std::string(VELTA_SHARED_DIR) +
        "/fiscal/samples/41170706117473000150550010000463202612756525-procNFe.xml";
    velta::testing::TempFolder dir;
    TspdNFe nfe;
    const std::string pdf = dir / "danfe.pdf";
    nfe.ExportarDanfe("1", ReadFileText(sample), "", 1, pdf);

    std::string info;
    ASSERT_EQ(RunProgram("pdfinfo", {pdf}, &info), 0) << info;
    EXPECT_NE(info.find("595.276 x 841.89"), std::string::npos) << info;  // A4 portrait
    std::string text;
    ASSERT_EQ(RunProgram("pdftotext", {"-layout", pdf, "-"}, &text), 0);
    EXPECT_NE(text.find("4117 0706 1174 7300 0150 5500 1000 0463 2026 1275 6525"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("PROTOCOLO DE AUTORIZAÇÃO DE USO"), std::string::npos);
    const std::string sampleXml = ReadFileText(sample);
    const std::size_t at = sampleXml.find("<nProt>");
    ASSERT_NE(at, std::string::npos);
    const std::string nProt = sampleXml.substr(at + 7, sampleXml.find("</nProt>") - at - 7);
    EXPECT_NE(text.find(nProt), std::string::npos) << nProt;

    ASSERT_EQ(
        RunProgram("pdftoppm", {"-r", "200", "-png", "-f", "1", "-l", "1", pdf, dir / "page"}), 0);
    std::string codes;
    RunProgram("zbarimg", {"-q", dir / "page-1.png"}, &codes);
    EXPECT_NE(codes.find("CODE-128:41170706117473000150550010000463202612756525"),
              std::string::npos)
        << codes;
}

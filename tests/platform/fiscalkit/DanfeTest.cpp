// The DANFE as PDF: portrait, the key in groups of four, its Code 128
// barcode and the protocol, read back with poppler and zbar.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "KitFixture.h"
#include "platform/fiscalkit/Components.h"
#include "platform/fiscalkit/Danfe.h"

using namespace velta::fiscalkit;
using velta::testing::ReadFileText;
using velta::testing::RunProgram;

// A failed export or an unreadable PDF stops the test at the first ASSERT, since the later checks
// all read the same file back.
TEST(Danfe, PortraitPdfWithKeyGroupsBarcodeAndProtocol) {
    const std::string sample =
        std::string(VELTA_DATA_DIR) +
        "/fiscal/samples/41170706117473000150550010000463202612756525-procNFe.xml";
    velta::testing::TempFolder dir;
    TspdNFe nfe;
    const std::string pdf = dir / "danfe.pdf";
    nfe.ExportarDanfe("1", ReadFileText(sample), "", 1, pdf);

    std::string info;
    ASSERT_EQ(RunProgram("pdfinfo", {pdf}, &info), 0) << info;
    // 210 x 297 mm at 72 points an inch gives 595.276 x 841.89. The width comes first, so a
    // landscape page would swap the numbers and fail.
    EXPECT_NE(info.find("595.276 x 841.89"), std::string::npos) << info;  // A4 portrait
    std::string text;
    ASSERT_EQ(RunProgram("pdftotext", {"-layout", pdf, "-"}, &text), 0);
    // The 44 digits of the key make eleven groups of four. They have to come out on one text line,
    // parted by single spaces, to match.
    EXPECT_NE(text.find("4117 0706 1174 7300 0150 5500 1000 0463 2026 1275 6525"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("PROTOCOLO DE AUTORIZAÇÃO DE USO"), std::string::npos);
    const std::string sampleXml = ReadFileText(sample);
    const std::size_t at = sampleXml.find("<nProt>");
    ASSERT_NE(at, std::string::npos);
    // The 7 is the length of "<nProt>": the value starts right after the tag and runs up to the
    // closing one. Taking it from the sample keeps the expected protocol in step with the file.
    const std::string nProt = sampleXml.substr(at + 7, sampleXml.find("</nProt>") - at - 7);
    EXPECT_NE(text.find(nProt), std::string::npos) << nProt;

    // The barcode can only be read from pixels, so page 1 alone is drawn. pdftoppm adds "-1.png"
    // to the name given here.
    ASSERT_EQ(
        RunProgram("pdftoppm", {"-r", "200", "-png", "-f", "1", "-l", "1", pdf, dir / "page"}), 0);
    std::string codes;
    // The exit code is left unchecked because a barcode that does not decode leaves its text out
    // of codes, which fails the next check.
    RunProgram("zbarimg", {"-q", dir / "page-1.png"}, &codes);
    EXPECT_NE(codes.find("CODE-128:41170706117473000150550010000463202612756525"),
              std::string::npos)
        << codes;
}

// A DANFE made again over a path takes the place of the file there, and of a
// link there, never of what the link points to.
TEST(Danfe, ADanfeMadeAgainReplacesItsFormerFileAndNeverWritesThroughALink) {
    const std::string xml =
        ReadFileText(std::string(VELTA_DATA_DIR) +
                     "/fiscal/samples/41170706117473000150550010000463202612756525-procNFe.xml");
    velta::testing::TempFolder dir;
    const std::string other = dir / "other.txt";
    velta::testing::WriteFileText(other, "not a DANFE");
    const std::string file = dir / "file.pdf", link = dir / "link.pdf";
    velta::testing::WriteFileText(file, "a former DANFE");
    ASSERT_EQ(::symlink(other.c_str(), link.c_str()), 0);
    TspdNFe nfe;
    // The order matters: file first replaces plain text, then link replaces a symbolic link, and
    // file again replaces the PDF of the first pass.
    for (const std::string& pdf : {file, link, file}) {
        SCOPED_TRACE(pdf);
        nfe.ExportarDanfe("1", xml, "", 1, pdf);
        struct stat st {};
        // lstat looks at the path itself. stat would follow a link left in place, find the regular
        // file behind it and hide the failure.
        ASSERT_EQ(::lstat(pdf.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        // rfind with position 0 matches only at the start of the text, so a "%PDF" further on does
        // not count.
        EXPECT_EQ(ReadFileText(pdf).rfind("%PDF", 0), 0u);
    }
    EXPECT_EQ(ReadFileText(other), "not a DANFE");
}

// The NFC-e's roll: 80 mm wide, the key and its consultation's QR code.
TEST(Danfe, TheConsumerInvoiceRollCarriesTheKeyAndTheQrCode) {
    std::string xml =
        ReadFileText(std::string(VELTA_DATA_DIR) +
                     "/fiscal/samples/41170706117473000150550010000463202612756525-procNFe.xml");
    const std::string qr =
        "https://www.fazenda.pr.gov.br/nfce/qrcode?p=41170706117473000150"
        "550010000463202612756525|2|1|1|ABCDEF";
    const std::size_t fim = xml.find("</NFe>");
    ASSERT_NE(fim, std::string::npos);
    // The URL parts its parameters with '|' and holds no '&' or '<', so it can go into the XML
    // unescaped.
    xml.insert(fim, "<infNFeSupl><qrCode>" + qr +
                        "</qrCode><urlChave>www.fazenda.pr.gov.br/nfce"
                        "</urlChave></infNFeSupl>");
    velta::testing::TempFolder dir;
    TspdNFCe nfce;
    const std::string pdf = dir / "danfce.pdf";
    nfce.ExportarDanfce("1", xml, "", 1, pdf);
    std::string info;
    ASSERT_EQ(RunProgram("pdfinfo", {pdf}, &info), 0) << info;
    // 80 mm / 25.4 x 72 = 226.772 points.
    EXPECT_NE(info.find("226.772 x 841.89"), std::string::npos) << info;
    std::string text;
    ASSERT_EQ(RunProgram("pdftotext", {"-layout", pdf, "-"}, &text), 0);
    for (const char* esperado :
         {"DANFE NFC-e", "4117 0706 1174 7300 0150 5500 1000 0463 2026 1275 6525",
          "www.fazenda.pr.gov.br/nfce", "Protocolo de autorização"})
        EXPECT_NE(text.find(esperado), std::string::npos) << esperado << "\n" << text;
    ASSERT_EQ(
        RunProgram("pdftoppm", {"-r", "300", "-png", "-f", "1", "-l", "1", pdf, dir / "page"}), 0);
    std::string codes;
    RunProgram("zbarimg", {"-q", dir / "page-1.png"}, &codes);
    EXPECT_NE(codes.find("QR-Code:" + qr), std::string::npos) << codes;
    // The text is well-formed XML but holds no invoice, so this must end in an exception.
    EXPECT_THROW(nfce.ExportarDanfce("1", "<x/>", "", 1, dir / "nada.pdf"), std::exception);
}

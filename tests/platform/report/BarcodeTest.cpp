#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "ReportTestSupport.h"
#include "platform/report/GraphicElements.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"

using namespace velta::report;

namespace {

// What zbarimg reads from a picture, one symbol per entry as "TYPE:data".
std::set<std::string> Decode(const std::string& pngPath) {
    std::set<std::string> found;
    std::unique_ptr<FILE, int (*)(FILE*)> out(
        ::popen(("zbarimg -q '" + pngPath + "' 2>/dev/null").c_str(), "r"), ::pclose);
    char line[1024];
    while (out && std::fgets(line, sizeof line, out.get())) {
        std::string s(line);
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
            s.pop_back();
        found.insert(s);
    }
    return found;
}

}  // namespace

TEST(Barcode, SymbolsDecodeBackFromTheRenderedPicture) {
    const std::string slip = "00193373700000001000500940144816060680935031";  // 44 digits
    const std::string accessKey = "35200714200166000187550010000000046550000464";
    const std::string pix =
        "00020126360014BR.GOV.BCB.PIX0114+55119999999995204000053039865406100.005802BR"
        "5913FULANO DE TAL6008BRASILIA62070503***6304ABCD";

    auto data = std::make_unique<MemoryPipeline>(
        "ppBoleto", std::vector<FieldInfo>{{"CODIGO_BARRAS", "", FieldType::String}});
    data->AddRow({slip});
    Report r("Codigos");
    r.PrinterSetup.PaperWidth = 130;  // a small page keeps the decoding quick
    r.PrinterSetup.PaperHeight = 135;
    r.PrinterSetup.MarginTop = r.PrinterSetup.MarginBottom = 0;
    r.AddPipeline(std::move(data));
    r.DataPipeline = "ppBoleto";
    Band& band = r.AddBand(BandKind::Detail, "Detalhe", 120);
    auto& itf = band.Add<DBBarcode>("bcBoleto");
    itf.Type = BarcodeElement::Symbology::Interleaved2of5;
    itf.DataField = "CODIGO_BARRAS";
    itf.Left = 10, itf.Top = 5, itf.Width = 103, itf.Height = 13;
    auto& code128 = band.Add<Barcode>("bcChave");
    code128.Type = BarcodeElement::Symbology::Code128;
    code128.Data = accessKey;
    code128.ShowText = true;
    code128.Font.size = 7;
    code128.Left = 10, code128.Top = 35, code128.Width = 110, code128.Height = 15;
    auto& qr = band.Add<Barcode>("bcPix");
    qr.Type = BarcodeElement::Symbology::QRCode;
    qr.Data = pix;
    qr.Left = 10, qr.Top = 65, qr.Width = 40, qr.Height = 50;

    Document d = r.Generate();
    EXPECT_EQ(d.Texts(0), std::vector<std::string>{accessKey});  // the text under the bars

    test::TempDir dir;
    test::WriteFile(dir / "page.png", d.Png(0, 300));
    const std::set<std::string> decoded = Decode(dir / "page.png");
    EXPECT_EQ(decoded,
              (std::set<std::string>{"I2/5:" + slip, "CODE-128:" + accessKey, "QR-Code:" + pix}));
}

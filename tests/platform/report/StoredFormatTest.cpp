#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "ReportTestSupport.h"
#include "platform/report/GraphicElements.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/TextElements.h"

using namespace velta::report;
using nlohmann::json;

namespace {

// One element of every kind, each with settings away from the defaults.
void BuildLayout(Report& r) {
    r.Name = "Modelo completo";
    r.DataPipeline = "ppDados";
    r.Copies = 2;
    r.PrinterSetup.SetPaper("Letter");
    r.PrinterSetup.Orientation = Orientation::Landscape;
    r.PrinterSetup.MarginLeft = 12.5;
    Group& g = r.AddGroup("Grupo", "TIPO");
    g.NewPage = true;
    auto& gl = g.Header->Add<DBText>("dbTipo");
    gl.DataField = "TIPO";
    gl.Font = Font{"DejaVu Serif", 14, true, true, true, Color{10, 20, 30}};
    Band& detail = r.AddBand(BandKind::Detail, "Detalhe", 30);
    auto& label = detail.Add<Label>("lblA");
    label.Caption = "Emitente: Açougue";
    label.Alignment = Alignment::Right;
    label.Transparent = false;
    label.Background = Color{250, 250, 200};
    auto& memo = detail.Add<Memo>("mmB");
    memo.Lines = {"linha 1", "linha 2"};
    memo.Stretch = true;
    memo.Top = 6;
    detail.Add<DBMemo>("dbmC").DataField = "OBS";
    auto& rich = detail.Add<RichText>("rtD");
    rich.RichTextData = "{\\rtf1 \\b negrito\\b0}";
    detail.Add<DBRichText>("dbrtE").DataField = "OBS";
    auto& image = detail.Add<Image>("imgF");
    image.LoadFromBytes(test::SolidPng(4, 2, 0, 1, 0));
    image.MaintainAspectRatio = true;
    detail.Add<DBImage>("dbiG").DataField = "FOTO";
    auto& line = detail.Add<Line>("lnH");
    line.Edge = Line::Position::Right;
    line.Weight = 2;
    auto& shape = detail.Add<Shape>("shI");
    shape.ShapeType = Shape::Type::Ellipse;
    shape.Filled = true;
    auto& barcode = detail.Add<Barcode>("bcJ");
    barcode.Type = BarcodeElement::Symbology::QRCode;
    barcode.QRErrorLevel = BarcodeElement::ErrorLevel::H;
    barcode.Data = "texto";
    auto& dbBarcode = detail.Add<DBBarcode>("dbbcK");
    dbBarcode.Type = BarcodeElement::Symbology::Interleaved2of5;
    dbBarcode.DataField = "CODIGO";
    auto& variable = detail.Add<Variable>("varL");
    variable.CalcType = Variable::Calculation::Average;
    variable.Reset = Variable::ResetOn::Group;
    variable.ResetGroup = "Grupo";
    variable.DataField = "VALOR";
    variable.DisplayFormat = "0.0";
    auto& sys = detail.Add<SystemVariable>("svM");
    sys.Pattern = "{page}/{pages}";
    sys.Visible = false;
    sys.Tag = 7;
    Band& child = r.AddBand(BandKind::Child, "Filho", 4);
    child.ParentBand = "Detalhe";
    child.DataPipeline = "ppItens";
}

}  // namespace

TEST(StoredFormat, SavedLayoutLoadsBackTheSame) {
    Report original;
    BuildLayout(original);
    const std::string saved = original.SaveToJson();
    const json doc = json::parse(saved);
    EXPECT_EQ(doc["format"], "velta-report");
    EXPECT_EQ(doc["version"], Report::kFormatVersion);

    Report loaded;
    loaded.LoadFromJson(saved);
    EXPECT_EQ(loaded.SaveToJson(), saved);
    EXPECT_EQ(loaded.Name, "Modelo completo");
    EXPECT_EQ(loaded.PrinterSetup.PageWidth(), 279.4);
    Group* g = loaded.FindGroup("Grupo");
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->Header, nullptr);
    EXPECT_EQ(g->Header->Name, "GrupoHeader");
    EXPECT_EQ(loaded.ElementNamed<Image>("imgF").Data(),
              original.ElementNamed<Image>("imgF").Data());
    EXPECT_EQ(loaded.ElementNamed<DBText>("dbTipo").Font,
              (Font{"DejaVu Serif", 14, true, true, true, Color{10, 20, 30}}));
    EXPECT_EQ(loaded.ElementNamed<Element>("svM").Owner(), loaded.FindBand("Detalhe"));

    test::TempDir dir;
    original.SaveToFile(dir / "modelo.json");
    Report fromFile;
    fromFile.LoadFromFile(dir / "modelo.json");
    EXPECT_EQ(fromFile.SaveToJson(), saved);
}

TEST(StoredFormat, ABadLayoutIsRefusedWithItsPlaceAndLeavesTheReportAsItWas) {
    const auto layout = [](const char* bands) {
        return std::string(
                   R"({"format": "velta-report", "version": 1, "groups": [{"name": "G"}], "bands": )") +
               bands + "}";
    };
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"not JSON", "{bands: ", "report layout is not valid JSON"},
        {"another format", R"({"format": "other", "version": 1})", "not a report layout"},
        {"a format that is no text", R"({"format":1})", "not a report layout"},
        {"a number beyond the range of a double",
         layout(R"([{"kind": "detail", "name": "B", "height": 1e400}])"),
         "report layout is not valid JSON at line 1, column 121 ('1e400'): number overflow"},
        {"a version beyond the range of an int",
         R"({"format": "velta-report", "version": 4294967297})",
         "report layout version 4294967297 cannot be read"},
        {"an integer beyond the range of an int",
         layout(R"([{"kind": "detail", "name": "B", "tag": -9999999999}])"),
         "band 'B': 'tag' must be an integer between"},
        {"newer version", R"({"format": "velta-report", "version": 2})",
         "report layout version 2 cannot be read (this program reads version 1)"},
        {"unknown band kind", layout(R"([{"kind": "rodape", "name": "B"}])"),
         "band 'B': unknown kind 'rodape'"},
        {"unknown element kind",
         layout(
             R"([{"kind": "detail", "name": "B", "elements": [{"kind": "chart", "name": "E"}]}])"),
         "band 'B', element 'E': unknown kind 'chart'"},
        {"unknown key",
         layout(
             R"([{"kind": "detail", "name": "B", "elements": [{"kind": "label", "name": "E", "capiton": "x"}]}])"),
         "element 'E': unknown key 'capiton'"},
        {"wrong type", layout(R"([{"kind": "detail", "name": "B", "height": "10"}])"),
         "band 'B': 'height' must be a number"},
        {"bad colour",
         layout(
             R"([{"kind": "detail", "name": "B", "elements": [{"kind": "shape", "name": "E", "pen": "red"}]}])"),
         "element 'E': 'pen': 'red' is not a colour"},
        {"bad choice",
         layout(
             R"([{"kind": "detail", "name": "B", "elements": [{"kind": "label", "name": "E", "alignment": "justify"}]}])"),
         "'alignment' is 'justify', not one of left, center, right"},
        {"bad picture",
         layout(
             R"([{"kind": "detail", "name": "B", "elements": [{"kind": "image", "name": "E", "data": "@@"}]}])"),
         "element 'E': 'data' must be base64"},
        {"group band without its group",
         layout(R"([{"kind": "groupHeader", "name": "B", "group": "X"}])"),
         "band 'B': no group 'X'"},
        {"element without a name",
         layout(R"([{"kind": "detail", "name": "B", "elements": [{"kind": "label"}]}])"),
         "band 'B', element: 'name' is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Report r;
        r.AddBand(BandKind::Detail, "Antigo");
        try {
            r.LoadFromJson(c.text);
            ADD_FAILURE() << "loaded";
        } catch (const EReportError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        ASSERT_EQ(r.Bands().size(), 1u);
        EXPECT_EQ(r.Bands()[0]->Name, "Antigo");
    }
}

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "ReportTestSupport.h"
#include "platform/report/GraphicElements.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/TextElements.h"

using namespace velta::report;

TEST(BadInput, AClearErrorNamesTheElementAndNothingIsPrinted) {
    struct Case {
        const char* name;
        std::function<void(Band&)> add;
        std::string message;
    };
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8);
    const Case cases[] = {
        {"missing font",
         [](Band& b) { b.Add<Label>("lblTitulo").Font.family = "Fonte Inexistente"; },
         "report 'Nota', element 'lblTitulo': font 'Fonte Inexistente' is not installed"},
        {"bytes that are not an image",
         [](Band& b) { b.Add<Image>("imgLogo").LoadFromBytes("GIF89a not for us"); },
         "element 'imgLogo': not a JPEG or PNG image"},
        {"damaged PNG", [&](Band& b) { b.Add<Image>("imgLogo").LoadFromBytes(png + "junk"); },
         "element 'imgLogo': damaged PNG image"},
        {"damaged JPEG",
         [](Band& b) { b.Add<Image>("imgLogo").LoadFromBytes("\xFF\xD8\xFF\xE0 junk"); },
         "element 'imgLogo': damaged JPEG image"},
        {"missing image file",
         [](Band& b) { b.Add<Image>("imgLogo").LoadFromFile("/nao/existe/logo.png"); },
         "element 'imgLogo': the image file '/nao/existe/logo.png' cannot be read"},
        {"BLOB that is not an image", [](Band& b) { b.Add<DBImage>("dbFoto").DataField = "TEXTO"; },
         "report 'Nota', element 'dbFoto': field 'TEXTO': not a JPEG or PNG image"},
        {"letters in Interleaved 2 of 5",
         [](Band& b) {
             auto& bc = b.Add<Barcode>("bcBoleto");
             bc.Type = BarcodeElement::Symbology::Interleaved2of5;
             bc.Data = "0019A";
         },
         "report 'Nota', element 'bcBoleto': the value '0019A' is not valid for Interleaved 2 "
         "of 5"},
        {"accent in Code 128",
         [](Band& b) {
             auto& bc = b.Add<Barcode>("bcChave");
             bc.Type = BarcodeElement::Symbology::Code128;
             bc.Data = "CHAVE→1";
         },
         "element 'bcChave': the value 'CHAVE→1' is not valid for Code 128"},
        {"unknown field", [](Band& b) { b.Add<DBText>("dbValor").DataField = "VALOR_TOTAL"; },
         "element 'dbValor': pipeline 'ppDados' has no field 'VALOR_TOTAL'"},
        {"unknown pipeline",
         [](Band& b) {
             auto& t = b.Add<DBText>("dbValor");
             t.DataPipeline = "ppOutro";
             t.DataField = "TEXTO";
         },
         "element 'dbValor': no pipeline 'ppOutro'"},
        {"sum of a text", [](Band& b) { b.Add<Variable>("varSoma").DataField = "TEXTO"; },
         "element 'varSoma': "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        auto data = std::make_unique<MemoryPipeline>(
            "ppDados", std::vector<FieldInfo>{{"TEXTO", "", FieldType::String}});
        data->AddRow({"hello"});
        Report r("Nota");
        r.AddPipeline(std::move(data));
        r.DataPipeline = "ppDados";
        r.DeviceType = "PDFFile";
        r.TextFileName = dir / "nota.pdf";
        try {
            c.add(r.AddBand(BandKind::Detail, "Detalhe", 20));
            r.Print();
            ADD_FAILURE() << "no error";
        } catch (const EReportError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_FALSE(std::filesystem::exists(dir / "nota.pdf"));
    }
}

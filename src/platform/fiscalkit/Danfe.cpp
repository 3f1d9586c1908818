#include "platform/fiscalkit/Danfe.h"

#include <memory>

#include "platform/fiscalkit/PrintedForm.h"
#include "platform/fiscalkit/XmlText.h"
#include "platform/report/GraphicElements.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"
#include "platform/report/TextElements.h"
#include "platform/rtl/Variant.h"

namespace velta::fiscalkit {

namespace {

using report::Band;
using report::BandKind;

using form::Attr;
using form::Box;
using form::Child;
using form::Text;

// One NF-e's pages: header with key, barcode and protocol, then the items.
void AddNfe(report::Report& r, xmlNode* nfe, xmlNode* prot, const std::string& logo, int index) {
    xmlNode* inf = FindElement(nfe, "infNFe");
    const std::string key = Attr(inf, "Id").substr(3);
    const std::string suffix = std::to_string(index);
    Band& header = r.AddBand(BandKind::Title, "Cabecalho" + suffix, 92);
    header.NewPage = index > 0;
    const double w = form::PageWidth(r);
    Box(header, 0, 0, w, 44);
    form::Logo(header, logo, suffix);
    Text(header, Child(inf, "emit/xNome"), 24, 3, 60, 9, true);
    Text(header, Child(inf, "emit/enderEmit/xLgr") + ", " + Child(inf, "emit/enderEmit/nro"), 24, 9,
         60, 7);
    Text(header, Child(inf, "emit/enderEmit/xMun") + " - " + Child(inf, "emit/enderEmit/UF"), 24,
         13, 60, 7);
    Text(header, "CNPJ: " + Child(inf, "emit/CNPJ") + "  IE: " + Child(inf, "emit/IE"), 24, 17, 60,
         7);
    Text(header, "DANFE", 88, 3, 28, 12, true);
    Text(header, "Documento Auxiliar da Nota Fiscal Eletrônica", 88, 10, 28, 5);
    Text(header, Child(inf, "ide/tpNF") == "0" ? "0 - ENTRADA" : "1 - SAÍDA", 88, 15, 28, 7);
    Text(header, "Nº " + Child(inf, "ide/nNF") + "  SÉRIE " + Child(inf, "ide/serie"), 88, 20, 28,
         8, true);
    form::KeyBlock(header, key, prot, "NF-e", suffix, {118, 2, w - 120, 14, 88, 25, w - 90});
    Text(header, "NATUREZA DA OPERAÇÃO: " + Child(inf, "ide/natOp"), 2, 38, 84, 7);
    if (Child(inf, "ide/tpAmb") == "2")
        Text(header, "SEM VALOR FISCAL - EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO", 2, 46, w - 4, 8,
             true);
    Box(header, 0, 50, w, 18);
    Text(header, "DESTINATÁRIO / REMETENTE", 2, 51, 80, 6, true);
    std::string doc = Child(inf, "dest/CNPJ");
    if (doc.empty())
        doc = Child(inf, "dest/CPF");
    Text(header, Child(inf, "dest/xNome"), 2, 55, 120, 8);
    Text(header, "CNPJ/CPF: " + doc + "  IE: " + Child(inf, "dest/IE"), 2, 60, 120, 7);
    Text(header,
         Child(inf, "dest/enderDest/xLgr") + ", " + Child(inf, "dest/enderDest/nro") + " - " +
             Child(inf, "dest/enderDest/xMun") + "/" + Child(inf, "dest/enderDest/UF"),
         2, 64, 150, 7);
    Text(header, "EMISSÃO: " + Child(inf, "ide/dhEmi"), w - 60, 55, 58, 7);
    Box(header, 0, 70, w, 14);
    Text(header, "CÁLCULO DO IMPOSTO", 2, 71, 80, 6, true);
    Text(header,
         "BC ICMS " + Child(inf, "total/ICMSTot/vBC") + "   ICMS " +
             Child(inf, "total/ICMSTot/vICMS") + "   PRODUTOS " +
             Child(inf, "total/ICMSTot/vProd") + "   FRETE " + Child(inf, "total/ICMSTot/vFrete"),
         2, 75, 150, 7);
    Text(header, "VALOR TOTAL DA NOTA " + Child(inf, "total/ICMSTot/vNF"), w - 60, 79, 58, 8, true);
    Text(header, "CÓDIGO   DESCRIÇÃO", 2, 87, 100, 6, true);
    Text(header, "NCM   CFOP   UN   QTD   V.UNIT   V.TOTAL", w - 90, 87, 88, 6, true);

    auto items = std::make_unique<report::MemoryPipeline>(
        "itens" + suffix, std::vector<report::FieldInfo>{{"cProd", "", report::FieldType::String},
                                                         {"xProd", "", report::FieldType::String},
                                                         {"resto", "", report::FieldType::String}});
    for (xmlNode* det = inf->children; det; det = det->next) {
        if (det->type != XML_ELEMENT_NODE ||
            std::string_view(reinterpret_cast<const char*>(det->name)) != "det")
            continue;
        items->AddRow(
            {rtl::Variant(Child(det, "prod/cProd")), rtl::Variant(Child(det, "prod/xProd")),
             rtl::Variant(Child(det, "prod/NCM") + "  " + Child(det, "prod/CFOP") + "  " +
                          Child(det, "prod/uCom") + "  " + Child(det, "prod/qCom") + "  " +
                          Child(det, "prod/vUnCom") + "  " + Child(det, "prod/vProd"))});
    }
    Band& detail = r.AddBand(BandKind::Child, "Itens" + suffix, 4);
    detail.ParentBand = header.Name;
    detail.DataPipeline = items->Name();
    form::DetailField(detail, items->Name(), "cProd", 2, 18, 6);
    form::DetailField(detail, items->Name(), "xProd", 21, w - 113, 6);
    form::DetailField(detail, items->Name(), "resto", w - 90, 88, 6);
    r.AddPipeline(std::move(items));
    Band& footer = r.AddBand(BandKind::Child, "Adicionais" + suffix, 16);
    footer.ParentBand = detail.Name;
    Text(footer, "DADOS ADICIONAIS", 2, 2, 80, 6, true);
    auto& info = Text(footer, Child(inf, "infAdic/infCpl"), 2, 6, w - 4, 6);
    info.WordWrap = true;
    info.Stretch = true;
}

report::Report Build(const std::string& xml, const std::string& logo) {
    return form::Pages("DANFE", xml, "nfeProc", "NFe", "protNFe", "XML sem NF-e para o DANFE",
                       [&logo](report::Report& r, xmlNode* nfe, xmlNode* prot, int index) {
                           AddNfe(r, nfe, prot, logo, index);
                       });
}

}  // namespace

std::string KeyInGroups(const std::string& key) {
    std::string out;
    for (std::size_t i = 0; i < key.size(); i += 4) {
        if (!out.empty())
            out += ' ';
        out += key.substr(i, 4);
    }
    return out;
}

void WriteDanfePdf(const std::string& xml, const std::string& logo, const std::string& pdfPath) {
    report::Report r = Build(xml, logo);
    form::WritePdf(r, pdfPath);
}

void PrintDanfe(const std::string& xml, const std::string& logo, const std::string& printer) {
    report::Report r = Build(xml, logo);
    form::PrintOn(r, printer);
}

}  // namespace velta::fiscalkit

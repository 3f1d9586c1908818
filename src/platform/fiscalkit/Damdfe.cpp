/*
 * Prints an MDF-e as a title band of fixed fields followed by a detail band with a row for each
 * document carried. AddMdfe draws the header, collects the drivers and the document keys from the
 * tree, fills a MemoryPipeline and binds the detail band to it by name. Build runs it through
 * form::Pages for the documents of the XML, and the two public functions write or print the
 * finished report. Bands and pipelines carry the document index in their names, which keeps the
 * rows of one manifest apart from those of the next.
 */
#include "platform/fiscalkit/Damdfe.h"

#include <memory>
#include <string_view>
#include <vector>

#include "platform/fiscalkit/PrintedForm.h"
#include "platform/fiscalkit/XmlText.h"
#include "platform/report/GraphicElements.h"
#include "platform/report/Pipeline.h"
#include "platform/rtl/Variant.h"

namespace velta::fiscalkit {

namespace {

using report::Band;
using report::BandKind;

// The type is tested first because the children of a node also include text and comment nodes.
bool Is(xmlNode* node, std::string_view name) {
    return node->type == XML_ELEMENT_NODE &&
           std::string_view(reinterpret_cast<const char*>(node->name)) == name;
}

// Every element of that name below node, in document order.
void Collect(xmlNode* node, std::string_view name, std::vector<xmlNode*>& out) {
    // A null node ends the loop at once and leaves out as it was. Results are appended, so a
    // vector used before keeps its earlier contents.
    for (xmlNode* c = node ? node->children : nullptr; c; c = c->next) {
        // A match is not searched for further matches inside it; other elements are, so the name
        // is found at whatever depth it lies.
        if (Is(c, name))
            out.push_back(c);
        else if (c->type == XML_ELEMENT_NODE)
            Collect(c, name, out);
    }
}

void AddMdfe(report::Report& r, xmlNode* mdfe, xmlNode* prot, const std::string& logo, int index) {
    xmlNode* inf = FindElement(mdfe, "infMDFe");
    // The prefix has four letters here, one more than in a CT-e or NF-e: "MDFe3518…" gives
    // "3518…".
    const std::string key = form::Attr(inf, "Id").substr(4);
    const std::string suffix = std::to_string(index);
    Band& header = r.AddBand(BandKind::Title, "Cabecalho" + suffix, 84);
    // The first manifest uses the page the report opens with; later ones start their own.
    header.NewPage = index > 0;
    const double w = form::PageWidth(r);
    form::Box(header, 0, 0, w, 26);
    form::Logo(header, logo, suffix);
    form::Text(header, form::Child(inf, "emit/xNome"), 24, 3, 90, 9, true);
    form::Text(header,
               form::Child(inf, "emit/enderEmit/xLgr") + ", " +
                   form::Child(inf, "emit/enderEmit/nro") + " - " +
                   form::Child(inf, "emit/enderEmit/xMun") + "/" +
                   form::Child(inf, "emit/enderEmit/UF"),
               24, 9, 90, 7);
    form::Text(header,
               "CNPJ: " + form::Child(inf, "emit/CNPJ") + "  IE: " + form::Child(inf, "emit/IE"),
               24, 14, 90, 7);
    form::Text(header, "DAMDFE", w - 70, 3, 68, 12, true);
    form::Text(header, "Documento Auxiliar de Manifesto Eletrônico de Documentos Fiscais", w - 70,
               10, 68, 5);
    form::Text(header, "MODAL RODOVIÁRIO DE CARGA", w - 70, 15, 68, 7, true);
    form::KeyBlock(header, key, prot, "MDF-e", suffix, {2, 28, w - 4, 12, 2, 41, w - 4});
    form::Box(header, 0, 58, w, 14);
    form::Text(header,
               "MODELO " + form::Child(inf, "ide/mod") + "   SÉRIE " +
                   form::Child(inf, "ide/serie") + "   NÚMERO " + form::Child(inf, "ide/nMDF") +
                   "   EMISSÃO " + form::Child(inf, "ide/dhEmi") + "   UF CARREG. " +
                   form::Child(inf, "ide/UFIni") + "   UF DESCARREG. " +
                   form::Child(inf, "ide/UFFim"),
               2, 59, w - 4, 7);
    form::Text(header,
               "QTDE CT-e " + form::Child(inf, "tot/qCTe") + "   QTDE NF-e " +
                   form::Child(inf, "tot/qNFe") + "   VALOR DA CARGA " +
                   form::Child(inf, "tot/vCarga") + "   PESO " + form::Child(inf, "tot/qCarga"),
               2, 64, w - 4, 7);
    // Drawn at 68, inside the box that runs from 58 to 72, so the lines below keep their places
    // with or without it.
    if (form::Child(inf, "ide/tpAmb") == "2")
        form::Text(header, "SEM VALOR FISCAL - EMITIDO EM AMBIENTE DE HOMOLOGAÇÃO", 2, 68, w - 4, 7,
                   true);
    // Drivers are joined on one line, with "; " before all but the first: two of them give "A (1);
    // B (2)". With none the label stands alone.
    std::string condutores;
    std::vector<xmlNode*> drivers;
    Collect(inf, "condutor", drivers);
    for (xmlNode* c : drivers)
        condutores += (condutores.empty() ? "" : "; ") + form::Child(c, "xNome") + " (" +
                      form::Child(c, "CPF") + ")";
    form::Text(header,
               "PLACA " + form::Child(inf, "veicTracao/placa") + "   CONDUTOR(ES) " + condutores, 2,
               73, w - 4, 7);
    form::Text(header, "DOCUMENTOS VINCULADOS", 2, 79, w - 4, 6, true);

    // The pipeline's name ends in the index, because the detail band finds its rows by that name
    // and several manifests may be in the report.
    auto docs = std::make_unique<report::MemoryPipeline>(
        "documentos" + suffix,
        std::vector<report::FieldInfo>{{"tipo", "", report::FieldType::String},
                                       {"chave", "", report::FieldType::String}});
    std::vector<xmlNode*> keys;
    Collect(inf, "chCTe", keys);
    for (xmlNode* k : keys)
        docs->AddRow({rtl::Variant(std::string("CT-e")), rtl::Variant(form::Child(k, "chCTe"))});
    // The vector is reused and Collect appends, so without this the CT-e nodes would be gone
    // through again as NF-e.
    keys.clear();
    Collect(inf, "chNFe", keys);
    for (xmlNode* k : keys)
        docs->AddRow({rtl::Variant(std::string("NF-e")), rtl::Variant(form::Child(k, "chNFe"))});
    // ParentBand ties the rows to this manifest's header, and DataPipeline to its own list. Both
    // links are plain names, so they must match those given above.
    Band& detail = r.AddBand(BandKind::Child, "Documentos" + suffix, 4);
    detail.ParentBand = header.Name;
    detail.DataPipeline = docs->Name();
    // The type column spans 2 to 16 and the key column 18 to w - 2, which leaves the same margin
    // of 2 on both sides.
    form::DetailField(detail, docs->Name(), "tipo", 2, 14, 7);
    form::DetailField(detail, docs->Name(), "chave", 18, w - 20, 7);
    // This comes last: the move empties docs, and the lines above still ask it for its name.
    r.AddPipeline(std::move(docs));
}

// The callback passes the index on, which AddMdfe needs for the names and the page break.
report::Report Build(const std::string& xml, const std::string& logo) {
    return form::Pages("DAMDFE", xml, "mdfeProc", "MDFe", "protMDFe", "XML sem MDF-e para o DAMDFE",
                       [&logo](report::Report& r, xmlNode* mdfe, xmlNode* prot, int index) {
                           AddMdfe(r, mdfe, prot, logo, index);
                       });
}

}  // namespace

void WriteDamdfePdf(const std::string& xml, const std::string& logo, const std::string& pdfPath) {
    report::Report r = Build(xml, logo);
    form::WritePdf(r, pdfPath);
}

void PrintDamdfe(const std::string& xml, const std::string& logo, const std::string& printer) {
    report::Report r = Build(xml, logo);
    form::PrintOn(r, printer);
}

}  // namespace velta::fiscalkit

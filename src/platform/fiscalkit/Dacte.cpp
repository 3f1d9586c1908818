/*
 * Draws a CT-e at fixed millimetre positions on one title band per document, then sends the report
 * to a PDF or a print queue. Both public functions go through Build, which gives form::Pages the
 * element names and a callback into AddCte. AddCte reads values by their path below infCte and
 * places them from top to bottom, with Parte drawing the four party boxes. The document index goes
 * into the band's name, so that several CT-e can share one report.
 */
#include "platform/fiscalkit/Dacte.h"

#include "platform/fiscalkit/PrintedForm.h"
#include "platform/fiscalkit/XmlText.h"
#include "platform/report/GraphicElements.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"
#include "platform/report/TextElements.h"
#include "platform/rtl/Exceptions.h"

namespace velta::fiscalkit {

namespace {

using form::Attr;
using form::Box;
using form::Child;
using form::Text;
using report::Band;
using report::BandKind;

// The CNPJ wins; the CPF is read when the CNPJ comes back empty. A party with neither gives an
// empty string.
std::string Documento(xmlNode* parte) {
    const std::string cnpj = Child(parte, "CNPJ");
    return cnpj.empty() ? Child(parte, "CPF") : cnpj;
}

// One party's box: its role, name, document and town.
void Parte(Band& band, xmlNode* inf, const char* elemento, const char* papel, double left,
           double top, double width) {
    // The box and the role are drawn before the null test, so a party the CT-e does not have
    // leaves an empty titled box and the grid of four stays whole.
    xmlNode* parte = FindElement(inf, elemento);
    Box(band, left, top, width, 16);
    Text(band, papel, left + 2, top + 1, width - 4, 6, true);
    if (parte == nullptr)
        return;
    Text(band, Child(parte, "xNome"), left + 2, top + 5, width - 4, 7);
    Text(band, "CNPJ/CPF: " + Documento(parte) + "  IE: " + Child(parte, "IE"), left + 2, top + 9,
         width - 4, 6);
    // The address element is named differently for each party (enderReme, enderDest, …), so it is
    // found by its first five letters. Without one the line stays blank.
    std::string endereco;
    for (xmlNode* n = parte->children; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE &&
            std::string_view(reinterpret_cast<const char*>(n->name)).substr(0, 5) == "ender")
            endereco = Child(n, "xMun") + "/" + Child(n, "UF");
    Text(band, endereco, left + 2, top + 12, width - 4, 6);
}

void AddCte(report::Report& r, xmlNode* cte, xmlNode* prot, const std::string& logo, int index) {
    xmlNode* inf = FindElement(cte, "infCte");
    // Raising here abandons the whole report, including documents already drawn.
    if (inf == nullptr)
        throw rtl::Exception("XML sem CT-e para o DACTE");
    const std::string id = Attr(inf, "Id");
    // The Id is "CTe" followed by the key: "CTe3518…" gives "3518…". An Id of three characters or
    // fewer is kept whole, which also keeps substr within its range.
    const std::string key = id.size() > 3 ? id.substr(3) : id;
    const std::string suffix = std::to_string(index);
    const double w = form::PageWidth(r);
    // The lowest box starts at 128 and is 20 high, so the band's 150 hold it; moving a box down
    // means raising this height too.
    Band& band = r.AddBand(BandKind::Title, "Conhecimento" + suffix, 150);
    band.NewPage = index > 0;
    Box(band, 0, 0, w, 44);
    form::Logo(band, logo, suffix);
    Text(band, Child(inf, "emit/xNome"), 24, 3, 60, 9, true);
    Text(band, Child(inf, "emit/enderEmit/xMun") + " - " + Child(inf, "emit/enderEmit/UF"), 24, 10,
         60, 7);
    Text(band, "CNPJ: " + Child(inf, "emit/CNPJ") + "  IE: " + Child(inf, "emit/IE"), 24, 14, 60,
         7);
    Text(band, "DACTE", 88, 3, 28, 12, true);
    Text(band, "Documento Auxiliar do Conhecimento de Transporte Eletrônico", 88, 10, 28, 5);
    Text(band, "Nº " + Child(inf, "ide/nCT") + "  SÉRIE " + Child(inf, "ide/serie"), 88, 16, 28, 8,
         true);
    form::KeyBlock(band, key, prot, "CT-e", suffix, {118, 2, w - 120, 14, 88, 25, w - 90});
    Text(
        band,
        "CFOP - NATUREZA DA PRESTAÇÃO: " + Child(inf, "ide/CFOP") + " - " + Child(inf, "ide/natOp"),
        2, 24, 84, 7);
    Text(band, "EMISSÃO: " + Child(inf, "ide/dhEmi"), 2, 29, 84, 7);
    Text(band,
         "INÍCIO DA PRESTAÇÃO: " + Child(inf, "ide/xMunIni") + "/" + Child(inf, "ide/UFIni") +
             "   TÉRMINO: " + Child(inf, "ide/xMunFim") + "/" + Child(inf, "ide/UFFim"),
         2, 34, 84, 7);
    // tpAmb 2 is the test environment, whose documents must say on paper that they have no fiscal
    // value.
    if (Child(inf, "ide/tpAmb") == "2")
        Text(band, "SEM VALOR FISCAL - EMITIDO EM AMBIENTE DE HOMOLOGAÇÃO", 2, 40, w - 4, 8, true);
    // The right column takes w - meia, so the two boxes of a row meet in the middle and end at w.
    // The rows lie 17 apart for boxes 16 high.
    const double meia = w / 2;
    Parte(band, inf, "rem", "REMETENTE", 0, 46, meia);
    Parte(band, inf, "dest", "DESTINATÁRIO", meia, 46, w - meia);
    Parte(band, inf, "exped", "EXPEDIDOR", 0, 63, meia);
    Parte(band, inf, "receb", "RECEBEDOR", meia, 63, w - meia);
    Box(band, 0, 80, w, 14);
    Text(band, "INFORMAÇÕES DA CARGA", 2, 81, 80, 6, true);
    Text(band,
         "PRODUTO PREDOMINANTE: " + Child(inf, "infCTeNorm/infCarga/proPred") +
             "   VALOR DA CARGA: " + Child(inf, "infCTeNorm/infCarga/vCarga"),
         2, 86, w - 4, 7);
    Box(band, 0, 96, w, 30);
    Text(band, "COMPONENTES DO VALOR DA PRESTAÇÃO DO SERVIÇO", 2, 97, 120, 6, true);
    // Components start at 102 and step by 4 while below 120: 102, 106, 110, 114 and 118, so five
    // at most are printed and later ones are left out.
    double topo = 102;
    if (xmlNode* vPrest = FindElement(inf, "vPrest"))
        for (xmlNode* c = vPrest->children; c && topo < 120; c = c->next) {
            // vPrest also holds the totals and possibly whitespace nodes, hence the test of both
            // type and name.
            if (c->type != XML_ELEMENT_NODE ||
                std::string_view(reinterpret_cast<const char*>(c->name)) != "Comp")
                continue;
            Text(band, Child(c, "xNome") + ": " + Child(c, "vComp"), 2, topo, w - 4, 7);
            topo += 4;
        }
    Text(band, "VALOR TOTAL DA PRESTAÇÃO " + Child(inf, "vPrest/vTPrest"), w - 80, 102, 78, 8,
         true);
    Text(band, "VALOR A RECEBER " + Child(inf, "vPrest/vRec"), w - 80, 108, 78, 8, true);
    Box(band, 0, 128, w, 20);
    Text(band, "OBSERVAÇÕES", 2, 129, 80, 6, true);
    auto& obs = Text(band, Child(inf, "compl/xObs"), 2, 133, w - 4, 6);
    obs.WordWrap = true;
}

report::Report Build(const std::string& xml, const std::string& logo) {
    return form::Pages("DACTE", xml, "cteProc", "CTe", "protCTe", "XML sem CT-e para o DACTE",
                       [&logo](report::Report& r, xmlNode* cte, xmlNode* prot, int index) {
                           AddCte(r, cte, prot, logo, index);
                       });
}

}  // namespace

// The report is complete before form::WritePdf is called, so an XML without a CT-e raises before
// the path is used.
void WriteDactePdf(const std::string& xml, const std::string& logo, const std::string& pdfPath) {
    report::Report r = Build(xml, logo);
    form::WritePdf(r, pdfPath);
}

void PrintDacte(const std::string& xml, const std::string& logo, const std::string& printer) {
    report::Report r = Build(xml, logo);
    form::PrintOn(r, printer);
}

}  // namespace velta::fiscalkit

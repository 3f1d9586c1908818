/*
 * Lays out an NFC-e on a paper roll as three bands linked by name: header, items and totals.
 * AddNfce sets the roll's measures, draws the issuer, turns the det elements into rows of a
 * pipeline and then draws the footer with payments, key, consumer, protocol and QR code. The items
 * must be gone through before the footer, which prints their count. Build applies this to the
 * documents form::Pages hands over, and the public functions write or print the result.
 */
#include "platform/fiscalkit/Danfce.h"

#include <memory>
#include <string_view>

#include "platform/fiscalkit/Danfe.h"
#include "platform/fiscalkit/PrintedForm.h"
#include "platform/fiscalkit/XmlText.h"
#include "platform/report/GraphicElements.h"
#include "platform/report/Pipeline.h"
#include "platform/rtl/Variant.h"

namespace velta::fiscalkit {

namespace {

using form::Child;
using form::Text;
using report::Band;
using report::BandKind;

// Keeps out the text nodes between elements, so the loops below can walk the children directly.
bool Is(xmlNode* node, std::string_view name) {
    return node->type == XML_ELEMENT_NODE &&
           std::string_view(reinterpret_cast<const char*>(node->name)) == name;
}

void AddNfce(report::Report& r, xmlNode* nfe, xmlNode* prot, const std::string& logo, int index) {
    xmlNode* inf = FindElement(nfe, "infNFe");
    const std::string id = form::Attr(inf, "Id");
    // Cuts the "NFe" in front of the key; an Id too short to hold more than the prefix stays as it
    // is.
    const std::string key = id.size() > 3 ? id.substr(3) : id;
    const std::string suffix = std::to_string(index);
    // The roll: 80 mm wide.
    r.PrinterSetup.PaperName = "Bobina";
    // The paper and margins are set before form::PageWidth is asked, because the positions below
    // are worked out from the roll's width. Later documents set the same values again.
    r.PrinterSetup.PaperWidth = 80;
    r.PrinterSetup.MarginLeft = r.PrinterSetup.MarginRight = 3;
    const double w = form::PageWidth(r);
    Band& header = r.AddBand(BandKind::Title, "Cabecalho" + suffix, 30);
    header.NewPage = index > 0;
    form::Logo(header, logo, suffix);
    Text(header, Child(inf, "emit/xNome"), 24, 2, w - 24, 8, true);
    Text(header, "CNPJ: " + Child(inf, "emit/CNPJ") + "  IE: " + Child(inf, "emit/IE"), 24, 7,
         w - 24, 6);
    Text(header,
         Child(inf, "emit/enderEmit/xLgr") + ", " + Child(inf, "emit/enderEmit/nro") + " - " +
             Child(inf, "emit/enderEmit/xMun") + "/" + Child(inf, "emit/enderEmit/UF"),
         24, 11, w - 24, 6);
    Text(header, "DANFE NFC-e - Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica", 0, 20,
         w, 6, true);
    if (Child(inf, "ide/tpAmb") == "2")
        Text(header, "EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL", 0, 24, w, 6, true);
    Text(header, "CÓDIGO  DESCRIÇÃO  QTDE  UN  VL.UNIT  VL.TOTAL", 0, 27, w, 5, true);

    // An item is one string in a single field, since the roll is too narrow for columns of fixed
    // width.
    auto items = std::make_unique<report::MemoryPipeline>(
        "itens" + suffix, std::vector<report::FieldInfo>{{"linha", "", report::FieldType::String}});
    // Counts det elements and not units: two items with quantities 3 and 1 give 2.
    int quantidade = 0;
    for (xmlNode* det = inf->children; det; det = det->next) {
        if (!Is(det, "det"))
            continue;
        ++quantidade;
        items->AddRow(
            {rtl::Variant(Child(det, "prod/cProd") + "  " + Child(det, "prod/xProd") + "  " +
                          Child(det, "prod/qCom") + "  " + Child(det, "prod/uCom") + "  " +
                          Child(det, "prod/vUnCom") + "  " + Child(det, "prod/vProd"))});
    }
    Band& detail = r.AddBand(BandKind::Child, "Itens" + suffix, 4);
    detail.ParentBand = header.Name;
    detail.DataPipeline = items->Name();
    // A long description wraps onto further lines instead of running past the roll's edge.
    form::DetailField(detail, items->Name(), "linha", 0, w, 5).WordWrap = true;
    r.AddPipeline(std::move(items));

    // The footer hangs from the detail band and not from the header, so it comes after the items
    // however many there are. Its 96 hold the QR code, which ends at 54 + 40 = 94.
    Band& footer = r.AddBand(BandKind::Child, "Totais" + suffix, 96);
    footer.ParentBand = detail.Name;
    Text(footer, "QTD. TOTAL DE ITENS " + std::to_string(quantidade), 0, 1, w, 7);
    Text(footer, "VALOR A PAGAR R$ " + Child(inf, "total/ICMSTot/vNF"), 0, 5, w, 8, true);
    // Payments are placed at 10, 14, 18 and 22, four at most, because the consultation text has
    // its fixed place at 28.
    double top = 10;
    if (xmlNode* pag = FindElement(inf, "pag"))
        for (xmlNode* d = pag->children; d && top < 26; d = d->next)
            if (Is(d, "detPag")) {
                Text(footer, "FORMA " + Child(d, "tPag") + "  " + Child(d, "vPag"), 0, top, w, 6);
                top += 4;
            }
    // infNFeSupl is a sibling of infNFe, so the search starts from nfe. Without it the address
    // stays blank and no QR code is drawn.
    xmlNode* supl = FindElement(nfe, "infNFeSupl");
    Text(footer, "Consulte pela Chave de Acesso em", 0, 28, w, 6, true);
    Text(footer, supl ? Child(supl, "urlChave") : "", 0, 32, w, 6);
    Text(footer, KeyInGroups(key), 0, 36, w, 6, true);
    // The consumer may be a company or a person: the CNPJ is tried first, then the CPF.
    std::string consumidor = Child(inf, "dest/CNPJ");
    if (consumidor.empty())
        consumidor = Child(inf, "dest/CPF");
    Text(footer, consumidor.empty() ? "CONSUMIDOR NÃO IDENTIFICADO" : "CONSUMIDOR " + consumidor, 0,
         41, w, 6, true);
    Text(footer,
         "NFC-e nº " + Child(inf, "ide/nNF") + "  Série " + Child(inf, "ide/serie") + "  " +
             Child(inf, "ide/dhEmi"),
         0, 45, w, 6);
    // A bare NFe comes without a protocol. The null case gives an empty nProt, and that in turn
    // keeps dhRecbto from being read through a null prot.
    const std::string nProt = prot ? Child(prot, "nProt") : "";
    Text(footer,
         nProt.empty() ? "NFC-e sem protocolo de autorização"
                       : "Protocolo de autorização: " + nProt + "  " + Child(prot, "dhRecbto"),
         0, 49, w, 6);
    const std::string qr = supl ? Child(supl, "qrCode") : "";
    if (!qr.empty()) {
        auto& code = footer.Add<report::Barcode>("qrCode" + suffix);
        code.Type = report::BarcodeElement::Symbology::QRCode;
        code.Data = qr;
        // A square of 40 centred on the roll: with w at 74, Left is 17.
        code.Left = (w - 40) / 2, code.Top = 54, code.Width = 40, code.Height = 40;
    }
}

report::Report Build(const std::string& xml, const std::string& logo) {
    return form::Pages("DANFCE", xml, "nfeProc", "NFe", "protNFe", "XML sem NFC-e para o DANFC-e",
                       [&logo](report::Report& r, xmlNode* nfe, xmlNode* prot, int index) {
                           AddNfce(r, nfe, prot, logo, index);
                       });
}

}  // namespace

void WriteDanfcePdf(const std::string& xml, const std::string& logo, const std::string& pdfPath) {
    report::Report r = Build(xml, logo);
    form::WritePdf(r, pdfPath);
}

void PrintDanfce(const std::string& xml, const std::string& logo, const std::string& printer) {
    report::Report r = Build(xml, logo);
    form::PrintOn(r, printer);
}

}  // namespace velta::fiscalkit

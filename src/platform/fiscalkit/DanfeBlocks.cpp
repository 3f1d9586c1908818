/*
 * Draws the blocks of a DANFE sheet from a Note, which is read but not changed. A block takes the
 * y it starts at and, except for Additional, returns the y where the next may start, so the caller
 * stacks them by passing one result to the next. The Sheet carries the band, the text measuring
 * and the drawing calls, and Header can also run on a sheet that is just measuring. Widths in a
 * row are fixed and add up to kWidth, so changing one field means changing its neighbours.
 */
#include "platform/fiscalkit/DanfeBlocks.h"

#include <algorithm>

#include "platform/fiscalkit/Danfe.h"
#include "platform/fiscalkit/DanfeDraw.h"
#include "platform/fiscalkit/DanfeNote.h"
#include "platform/os/Files.h"
#include "platform/report/GraphicElements.h"
#include "platform/report/TextElements.h"

namespace velta::fiscalkit::danfe {

namespace {

using report::Alignment;
constexpr Alignment kCenter = Alignment::Center;
constexpr Alignment kRight = Alignment::Right;

constexpr double kRow = 7;  // the height of a row of fields

// The separator appears between two filled parts and not beside an empty one: "Centro" and "" give
// "Centro", not "Centro - ".
std::string Joined(const std::string& a, const char* between, const std::string& b) {
    if (a.empty() || b.empty())
        return a + b;
    return a + between + b;
}

// The Code 128 of a number centred in its box, with bars of a quarter of a
// millimetre (two dots at 203 dpi, three at 300): set C, a start symbol,
// one for each pair of digits, the check symbol and the stop (13 modules).
void Barcode(Sheet& s, const std::string& name, const std::string& digits, double left, double top,
             double room, double height) {
    constexpr double kModule = 0.254;
    // For a key of 44 digits: 22 pairs plus the start and check symbols make 24, times 11 is 264,
    // and with the stop 277 modules, or about 70.4 mm.
    const double modules = 11.0 * static_cast<double>(digits.size() / 2 + 2) + 13;
    // A room narrower than that wins, and the bars get thinner to fit. In a room of 80 the key
    // keeps its full width and starts about 4.8 from the left.
    const double width = std::min(room, modules * kModule);
    auto& barcode = s.Band().Add<report::Barcode>(name);
    barcode.Type = report::BarcodeElement::Symbology::Code128;
    barcode.Data = digits;
    barcode.Left = left + (room - width) / 2, barcode.Top = top;
    barcode.Width = width, barcode.Height = height;
}

void Issuer(Sheet& s, const Note& n, const std::string& logo, int sheet, double top) {
    // The width is where DanfeBox begins (82), and the height is the 33 that Header adds for the
    // top row.
    constexpr double w = 82, h = 33;
    s.Frame(0, top, w, h);
    s.Put("IDENTIFICAÇÃO DO EMITENTE", 0.7, top + 0.3, w - 1.4, kCaptionSize);
    double left = 1.5, width = w - 3;
    // An unset or missing logo file is no error: the text then takes the full width. With a logo
    // it moves to 25, and its right edge stays at 80.5 either way (1.5 + 79 or 25 + 55.5).
    if (!logo.empty() && os::FileExists(logo)) {
        // The header is drawn again on later sheets, so the element's name needs the sheet number
        // beside the key.
        auto& image = s.Band().Add<report::Image>("logo" + n.key + "_" + std::to_string(sheet));
        image.LoadFromFile(logo);
        image.Left = 1.5, image.Top = top + 6, image.Width = 22, image.Height = 22;
        image.Stretch = image.MaintainAspectRatio = image.Center = true;
        left = 25, width = w - 26.5;
    }
    // The name and the address, centred in the box below its caption.
    const Party& p = n.issuer;
    // Empty lines are dropped so that a missing telephone or district leaves no gap in the centred
    // block.
    std::vector<std::string> address;
    for (const std::string& line :
         {p.street, Joined(p.district, " - ", p.cep.empty() ? "" : "CEP " + p.cep),
          Joined(p.town, " - ", p.uf), p.phone.empty() ? std::string() : "Fone: " + p.phone})
        if (!line.empty())
            address.push_back(line);
    TextFit& fit = s.Fit();
    // The text is measured before it is drawn, because centring needs the total height. Sizes,
    // widths, the gap of 0.8 and the limit of two lines must match those given to PutLines below,
    // or the block lies off centre.
    const std::size_t nameLines =
        std::min<std::size_t>(2, fit.Lines(p.name, 9, true, width).size());
    double needed = static_cast<double>(nameLines) * fit.LineHeight(9, true) + 0.8;
    for (const std::string& line : address)
        needed += static_cast<double>(
                      std::min<std::size_t>(2, fit.Lines(line, 6.5, false, width).size())) *
                  fit.LineHeight(6.5, false);
    // Half of the free height goes above the text: with 18 needed of the 30 available, the name
    // starts at top + 8.5. Text taller than 30 gives a negative remainder, which max turns into 0,
    // so it starts right under the caption.
    double y = top + 2.5 + std::max(0.0, (h - 3 - needed) / 2);
    y += s.PutLines(p.name, left, y, width, 9, true, kCenter, 2) + 0.8;
    for (const std::string& line : address)
        y += s.PutLines(line, left, y, width, 6.5, false, kCenter, 2);
}

void DanfeBox(Sheet& s, const Note& n, int sheet, int sheets, double top) {
    // Fills the space between the issuer's box, ending at 82, and the key's, starting at 116.
    constexpr double x = 82, w = 34;
    s.Frame(x, top, w, 33);
    s.Put("DANFE", x, top + 1, w, 12, true, kCenter);
    s.Put("DOCUMENTO AUXILIAR DA", x, top + 6.5, w, 6, false, kCenter);
    s.Put("NOTA FISCAL ELETRÔNICA", x, top + 9, w, 6, false, kCenter);
    s.Put("0 - ENTRADA", x + 3, top + 13.2, 20, 6.5);
    s.Put("1 - SAÍDA", x + 3, top + 16.2, 20, 6.5);
    // A small square beside the two captions takes the digit that says which of them applies.
    s.Frame(x + 23, top + 13, 6.5, 6.5);
    s.Put(n.entryExit, x + 23, top + 13.6, 6.5, 11, true, kCenter);
    s.Put("Nº " + n.number, x, top + 21, w, 8, true, kCenter);
    s.Put("SÉRIE " + n.series, x, top + 24.6, w, 8, true, kCenter);
    s.Put("FOLHA " + std::to_string(sheet) + "/" + std::to_string(sheets), x, top + 28.4, w, 7.5,
          false, kCenter);
}

void KeyBox(Sheet& s, const Note& n, int sheet, double top) {
    // The box reaches the right edge, and its parts of 13, 7 and 13 add up to the 33 of its
    // neighbours.
    constexpr double x = 116, w = kWidth - 116;
    const std::string tag = n.key + "_" + std::to_string(sheet);
    s.Frame(x, top, w, 13);
    Barcode(s, "codigoBarras" + tag, n.key, x + 2, top + 1.5, w - 4, 10);
    s.Field(x, top + 13, w, "CHAVE DE ACESSO", KeyInGroups(n.key), kCenter, kRow, 8, true);
    s.Frame(x, top + 20, w, 13);
    // In contingency a second barcode with the contingency data takes the place of the
    // consultation text. Header makes the same test for the field below, so the two conditions
    // have to stay alike.
    if (!n.contingencyData.empty()) {
        Barcode(s, "dadosNFe" + tag, n.contingencyData, x + 2, top + 21.5, w - 4, 10);
        return;
    }
    s.PutLines(
        "Consulta de autenticidade no portal nacional da NF-e www.nfe.fazenda.gov.br/portal ou no "
        "site da Sefaz Autorizadora",
        x + 2, top + 22.5, w - 4, 7.5, false, kCenter, 3);
}

}  // namespace

// The receipt the recipient signs and returns. The left side is 8 + 8 high and the number box 16,
// so they end level. The cut line follows at 17.5, and the next block starts at 19.
double Stub(Sheet& s, const Note& n, double top) {
    constexpr double w = 160;
    s.Frame(0, top, w, 8);
    s.PutLines("RECEBEMOS DE " + n.issuer.name +
                   " OS PRODUTOS E/OU SERVIÇOS CONSTANTES DA NOTA FISCAL ELETRÔNICA INDICADA AO "
                   "LADO. EMISSÃO: " +
                   n.emission + "  VALOR TOTAL: R$ " + n.total +
                   "  DESTINATÁRIO: " + n.recipient.name,
               0.8, top + 0.8, w - 1.6, 5.5, false, Alignment::Left, 2);
    // These two fields get an empty value because they are filled in by hand on delivery.
    s.Field(0, top + 8, 40, "DATA DE RECEBIMENTO", "", Alignment::Left, 8);
    s.Field(40, top + 8, w - 40, "IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR", "", Alignment::Left, 8);
    s.Frame(w, top, kWidth - w, 16);
    s.Put("NF-e", w, top + 1.2, kWidth - w, 11, true, kCenter);
    s.Put("Nº " + n.number, w, top + 7, kWidth - w, 8, true, kCenter);
    s.Put("SÉRIE " + n.series, w, top + 11, kWidth - w, 8, true, kCenter);
    s.DashedLine(0, top + 17.5, kWidth);
    return top + 19;
}

// Returns top + 48: 33 for the boxes, two rows of 7 and a gap of 1.
double Header(Sheet& s, const Note& n, const std::string& logo, int sheet, int sheets, double top) {
    // The three boxes of the top take their height whatever they hold.
    if (!s.Measuring()) {
        Issuer(s, n, logo, sheet, top);
        DanfeBox(s, n, sheet, sheets, top);
        KeyBox(s, n, sheet, top);
    }
    // Starts below the boxes whether or not they were drawn, so a measuring run and a drawing run
    // return the same y.
    double y = top + 33;
    s.Field(0, y, 116, "NATUREZA DA OPERAÇÃO", n.operation);
    // Without contingency data the field shows the protocol, or says that the note has none.
    if (!n.contingencyData.empty())
        s.Field(116, y, kWidth - 116, "DADOS DA NF-e", KeyInGroups(n.contingencyData), kCenter,
                kRow, 8, true);
    else
        s.Field(116, y, kWidth - 116, "PROTOCOLO DE AUTORIZAÇÃO DE USO",
                n.protocol.empty() ? "NF-e sem protocolo de autorização" : n.protocol, kCenter,
                kRow, 8, true);
    y += kRow;
    s.Field(0, y, 66, "INSCRIÇÃO ESTADUAL", n.issuer.ie, kCenter);
    s.Field(66, y, 68, "INSCRIÇÃO ESTADUAL DO SUBST. TRIBUT.", n.issuerIeSt, kCenter);
    s.Field(134, y, kWidth - 134, "CNPJ", n.issuer.document, kCenter);
    return y + kRow + 1;
}

// Three rows whose widths each add up to 200. With 3 for the title and a gap of 1, the block takes
// 25.
double Recipient(Sheet& s, const Note& n, double top) {
    const Party& d = n.recipient;
    s.Title("DESTINATÁRIO / REMETENTE", top);
    double y = top + 3;
    s.Field(0, y, 116, "NOME / RAZÃO SOCIAL", d.name);
    s.Field(116, y, 44, "CNPJ / CPF", d.document, kCenter);
    s.Field(160, y, 40, "DATA DA EMISSÃO", n.emission, kCenter);
    y += kRow;
    s.Field(0, y, 92, "ENDEREÇO", d.street);
    s.Field(92, y, 46, "BAIRRO / DISTRITO", d.district);
    s.Field(138, y, 22, "CEP", d.cep, kCenter);
    s.Field(160, y, 40, "DATA DA SAÍDA/ENTRADA", n.exitDate, kCenter);
    y += kRow;
    s.Field(0, y, 70, "MUNICÍPIO", d.town);
    s.Field(70, y, 36, "FONE / FAX", d.phone, kCenter);
    s.Field(106, y, 10, "UF", d.uf, kCenter);
    s.Field(116, y, 44, "INSCRIÇÃO ESTADUAL", d.ie, kCenter);
    s.Field(160, y, 40, "HORA DA SAÍDA/ENTRADA", n.exitTime, kCenter);
    return y + kRow + 1;
}

double Invoice(Sheet& s, const Note& n, double top) {
    // A note with neither invoice nor instalments gets no title either, and the next block moves
    // up to the same top.
    if (!n.hasInvoice && n.instalments.empty())
        return top;
    s.Title("FATURA / DUPLICATA", top);
    double y = top + 3;
    if (n.hasInvoice) {
        s.Frame(0, y, kWidth, 4.5);
        s.Put("FATURA: " + n.invoiceNumber + "    VALOR ORIGINAL: R$ " + n.invoiceOriginal +
                  "    DESCONTO: R$ " + n.invoiceDiscount + "    VALOR LÍQUIDO: R$ " + n.invoiceNet,
              1, y + 0.9, kWidth - 2, 6.5);
        // The instalments start below the invoice line when there is one, else directly under the
        // title.
        y += 4.5;
    }
    constexpr int kPerRow = 6;
    constexpr double kCell = kWidth / kPerRow, kCellHeight = 8.5;
    // The instalments fill a grid of six columns row by row: index 7 lands in column 1 of row 1,
    // both counted from 0.
    for (std::size_t i = 0; i < n.instalments.size(); ++i) {
        const Instalment& d = n.instalments[i];
        const double x = kCell * static_cast<double>(i % kPerRow);
        const double cy = y + kCellHeight * static_cast<double>(i / kPerRow);
        s.Frame(x, cy, kCell, kCellHeight);
        s.Put("Nº " + d.number, x + 1, cy + 0.5, kCell - 2, 6, true);
        s.Put("VENC.: " + d.due, x + 1, cy + 3.1, kCell - 2, 6);
        s.Put("VALOR: R$ " + d.value, x + 1, cy + 5.7, kCell - 2, 6);
    }
    // Rounds up to whole rows: none gives 0, six give 1 and seven give 2. With an invoice line and
    // seven instalments the block is 3 + 4.5 + 17 + 1 = 25.5 high.
    const std::size_t rows = (n.instalments.size() + kPerRow - 1) / kPerRow;
    return y + kCellHeight * static_cast<double>(rows) + 1;
}

double Taxes(Sheet& s, const Note& n, double top) {
    s.Title("CÁLCULO DO IMPOSTO", top);
    constexpr double c = kWidth / 6;
    const double y = top + 3;
    // Captions and values are matched by index, so a change in one array needs the same change in
    // its partner. The value arrays hold pointers into the note, which outlives the call.
    const char* first[] = {"BASE DE CÁLCULO DO ICMS", "VALOR DO ICMS",
                           "BASE DE CÁLC. ICMS S.T.", "VALOR DO ICMS SUBST.",
                           "V. APROX. DOS TRIBUTOS",  "VALOR TOTAL DOS PRODUTOS"};
    const std::string* firstValues[] = {&n.icmsBase, &n.icms,        &n.icmsStBase,
                                        &n.icmsSt,   &n.approxTaxes, &n.products};
    const char* second[] = {"VALOR DO FRETE", "VALOR DO SEGURO",
                            "DESCONTO",       "OUTRAS DESPESAS ACESSÓRIAS",
                            "VALOR DO IPI",   "VALOR TOTAL DA NOTA"};
    const std::string* secondValues[] = {&n.freight,    &n.insurance, &n.discount,
                                         &n.otherCosts, &n.ipi,       &n.total};
    for (int i = 0; i < 6; ++i) {
        s.Field(c * i, y, c, first[i], *firstValues[i], kRight);
        // The last field of the second row is the note's total and is set in bold.
        s.Field(c * i, y + kRow, c, second[i], *secondValues[i], kRight, kRow, kValueSize, i == 5);
    }
    return y + 2 * kRow + 1;
}

// Three rows of 7 again, 25 in all with title and gap. Fields the carrier leaves empty are still
// framed, so the height does not depend on the data.
double Transport(Sheet& s, const Note& n, double top) {
    const Carrier& c = n.carrier;
    s.Title("TRANSPORTADOR / VOLUMES TRANSPORTADOS", top);
    double y = top + 3;
    s.Field(0, y, 60, "NOME / RAZÃO SOCIAL", c.name);
    s.Field(60, y, 42, "FRETE POR CONTA", c.freightMode);
    s.Field(102, y, 24, "CÓDIGO ANTT", c.antt, kCenter);
    s.Field(126, y, 22, "PLACA DO VEÍCULO", c.plate, kCenter);
    // This UF belongs to the vehicle's plate; the one in the next row is that of the carrier's
    // address.
    s.Field(148, y, 10, "UF", c.plateUf, kCenter);
    s.Field(158, y, 42, "CNPJ / CPF", c.document, kCenter);
    y += kRow;
    s.Field(0, y, 102, "ENDEREÇO", c.address);
    s.Field(102, y, 46, "MUNICÍPIO", c.town);
    s.Field(148, y, 10, "UF", c.uf, kCenter);
    s.Field(158, y, 42, "INSCRIÇÃO ESTADUAL", c.ie, kCenter);
    y += kRow;
    s.Field(0, y, 24, "QUANTIDADE", c.quantity, kRight);
    s.Field(24, y, 36, "ESPÉCIE", c.species);
    s.Field(60, y, 42, "MARCA", c.marks);
    s.Field(102, y, 24, "NUMERAÇÃO", c.numbering);
    s.Field(126, y, 32, "PESO BRUTO", c.grossWeight, kRight);
    s.Field(158, y, 42, "PESO LÍQUIDO", c.netWeight, kRight);
    return y + kRow + 1;
}

// Unlike Invoice, this block has no test for missing data: it is drawn whenever called and takes
// 11, so leaving it out is up to the caller.
double Issqn(Sheet& s, const Note& n, double top) {
    s.Title("CÁLCULO DO ISSQN", top);
    constexpr double c = kWidth / 4;
    const double y = top + 3;
    s.Field(0, y, c, "INSCRIÇÃO MUNICIPAL", n.issuerIm, kCenter);
    s.Field(c, y, c, "VALOR TOTAL DOS SERVIÇOS", n.services, kRight);
    s.Field(2 * c, y, c, "BASE DE CÁLCULO DO ISSQN", n.issqnBase, kRight);
    s.Field(3 * c, y, c, "VALOR DO ISSQN", n.issqn, kRight);
    return y + kRow + 1;
}

// The caller gives the height, so this block returns no y. It does not compare the lines with that
// height: they must already be broken to kInfoWidth and be few enough to fit.
void Additional(Sheet& s, const std::vector<std::string>& lines, double top, double height) {
    s.Title("DADOS ADICIONAIS", top);
    const double y = top + 3;
    // The extra 1.4 is the margin of 0.7 on both sides of the text.
    constexpr double w = kInfoWidth + 1.4;
    s.Frame(0, y, w, height);
    s.Put("INFORMAÇÕES COMPLEMENTARES", 0.7, y + 0.3, w - 1.4, kCaptionSize);
    // The first line starts 2.6 below the frame's top, clear of the caption.
    double at = y + 2.6;
    for (const std::string& line : lines) {
        s.Put(line, 0.7, at, kInfoWidth, 6);
        // The step uses the same size and weight as the text above; changing one without the other
        // would make the lines overlap or drift apart.
        at += s.Fit().LineHeight(6, false);
    }
    // The rest of the width stays blank under its caption, for the tax authority's use.
    s.Frame(w, y, kWidth - w, height);
    s.Put("RESERVADO AO FISCO", w + 0.7, y + 0.3, kWidth - w - 1.4, kCaptionSize);
}

}  // namespace velta::fiscalkit::danfe

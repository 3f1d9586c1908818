/*
 * Reads the XML of an NF-e and its protocol into a Note whose values are mostly texts ready to
 * print. ReadNote walks the groups of the note and hands parties, carrier and items to their own
 * readers, which pass raw values through the DanfeFormat functions. Raw XML values are used again
 * where arithmetic or the contingency digits need them, since the formatted ones carry separators.
 * The tree is only read, and the Note holds its own strings.
 */
#include "platform/fiscalkit/DanfeNote.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string_view>

#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/DanfeFormat.h"
#include "platform/fiscalkit/PrintedForm.h"
#include "platform/fiscalkit/XmlText.h"

namespace velta::fiscalkit::danfe {

namespace {

using form::Child;

// The type is tested first so that text and comment nodes between the elements never match.
bool Is(xmlNode* node, std::string_view name) {
    return node->type == XML_ELEMENT_NODE &&
           std::string_view(reinterpret_cast<const char*>(node->name)) == name;
}

// The child elements of that name, in their order.
std::vector<xmlNode*> Children(xmlNode* parent, std::string_view name) {
    // Direct children only, unlike a search through the tree; a null parent gives an empty list.
    std::vector<xmlNode*> out;
    for (xmlNode* n = parent ? parent->children : nullptr; n; n = n->next)
        if (Is(n, name))
            out.push_back(n);
    return out;
}

// For groups whose single child has a name that varies, such as the ICMS group of an item. Null
// when there is no element.
xmlNode* FirstElement(xmlNode* parent) {
    for (xmlNode* n = parent ? parent->children : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE)
            return n;
    return nullptr;
}

std::string Document(xmlNode* party) {
    // CNPJ is tried before CPF, and the first one filled is printed with its mask; a foreign
    // identification is returned unmasked.
    for (const char* tag : {"CNPJ", "CPF"}) {
        const std::string d = Child(party, tag);
        if (!d.empty())
            return CnpjCpf(d);
    }
    return Child(party, "idEstrangeiro");
}

std::string Joined(std::initializer_list<std::string> parts, const char* between) {
    std::string out;
    for (const std::string& p : parts) {
        // Empty parts are skipped before the separator is added, so a street without a number
        // gives "Rua A, Sala 2" and not two commas in a row.
        if (p.empty())
            continue;
        if (!out.empty())
            out += between;
        out += p;
    }
    return out;
}

Party ReadParty(xmlNode* party, const char* address) {
    Party p;
    // A note without this party gets a Party with its fields as constructed.
    if (!party)
        return p;
    xmlNode* ender = FindElement(party, address);
    p.name = Child(party, "xNome");
    p.document = Document(party);
    p.ie = Child(party, "IE");
    p.street = Joined({Child(ender, "xLgr"), Child(ender, "nro"), Child(ender, "xCpl")}, ", ");
    p.district = Child(ender, "xBairro");
    p.cep = Cep(Child(ender, "CEP"));
    p.town = Child(ender, "xMun");
    p.uf = Child(ender, "UF");
    p.phone = Phone(Child(ender, "fone"));
    return p;
}

double Number(const std::string& text) {
    return text.empty() ? 0 : std::strtod(text.c_str(), nullptr);
}

std::string Fixed(double value, int places) {
    // Writes the sum with a plain decimal point, the form that Decimal accepts.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", places, value);
    return buffer;
}

// One value for all the volumes: the sum of a number, the different texts
// joined.
std::string SumOf(const std::vector<xmlNode*>& vols, const char* tag, int places) {
    // A single volume keeps its text and is rounded by Decimal on the digits, without passing
    // through a double.
    if (vols.size() == 1)
        return Decimal(Child(vols.front(), tag), places);
    double sum = 0;
    bool any = false;
    for (xmlNode* v : vols) {
        const std::string t = Child(v, tag);
        // Tells volumes that give no value, which print nothing, from a sum of zero, which prints
        // as a number. Weights "10.500" and "2.250" add up to "12,750".
        any = any || !t.empty();
        sum += Number(t);
    }
    return any ? Decimal(Fixed(sum, places), places) : std::string();
}

std::string TextsOf(const std::vector<xmlNode*>& vols, const char* tag) {
    std::string out;
    std::set<std::string> seen;
    for (xmlNode* v : vols) {
        const std::string t = Child(v, tag);
        // The set drops repeats while the output keeps the order of first appearance: CAIXA,
        // PALLET, CAIXA prints as "CAIXA, PALLET".
        if (t.empty() || !seen.insert(t).second)
            continue;
        out += (out.empty() ? "" : ", ") + t;
    }
    return out;
}

Carrier ReadCarrier(xmlNode* transp) {
    Carrier c;
    if (!transp)
        return c;
    c.freightMode = FreightMode(Child(transp, "modFrete"));
    if (xmlNode* t = FindElement(transp, "transporta")) {
        c.name = Child(t, "xNome");
        c.document = Document(t);
        c.ie = Child(t, "IE");
        c.address = Child(t, "xEnder");
        c.town = Child(t, "xMun");
        c.uf = Child(t, "UF");
    }
    if (xmlNode* v = FindElement(transp, "veicTransp")) {
        c.plate = Child(v, "placa");
        c.plateUf = Child(v, "UF");
        c.antt = Child(v, "RNTC");
    }
    // A note may have several volume groups but the sheet has one row for them, so numbers are
    // added and texts joined.
    const std::vector<xmlNode*> vols = Children(transp, "vol");
    c.quantity = SumOf(vols, "qVol", 0);
    c.species = TextsOf(vols, "esp");
    c.marks = TextsOf(vols, "marca");
    c.numbering = TextsOf(vols, "nVol");
    c.grossWeight = SumOf(vols, "pesoB", 3);
    c.netWeight = SumOf(vols, "pesoL", 3);
    return c;
}

Item ReadItem(xmlNode* det) {
    Item it;
    xmlNode* prod = FindElement(det, "prod");
    it.code = Child(prod, "cProd");
    it.description = Child(prod, "xProd");
    const std::string more = Child(det, "infAdProd");
    // The item's additional information starts on a line of its own; TextFit::Lines keeps this
    // break when it wraps the text.
    if (!more.empty())
        it.description += "\n" + more;
    it.ncm = Child(prod, "NCM");
    it.cfop = Child(prod, "CFOP");
    it.unit = Child(prod, "uCom");
    it.quantity = Quantity(Child(prod, "qCom"));
    it.unitValue = Amount(Child(prod, "vUnCom"));
    it.total = Amount(Child(prod, "vProd"));
    xmlNode* icms = FirstElement(FindElement(det, "ICMS"));
    if (icms) {
        const std::string cst = Child(icms, "CST");
        // The origin digit comes before the tax code, with CSOSN used where the group has no CST:
        // origin 0 gives "000" with CST 00 and "0101" with CSOSN 101.
        it.cst = Child(icms, "orig") + (cst.empty() ? Child(icms, "CSOSN") : cst);
    }
    it.icmsBase = Amount(Child(icms, "vBC"));
    it.icms = Amount(Child(icms, "vICMS"));
    it.icmsRate = Amount(Child(icms, "pICMS"));
    xmlNode* ipi = FindElement(FindElement(det, "IPI"), "IPITrib");
    it.ipi = Amount(Child(ipi, "vIPI"));
    it.ipiRate = Amount(Child(ipi, "pIPI"));
    return it;
}

std::string Cents(const std::string& vNF) {
    const std::size_t dot = vNF.find('.');
    std::string whole = vNF.substr(0, dot);
    std::string fraction = dot == std::string::npos ? "" : vNF.substr(dot + 1);
    // Pads or cuts to exactly two decimals without rounding. "1234.5" becomes "123450" and is
    // filled with zeros on the left to 14 digits; an empty value gives 14 zeros.
    fraction.resize(2, '0');
    std::string digits = whole + fraction;
    return digits.size() >= 14 ? digits : std::string(14 - digits.size(), '0') + digits;
}

}  // namespace

std::string ContingencyData(const std::string& cUF, const std::string& tpEmis,
                            const std::string& document, const std::string& vNF, bool ownIcms,
                            bool stIcms, const std::string& dhEmi) {
    // The order and width of the parts are fixed, as the check digit is computed over them all.
    // With a two-digit cUF and a one-digit tpEmis they make 35 digits, and the check digit is the
    // 36th.
    std::string digits = cUF + tpEmis;
    // An 11-digit CPF gets three zeros in front. The size test keeps the unsigned subtraction from
    // wrapping on longer texts.
    digits += std::string(document.size() < 14 ? 14 - document.size() : 0, '0') + document;
    digits += Cents(vNF);
    digits += ownIcms ? '1' : '2';
    digits += stIcms ? '1' : '2';
    // The day of the month, from a date with or without a time: "2017-07-12T09:45:50-03:00" gives
    // "12".
    digits += dhEmi.size() >= 10 ? dhEmi.substr(8, 2) : "00";
    return digits + AccessKeyDigit(digits);
}

Note ReadNote(xmlNode* inf, xmlNode* prot) {
    Note n;
    const std::string id = form::Attr(inf, "Id");
    // The Id attribute is the access key behind the prefix "NFe", so the first three characters
    // are dropped.
    n.key = id.size() > 3 ? id.substr(3) : id;
    xmlNode* ide = FindElement(inf, "ide");
    n.number = NoteNumber(Child(ide, "nNF"));
    n.series = Series(Child(ide, "serie"));
    n.entryExit = Child(ide, "tpNF");
    n.operation = Child(ide, "natOp");
    std::string dhEmi = Child(ide, "dhEmi");
    // The emission may be given as a plain date instead. The fallback goes into dhEmi itself
    // because the contingency data below also takes its day from it.
    if (dhEmi.empty())
        dhEmi = Child(ide, "dEmi");
    n.emission = DateOf(dhEmi);
    const std::string dhSaiEnt = Child(ide, "dhSaiEnt");
    // Date and time come from the same source: either both from dhSaiEnt, or from the separate
    // dSaiEnt and hSaiEnt.
    n.exitDate = dhSaiEnt.empty() ? DateOf(Child(ide, "dSaiEnt")) : DateOf(dhSaiEnt);
    n.exitTime = dhSaiEnt.empty() ? Child(ide, "hSaiEnt") : TimeOf(dhSaiEnt);
    n.tpAmb = Child(ide, "tpAmb");
    n.tpEmis = Child(ide, "tpEmis");
    const std::string dhCont = Child(ide, "dhCont");
    // Without this test the joined text would hold a lone space for a note not issued in
    // contingency.
    if (!dhCont.empty())
        n.contingencyEntry =
            Joined({DateOf(dhCont) + " " + TimeOf(dhCont), Child(ide, "xJust")}, " - ");
    // A note without a protocol, or with one that has no number, leaves the protocol text as
    // constructed.
    const std::string nProt = prot ? Child(prot, "nProt") : "";
    if (!nProt.empty()) {
        const std::string dh = Child(prot, "dhRecbto");
        n.protocol = nProt + " - " + DateOf(dh) + " " + TimeOf(dh);
    }

    xmlNode* emit = FindElement(inf, "emit");
    n.issuer = ReadParty(emit, "enderEmit");
    n.issuerIeSt = Child(emit, "IEST");
    n.issuerIm = Child(emit, "IM");
    n.issuerCrt = Child(emit, "CRT");
    n.recipient = ReadParty(FindElement(inf, "dest"), "enderDest");

    if (xmlNode* cobr = FindElement(inf, "cobr")) {
        if (xmlNode* fat = FindElement(cobr, "fat")) {
            n.hasInvoice = true;
            n.invoiceNumber = Child(fat, "nFat");
            n.invoiceOriginal = Amount(Child(fat, "vOrig"));
            n.invoiceDiscount = Amount(Child(fat, "vDesc"));
            n.invoiceNet = Amount(Child(fat, "vLiq"));
        }
        // Instalments are read even when the group has no invoice element, in which case
        // hasInvoice is not set here.
        for (xmlNode* dup : Children(cobr, "dup"))
            n.instalments.push_back(
                {Child(dup, "nDup"), DateOf(Child(dup, "dVenc")), Amount(Child(dup, "vDup"))});
    }

    xmlNode* tot = FindElement(FindElement(inf, "total"), "ICMSTot");
    n.icmsBase = Amount(Child(tot, "vBC"));
    n.icms = Amount(Child(tot, "vICMS"));
    n.icmsStBase = Amount(Child(tot, "vBCST"));
    n.icmsSt = Amount(Child(tot, "vST"));
    n.approxTaxes = Amount(Child(tot, "vTotTrib"));
    n.products = Amount(Child(tot, "vProd"));
    n.freight = Amount(Child(tot, "vFrete"));
    n.insurance = Amount(Child(tot, "vSeg"));
    n.discount = Amount(Child(tot, "vDesc"));
    n.otherCosts = Amount(Child(tot, "vOutro"));
    n.ipi = Amount(Child(tot, "vIPI"));
    n.total = Amount(Child(tot, "vNF"));
    // Just these two emission types get the second set of digits. It takes the issuer's document
    // and the total straight from the XML, because the formatted fields contain dots, commas and
    // slashes.
    if (n.tpEmis == "2" || n.tpEmis == "5") {
        std::string doc = Child(emit, "CNPJ");
        if (doc.empty())
            doc = Child(emit, "CPF");
        n.contingencyData =
            ContingencyData(Child(ide, "cUF"), n.tpEmis, doc, Child(tot, "vNF"),
                            Number(Child(tot, "vICMS")) > 0, Number(Child(tot, "vST")) > 0, dhEmi);
    }

    n.carrier = ReadCarrier(FindElement(inf, "transp"));
    for (xmlNode* det : Children(inf, "det"))
        n.items.push_back(ReadItem(det));

    // The flag is set by the presence of the group, not by its amounts, so a group of zeros still
    // counts as an ISSQN total.
    if (xmlNode* iss = FindElement(FindElement(inf, "total"), "ISSQNtot")) {
        n.hasIssqn = true;
        n.services = Amount(Child(iss, "vServ"));
        n.issqnBase = Amount(Child(iss, "vBC"));
        n.issqn = Amount(Child(iss, "vISS"));
    }
    n.fiscoInfo = Child(inf, "infAdic/infAdFisco");
    n.complementaryInfo = Child(inf, "infAdic/infCpl");
    return n;
}

}  // namespace velta::fiscalkit::danfe

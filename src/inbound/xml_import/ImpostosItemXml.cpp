// The document readers of the import's tax texts.

#include "inbound/xml_import/ImpostosItemXml.h"

#include "inbound/xml_import/LeitorXml.h"

namespace velta::inbound {

namespace {

// Which ICMS texts a group of the NF-e fills.
enum Preenche : unsigned {
    // Bits that combine in the table below: ICMS70 carries 1 + 2 + 4 = 7, so its own tax, its ST
    // and its base reduction are all read.
    kProprio = 1,    // pICMS, vBC, vICMS
    kST = 2,         // pICMSST, vBCST, pRedBCST, vICMSST
    kReducao = 4,    // pRedBC
    kDesonerado = 8  // vICMSDeson as the value
};

struct GrupoIcms {
    const char* nome;
    unsigned preenche;
};

// Adding a normal-regime group takes only a row here. A row with 0 still matters: ICMS60 yields
// its situation code and ends the search.
const GrupoIcms kGruposNormais[] = {
    {"ICMS00", kProprio},
    {"ICMS10", kProprio | kST},
    {"ICMS20", kProprio | kReducao},
    {"ICMS30", kST},
    {"ICMS40", kDesonerado},
    {"ICMS51", kProprio},
    {"ICMS60", 0},
    {"ICMS70", kProprio | kST | kReducao},
    {"ICMS90", kProprio | kST},
};

}  // namespace

// Tries the normal-regime groups, then the simplified ones, and stops at the first with a filled
// code. Every ICMS text is emptied first, so a structure reused from line to line keeps nothing of
// the previous item that the new group does not fill.
void LeIcmsNFe(const TNoXml& icms, TImpostosLinha& t) {
    t.CstICMS.clear();
    t.AliquotaICMS.clear();
    t.AliquotaICMSReducao.clear();
    t.BaseICMS.clear();
    t.ValorICMS.clear();
    t.AliquotaICMSST.clear();
    t.AliquotaICMSReducaoST.clear();
    t.BaseICMSST.clear();
    t.ValorICMSST.clear();
    for (const GrupoIcms& g : kGruposNormais) {
        const TNoXml n = icms.No(g.nome);
        // A missing group reads as empty text, so this one test covers both an absent group and
        // one without a code.
        if (n.Texto("CST").empty())
            continue;
        // The origin digit goes in front: orig "0" with CST "20" gives "020".
        t.CstICMS = n.Texto("orig") + n.Texto("CST");
        if (g.preenche & kProprio) {
            t.AliquotaICMS = n.Texto("pICMS");
            t.BaseICMS = n.Texto("vBC");
            t.ValorICMS = n.Texto("vICMS");
        }
        if (g.preenche & kST) {
            t.AliquotaICMSST = n.Texto("pICMSST");
            t.BaseICMSST = n.Texto("vBCST");
            t.AliquotaICMSReducaoST = n.Texto("pRedBCST");
            t.ValorICMSST = n.Texto("vICMSST");
        }
        if (g.preenche & kReducao)
            t.AliquotaICMSReducao = n.Texto("pRedBC");
        // The relieved amount takes the place of the tax value. No row combines this bit with
        // kProprio, which writes the same field.
        if (g.preenche & kDesonerado)
            t.ValorICMS = n.Texto("vICMSDeson");
        return;
    }
    // These two groups give the simplified regime's credit, whose rate and value go into the
    // ordinary ICMS fields. The base stays empty.
    for (const char* nome : {"ICMSSN101", "ICMSSN201"}) {
        const TNoXml n = icms.No(nome);
        if (n.Texto("CSOSN").empty())
            continue;
        t.CstICMS = n.Texto("CSOSN");
        t.AliquotaICMS = n.Texto("pCredSN");
        t.ValorICMS = n.Texto("vCredICMSSN");
        return;
    }
    // Here the code alone is taken, and all the amounts stay empty.
    for (const char* nome : {"ICMSSN102", "ICMSSN202"}) {
        const TNoXml n = icms.No(nome);
        if (n.Texto("CSOSN").empty())
            continue;
        t.CstICMS = n.Texto("CSOSN");
        return;
    }
    if (const TNoXml n = icms.No("ICMSSN500"); !n.Texto("CSOSN").empty()) {
        t.CstICMS = n.Texto("CSOSN");
        t.BaseICMS = n.Texto("vBCSTRet");
        t.BaseICMSST = n.Texto("vICMSSTRet");
        return;
    }
    // The last candidate needs no test: when the group is missing, each read answers empty, so an
    // item with no known ICMS group ends with every ICMS text empty.
    const TNoXml n = icms.No("ICMSSN900");
    t.CstICMS = n.Texto("CSOSN");
    t.AliquotaICMS = n.Texto("pICMS");
    t.AliquotaICMSST = n.Texto("pICMSST");
    t.BaseICMS = n.Texto("vBC");
    t.BaseICMSST = n.Texto("vBCST");
    t.ValorICMS = n.Texto("vICMS");
    t.ValorICMSST = n.Texto("vICMSST");
    t.AliquotaICMSReducaoST = n.Texto("pRedBCST");
}

// Works as the NF-e reader does, with the first filled CST deciding, but the code is stored
// without an origin digit in front. ICMS45 and ICMS60 match neither branch below and leave only
// their code.
void LeIcmsCTe(const TNoXml& icms, TImpostosLinha& t) {
    t.CstICMS.clear();
    t.AliquotaICMS.clear();
    t.BaseICMS.clear();
    t.ValorICMS.clear();
    t.AliquotaICMSST.clear();
    t.BaseICMSST.clear();
    t.ValorICMSST.clear();
    for (const char* nome : {"ICMS00", "ICMS20", "ICMS45", "ICMS60", "ICMS90"}) {
        const TNoXml n = icms.No(nome);
        if (n.Texto("CST").empty())
            continue;
        const std::string g = nome;
        t.CstICMS = n.Texto("CST");
        if (g == "ICMS00" || g == "ICMS20") {
            t.AliquotaICMS = n.Texto("pICMS");
            t.BaseICMS = n.Texto("vBC");
            t.ValorICMS = n.Texto("vICMS");
        } else if (g == "ICMS90") {
            t.AliquotaICMS = n.Texto("pICMS");
            t.AliquotaICMSST = n.Texto("pRedBC");
            t.BaseICMS = n.Texto("vBC");
            t.BaseICMSST = n.Texto("vBC");
            t.ValorICMS = n.Texto("vICMS");
            t.ValorICMSST = n.Texto("vCred");
        }
        return;
    }
}

void LeIpi(const TNoXml& ipi, TImpostosLinha& t) {
    t.CstIPI.clear();
    t.AliquotaIPI.clear();
    t.BaseIPI.clear();
    t.ValorIPI.clear();
    // An IPINT code settles the matter and leaves rate, base and value empty. IPITrib is looked at
    // only without it, and with neither filled all four texts stay empty.
    if (const std::string cst = ipi.Texto("IPINT/CST"); !cst.empty()) {
        t.CstIPI = cst;
    } else if (const TNoXml trib = ipi.No("IPITrib"); !trib.Texto("CST").empty()) {
        t.CstIPI = trib.Texto("CST");
        t.AliquotaIPI = trib.Texto("pIPI");
        t.BaseIPI = trib.Texto("vBC");
        t.ValorIPI = trib.Texto("vIPI");
    }
}

namespace {

// The PIS and COFINS groups read alike: Aliq and Outr with rate, base and
// value, NT with the code alone, Qtde with the code and the value.
void LeContribuicao(const TNoXml& grupo, const std::string& sigla, std::string& cst,
                    std::string& aliquota, std::string& base, std::string& valor) {
    // The parameters refer to the caller's own fields, so emptying them here resets the line even
    // when no group is found.
    cst.clear();
    aliquota.clear();
    base.clear();
    valor.clear();
    for (const char* tipo : {"Aliq", "NT", "Outr", "Qtde"}) {
        // Element names are built from the tax's short name: "PIS" with "Aliq" reads the group
        // PISAliq, and below it pPIS and vPIS. The short name must therefore be spelled exactly as
        // in the document.
        const TNoXml n = grupo.No(sigla + tipo);
        if (n.Texto("CST").empty())
            continue;
        const std::string t = tipo;
        cst = n.Texto("CST");
        if (t == "Aliq" || t == "Outr") {
            aliquota = n.Texto("p" + sigla);
            base = n.Texto("vBC");
            valor = n.Texto("v" + sigla);
        } else if (t == "Qtde") {
            valor = n.Texto("v" + sigla);
        }
        // The first group with a code wins, so later ones are not read.
        return;
    }
}

}  // namespace

void LeCofins(const TNoXml& cofins, TImpostosLinha& t) {
    // The arguments after the short name are all strings, so the compiler would not notice a swap:
    // the order is code, rate, base, value.
    LeContribuicao(cofins, "COFINS", t.CstCOFINS, t.AliquotaCOFINS, t.BaseCOFINS, t.ValorCOFINS);
}

void LePis(const TNoXml& pis, TImpostosLinha& t) {
    LeContribuicao(pis, "PIS", t.CstPIS, t.AliquotaPIS, t.BasePIS, t.ValorPIS);
}

}  // namespace velta::inbound

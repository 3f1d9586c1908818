#include "peers/sefaz/TotaisNFe.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/fiscalkit/XmlText.h"

namespace velta::peers {

namespace {

using fiscalkit::ElementText;
using fiscalkit::FindElement;

// A decimal of the schema (at most two places in the totals and the item
// values summed here) as a whole number of cents; "" is 0.
std::int64_t Centavos(const std::string& texto) {
    std::int64_t inteiro = 0;
    std::int64_t fracao = 0;
    int casas = 0;
    bool depoisDoPonto = false;
    for (char c : texto) {
        if (c == '.') {
            depoisDoPonto = true;
        } else if (c >= '0' && c <= '9') {
            if (!depoisDoPonto) {
                inteiro = inteiro * 10 + (c - '0');
            } else if (casas < 2) {
                fracao = fracao * 10 + (c - '0');
                ++casas;
            }
        }
    }
    for (; casas < 2; ++casas)
        fracao *= 10;
    const std::int64_t valor = inteiro * 100 + fracao;
    return !texto.empty() && texto.front() == '-' ? -valor : valor;
}

// The direct child element of that name, or null.
xmlNode* Filho(xmlNode* pai, std::string_view nome) {
    if (pai == nullptr)
        return nullptr;
    for (xmlNode* n = pai->children; n != nullptr; n = n->next)
        if (n->type == XML_ELEMENT_NODE && nome == reinterpret_cast<const char*>(n->name))
            return n;
    return nullptr;
}

// The first element child (the ICMS group under "ICMS": ICMS00, ICMS10, …).
xmlNode* PrimeiroFilho(xmlNode* pai) {
    if (pai == nullptr)
        return nullptr;
    for (xmlNode* n = pai->children; n != nullptr; n = n->next)
        if (n->type == XML_ELEMENT_NODE)
            return n;
    return nullptr;
}

std::int64_t Valor(xmlNode* pai, std::string_view nome) {
    xmlNode* n = Filho(pai, nome);
    if (n == nullptr)
        return 0;
    xmlChar* texto = xmlNodeGetContent(n);
    const std::int64_t v = Centavos(texto ? reinterpret_cast<const char*>(texto) : "");
    xmlFree(texto);
    return v;
}

// The item sums, in the fields of the ICMSTot group.
struct Somas {
    std::int64_t vBC = 0, vICMS = 0, vICMSDeson = 0, vBCST = 0, vST = 0, vFCPST = 0, vProd = 0,
                 vFrete = 0, vSeg = 0, vDesc = 0, vII = 0, vIPI = 0, vIPIDevol = 0, vOutro = 0;
};

Somas SomaItens(xmlNode* infNFe) {
    Somas s;
    for (xmlNode* det = infNFe->children; det != nullptr; det = det->next) {
        if (det->type != XML_ELEMENT_NODE ||
            std::strcmp(reinterpret_cast<const char*>(det->name), "det") != 0)
            continue;
        xmlNode* prod = Filho(det, "prod");
        if (ElementText(prod, "indTot") != "0")
            s.vProd += Valor(prod, "vProd");
        s.vFrete += Valor(prod, "vFrete");
        s.vSeg += Valor(prod, "vSeg");
        s.vDesc += Valor(prod, "vDesc");
        s.vOutro += Valor(prod, "vOutro");
        xmlNode* imposto = Filho(det, "imposto");
        xmlNode* icms = PrimeiroFilho(Filho(imposto, "ICMS"));
        s.vBC += Valor(icms, "vBC");
        s.vICMS += Valor(icms, "vICMS");
        s.vICMSDeson += Valor(icms, "vICMSDeson");
        s.vBCST += Valor(icms, "vBCST");
        s.vST += Valor(icms, "vICMSST");
        s.vFCPST += Valor(icms, "vFCPST");
        s.vIPI += Valor(Filho(Filho(imposto, "IPI"), "IPITrib"), "vIPI");
        s.vII += Valor(Filho(imposto, "II"), "vII");
        s.vIPIDevol += Valor(Filho(Filho(det, "impostoDevol"), "IPI"), "vIPIDevol");
    }
    return s;
}

}  // namespace

std::optional<RecusaTotais> RecusaTotaisNFe(xmlNode* infNFe) {
    xmlNode* total = Filho(Filho(infNFe, "total"), "ICMSTot");
    if (infNFe == nullptr || total == nullptr)
        return std::nullopt;
    const Somas s = SomaItens(infNFe);
    struct Regra {
        const char* campo;
        std::int64_t soma;
        const char* cStat;
        const char* xMotivo;
    };
    const Regra regras[] = {
        {"vBC", s.vBC, "531", "Rejeicao: Total da BC ICMS difere do somatorio dos itens"},
        {"vICMS", s.vICMS, "532", "Rejeicao: Total do ICMS difere do somatorio dos itens"},
        {"vBCST", s.vBCST, "533", "Rejeicao: Total da BC ICMS-ST difere do somatorio dos itens"},
        {"vST", s.vST, "534", "Rejeicao: Total do ICMS-ST difere do somatorio dos itens"},
        {"vFrete", s.vFrete, "535", "Rejeicao: Total do Frete difere do somatorio dos itens"},
        {"vSeg", s.vSeg, "536", "Rejeicao: Total do Seguro difere do somatorio dos itens"},
        {"vDesc", s.vDesc, "537", "Rejeicao: Total do Desconto difere do somatorio dos itens"},
        {"vIPI", s.vIPI, "538", "Rejeicao: Total do IPI difere do somatorio dos itens"},
        {"vProd", s.vProd, "564",
         "Rejeicao: Total do Produto / Servico difere do somatorio dos itens"},
    };
    auto texto = [](std::int64_t centavos) {
        const std::int64_t a = centavos < 0 ? -centavos : centavos;
        std::string c = std::to_string(a % 100);
        return (centavos < 0 ? "-" : "") + std::to_string(a / 100) + "." +
               (c.size() < 2 ? "0" + c : c);
    };
    for (const Regra& r : regras) {
        const std::int64_t informado = Valor(total, r.campo);
        if (informado != r.soma)
            return RecusaTotais{r.cStat, std::string(r.xMotivo) + " (" + r.campo +
                                             " informado: " + texto(informado) + ", " + r.campo +
                                             " calculado: " + texto(r.soma) + ")"};
    }
    // The note's total: products less discount, plus ST, freight, insurance,
    // other expenses, import tax and IPI; the relieved ICMS may or may not be
    // taken off.
    const std::int64_t semDesoneracao =
        Valor(total, "vProd") - Valor(total, "vDesc") + Valor(total, "vST") +
        Valor(total, "vFCPST") + Valor(total, "vFrete") + Valor(total, "vSeg") +
        Valor(total, "vOutro") + Valor(total, "vII") + Valor(total, "vIPI") +
        Valor(total, "vIPIDevol") + Valor(Filho(Filho(infNFe, "total"), "ISSQNtot"), "vServ");
    const std::int64_t vNF = Valor(total, "vNF");
    if (vNF != semDesoneracao && vNF != semDesoneracao - Valor(total, "vICMSDeson"))
        return RecusaTotais{"610",
                            "Rejeicao: Total da NF difere do somatorio dos Valores compoe o valor "
                            "Total da NF. (vNF informado: " +
                                texto(vNF) + ", vNF calculado: " + texto(semDesoneracao) + ")"};
    return std::nullopt;
}

}  // namespace velta::peers

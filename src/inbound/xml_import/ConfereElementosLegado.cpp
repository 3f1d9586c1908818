// The legacy import's check of the elements it reads.

#include "inbound/xml_import/ConfereElementosLegado.h"

#include <libxml/tree.h>

#include <string>
#include <string_view>

#include "framework/global/CheckDigits.h"
#include "inbound/xml_import/LeitorXml.h"
#include "platform/rtl/Exceptions.h"

namespace velta::inbound {

namespace {

// Carries the document's name into each message. Recusa throws and never returns, so the checks
// below go on without an else after calling it.
struct Conferencia {
    const char* documento;  // "NF-e"
    [[noreturn]] void Recusa(const std::string& motivo) const {
        throw rtl::Exception("XML do " + std::string(documento) + " recusado: " + motivo);
    }
};

// Accepts an optional minus, at least one digit and, after a point, at least one more digit.
// "-12.50" and "7" pass; "", ".5", "12.", "+1" and "1,5" do not.
bool Decimal(std::string_view t) {
    std::size_t i = 0;
    if (i < t.size() && t[i] == '-')
        ++i;
    const std::size_t inicio = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9')
        ++i;
    if (i == inicio)
        return false;
    if (i == t.size())
        return true;
    if (t[i] != '.')
        return false;
    const std::size_t fracao = ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9')
        ++i;
    return i == t.size() && i > fracao;
}

// Judges the first ten characters only, so "2012-02-29T08:00:00" passes on its date part. The
// length test comes first because the fixed positions are read right after it.
bool Data(std::string_view t) {
    if (t.size() < 10 || t[4] != '-' || t[7] != '-')
        return false;
    // With these eight positions known to be digits, the std::stoi calls below cannot throw.
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (t[i] < '0' || t[i] > '9')
            return false;
    const int ano = std::stoi(std::string(t.substr(0, 4)));
    const int mes = std::stoi(std::string(t.substr(5, 2)));
    const int dia = std::stoi(std::string(t.substr(8, 2)));
    // February is given 29 days here; the leap-year test below then takes the 29th away from
    // common years. 2000-02-29 passes, 2100-02-29 does not.
    static const int dias[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mes < 1 || mes > 12 || dia < 1 || dia > dias[mes - 1])
        return false;
    const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
    return !(mes == 2 && dia == 29 && !bissexto);
}

// An element that is there but has no text is refused like a missing one. The content itself is
// not judged.
void Presente(const Conferencia& c, const TNoXml& no, std::string_view caminho) {
    if (no.Texto(caminho).empty())
        c.Recusa("falta o elemento " + std::string(caminho) + ".");
}

// An element that may be missing; when present, a number.
void Numero(const Conferencia& c, const TNoXml& no, std::string_view caminho,
            bool obrigatorio = false) {
    const std::string t = no.Texto(caminho);
    if (t.empty()) {
        if (obrigatorio)
            c.Recusa("falta o elemento " + std::string(caminho) + ".");
        return;
    }
    if (!Decimal(t))
        c.Recusa("o valor \"" + t + "\" de " + std::string(caminho) + " não é um número.");
}

// An empty or missing date passes: only a date that was given can be invalid.
void DataElemento(const Conferencia& c, const TNoXml& no, std::string_view caminho) {
    const std::string t = no.Texto(caminho);
    if (!t.empty() && !Data(t))
        c.Recusa("a data \"" + t + "\" de " + std::string(caminho) + " é inválida.");
}

// Every amount, rate or quantity below a tax group: the elements whose
// names begin with "v", "p" or "q" (vBC, pICMS, qBCProd, ...).
void NumerosDoGrupo(const Conferencia& c, const TNoXml& grupo, const std::string& caminho) {
    xmlNode* n = grupo.Handle();
    // A null node means there is no group to check, so callers can pass an optional group without
    // testing for it.
    if (n == nullptr)
        return;
    for (xmlNode* f = n->children; f != nullptr; f = f->next) {
        if (f->type != XML_ELEMENT_NODE)
            continue;
        const std::string nome = reinterpret_cast<const char*>(f->name);
        const TNoXml filho(f);
        // A leaf is an element without child elements; its text nodes do not count. Anything else
        // is a subgroup and is walked recursively, with its name added to the path that the
        // message shows.
        bool folha = true;
        for (xmlNode* g = f->children; g != nullptr; g = g->next)
            if (g->type == XML_ELEMENT_NODE)
                folha = false;
        if (!folha) {
            NumerosDoGrupo(c, filho, caminho + "/" + nome);
            continue;
        }
        // The test is on the lower-case first letter, so codes such as CST or orig are left alone.
        // An empty leaf passes, as an optional number does.
        if (!nome.empty() && (nome[0] == 'v' || nome[0] == 'p' || nome[0] == 'q')) {
            const std::string t = filho.Texto("");
            if (!t.empty() && !Decimal(t))
                c.Recusa("o valor \"" + t + "\" de " + caminho + "/" + nome + " não é um número.");
        }
    }
}

// An Id of the prefix and 44 digits carries the key's modulus-11 digit.
void ChaveDoId(const Conferencia& c, const TNoXml& info) {
    const std::string id = info.Atributo("Id");
    if (id.size() != 47)
        return;
    // Skips the three-letter prefix. Of the 44 digits left, the first 43 are the base of the
    // calculation and the last is the digit compared.
    const std::string chave = id.substr(3);
    if (chave.find_first_not_of("0123456789") != std::string::npos ||
        DigitoModulo11(chave.substr(0, 43), 9, false) != chave.substr(43))
        c.Recusa("a chave de acesso " + chave + " tem dígito verificador inválido.");
}

void ConfereNFe(const TNoXml& info) {
    const Conferencia c{"NF-e"};
    ChaveDoId(c, info);
    for (const char* e : {"ide/nNF", "ide/mod", "emit/CNPJ"})
        Presente(c, info, e);
    DataElemento(c, info, "ide/dEmi");
    // Of the totals only vNF must be present; the others may be missing but must be numbers when
    // given.
    for (const char* e : {"vNF", "vProd", "vDesc", "vOutro", "vIPI", "vFrete", "vST"})
        Numero(c, info, std::string("total/ICMSTot/") + e, std::string(e) == "vNF");
    const std::vector<TNoXml> itens = info.Filhos("det");
    if (itens.empty())
        c.Recusa("o documento não tem itens (det).");
    for (const TNoXml& det : itens) {
        // Quantity, unit price and value are required in each item, while the freight, discount
        // and other charges below may be missing.
        for (const char* e : {"prod/qCom", "prod/vUnCom", "prod/vProd"})
            Numero(c, det, e, true);
        for (const char* e : {"prod/vFrete", "prod/vDesc", "prod/vOutro"})
            Numero(c, det, e);
        NumerosDoGrupo(c, det.No("imposto"), "det/imposto");
    }
    for (const TNoXml& vol : info.No("transp").Filhos("vol")) {
        Numero(c, vol, "pesoB");
        Numero(c, vol, "pesoL");
    }
    for (const TNoXml& dup : info.No("cobr").Filhos("dup")) {
        // An instalment needs its value, but may come without a due date.
        Numero(c, dup, "vDup", true);
        DataElemento(c, dup, "dVenc");
    }
}

void ConfereCTe(const TNoXml& info) {
    const Conferencia c{"CT-e"};
    ChaveDoId(c, info);
    for (const char* e : {"ide/nCT", "emit/CNPJ"})
        Presente(c, info, e);
    // dhEmi may carry a time after the date; DataElemento looks at the date part only.
    DataElemento(c, info, "ide/dhEmi");
    Numero(c, info, "vPrest/vTPrest", true);
    for (const TNoXml& comp : info.No("vPrest").Filhos("Comp"))
        Numero(c, comp, "vComp", true);
    NumerosDoGrupo(c, info.No("imp"), "imp");
    const TNoXml cobr = info.No("infCTeNorm/cobr");
    for (const char* grupo : {"fat", "dup"})
        for (const TNoXml& n : cobr.Filhos(grupo))
            Numero(c, n, "vOrig");
    // The invoices carried may be listed under the sender or under infCTeNorm, so both places are
    // searched; a document with none passes.
    for (const TNoXml& pai : {info.No("rem"), info.No("infCTeNorm")})
        for (const TNoXml& nf : pai.Filhos("infNF")) {
            DataElemento(c, nf, "dEmi");
            Numero(c, nf, "vNF");
            Numero(c, nf, "nDoc");
        }
}

}  // namespace

// The first fault found throws, so a normal return means that every check of that document type
// passed.
void ConfereElementosLegado(const TDocumentoXml& documento, TTipoDocumentoRecebido tipo) {
    const TNoXml raiz = documento.Raiz();
    if (tipo == TTipoDocumentoRecebido::NFe)
        ConfereNFe(raiz.No("NFe/infNFe"));
    else
        ConfereCTe(raiz.No("CTe/infCte"));
}

}  // namespace velta::inbound

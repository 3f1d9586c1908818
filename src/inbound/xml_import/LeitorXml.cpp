// Element-path reads of a received document over libxml2.

#include "inbound/xml_import/LeitorXml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdint>
#include <cstring>
#include <fstream>

#include "platform/net/XmlReply.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace velta::inbound {

namespace {

// The type is checked first because libxml2 also gives its text nodes a name, "text". The prefix
// is kept apart from the name, so a prefixed element matches too.
bool MesmoNome(const xmlNode* n, std::string_view nome) {
    return n->type == XML_ELEMENT_NODE &&
           std::string_view(reinterpret_cast<const char*>(n->name)) == nome;
}

xmlNode* Filho(xmlNode* pai, std::string_view nome) {
    for (xmlNode* c = pai->children; c != nullptr; c = c->next)
        if (MesmoNome(c, nome))
            return c;
    return nullptr;
}

}  // namespace

std::string TNoXml::Nome() const {
    return no_ == nullptr ? std::string() : reinterpret_cast<const char*>(no_->name);
}

// Descends one level for each part: "ide/nNF" finds the child ide, then nNF inside it. At each
// level the first child of that name is taken with no return to a later one, so repeated elements
// need Filhos. An empty path gives this node itself, and a missing step gives a node that does not
// exist.
TNoXml TNoXml::No(std::string_view caminho) const {
    xmlNode* atual = no_;
    while (atual != nullptr && !caminho.empty()) {
        const std::size_t barra = caminho.find('/');
        const std::string_view parte = caminho.substr(0, barra);
        atual = Filho(atual, parte);
        caminho = barra == std::string_view::npos ? std::string_view() : caminho.substr(barra + 1);
    }
    return TNoXml(atual);
}

std::string TNoXml::Texto(std::string_view caminho) const {
    const TNoXml n = No(caminho);
    if (!n.Existe())
        return {};
    // An element of one text (the common case) is read where it stands.
    const xmlNode* unico = n.no_->children;
    if (unico == nullptr)
        return {};
    if (unico->next == nullptr && unico->type == XML_TEXT_NODE)
        return unico->content == nullptr ? std::string()
                                         : reinterpret_cast<const char*>(unico->content);
    // Several pieces, CDATA or nested elements are joined into one text by libxml2, which returns
    // a copy that has to be freed here.
    xmlChar* conteudo = xmlNodeGetContent(n.no_);
    std::string texto = conteudo == nullptr ? std::string() : reinterpret_cast<char*>(conteudo);
    xmlFree(conteudo);
    return texto;
}

std::string TNoXml::Atributo(std::string_view nome) const {
    if (no_ == nullptr)
        return {};
    // libxml2 needs a terminated string, which a string_view does not promise.
    const std::string n(nome);
    xmlChar* valor = xmlGetProp(no_, reinterpret_cast<const xmlChar*>(n.c_str()));
    std::string texto = valor == nullptr ? std::string() : reinterpret_cast<char*>(valor);
    xmlFree(valor);
    return texto;
}

std::vector<TNoXml> TNoXml::Filhos(std::string_view nome) const {
    std::vector<TNoXml> filhos;
    if (no_ != nullptr)
        for (xmlNode* c = no_->children; c != nullptr; c = c->next)
            if (MesmoNome(c, nome))
                filhos.emplace_back(c);
    return filhos;
}

// The walk starts at this node, not at the parent's first child, so siblings before it are left
// out. Text between the elements is skipped.
std::vector<TNoXml> TNoXml::EsteESeguintes() const {
    std::vector<TNoXml> nos;
    for (xmlNode* c = no_; c != nullptr; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            nos.emplace_back(c);
    return nos;
}

TDocumentoXml::TDocumentoXml(std::string_view texto) {
    // A received document is read as every XML from outside: its size
    // bounded and a DOCTYPE refused before anything is read, so no entity
    // is defined and none grows the text (nor a name) past its bytes.
    net::XmlReadError erro;
    doc_ = net::ReadXmlReply(texto, 0, &erro, nullptr);
    if (doc_ == nullptr) {
        std::string mensagem =
            erro.message.empty() ? std::string("documento XML vazio ou inválido") : erro.message;
        if (erro.line > 0)
            mensagem += " (linha " + std::to_string(erro.line) + ")";
        throw rtl::Exception(mensagem);
    }
    if (xmlDocGetRootElement(doc_) == nullptr) {
        // The destructor does not run when a constructor throws, so the document has to be freed
        // here.
        xmlFreeDoc(doc_);
        doc_ = nullptr;
        throw rtl::Exception("documento XML sem elemento raiz");
    }
}

TDocumentoXml::~TDocumentoXml() {
    if (doc_ != nullptr)
        xmlFreeDoc(doc_);
}

// Nodes are bare pointers into this document's tree and must not be used after it is destroyed.
TNoXml TDocumentoXml::Raiz() const {
    return TNoXml(xmlDocGetRootElement(doc_));
}

std::string LeArquivoXml(const std::string& caminho) {
    // Opened at its end, so that the position gives the size before any content is read.
    std::ifstream in(caminho, std::ios::binary | std::ios::ate);
    if (!in)
        throw rtl::Exception("Arquivo Inexistente !");
    const std::streamoff tamanho = in.tellg();
    // Checked before the conversion to unsigned below, which would turn a negative size into a
    // huge one.
    if (tamanho < 0)
        throw rtl::Exception("Arquivo Inexistente !");
    if (static_cast<std::uintmax_t>(tamanho) > net::kMaxXmlBytes)
        throw rtl::Exception("XML grande demais (" + std::to_string(tamanho) +
                             " bytes; o limite é " + std::to_string(net::kMaxXmlBytes) + ")");
    std::string texto(static_cast<std::size_t>(tamanho), '\0');
    in.seekg(0);
    if (!in.read(texto.data(), static_cast<std::streamsize>(texto.size())))
        throw rtl::Exception("Arquivo Inexistente !");
    return texto;
}

double NumeroXml(const std::string& texto) {
    const std::string t = rtl::Trim(texto);
    if (t.empty())
        return 0;
    // The document's "1234.56" becomes "1234,56", the form StrToFloat takes here.
    std::string virgula = t;
    for (char& c : virgula)
        if (c == '.')
            c = ',';
    return rtl::StrToFloat(virgula);
}

rtl::Currency MoedaXml(const std::string& texto) {
    const std::string t = rtl::Trim(texto);
    if (t.empty())
        return rtl::Currency();
    const auto recusa = [&t] {
        return rtl::EConvertError("'" + t + "' is not a valid floating point value");
    };
    std::size_t i = 0;
    const bool negativo = t[0] == '-';
    if (t[0] == '-' || t[0] == '+')
        ++i;
    // The amount in ten-thousandths; the first decimal past them decides
    // the rounding with whether any other follows.
    std::int64_t dezMilesimos = 0;
    // seguinte holds the fifth decimal, or -1 when there is none. resto tells whether any digit
    // after it is not zero.
    int casas = 0, digitos = 0, seguinte = -1;
    bool ponto = false, resto = false;
    constexpr std::int64_t kLimite = 900'000'000'000'000'000LL;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c == '.' && !ponto) {
            ponto = true;
            continue;
        }
        // A second point, a comma, an exponent or a space inside the number ends up here and is
        // refused.
        if (c < '0' || c > '9')
            throw recusa();
        ++digitos;
        if (ponto && casas == 4) {
            if (seguinte < 0)
                seguinte = c - '0';
            else if (c != '0')
                resto = true;
            continue;
        }
        if (dezMilesimos > kLimite / 10)
            throw recusa();
        dezMilesimos = dezMilesimos * 10 + (c - '0');
        if (ponto)
            ++casas;
    }
    // A lone sign or point has passed the loop without a digit and is no number.
    if (digitos == 0)
        throw recusa();
    for (; casas < 4; ++casas)
        dezMilesimos *= 10;
    // A tie goes to the even neighbour: "10.00005" stays 10.0000, "10.00015" becomes 10.0002. A
    // further digit breaks the tie, so "10.000051" becomes 10.0001.
    if (seguinte > 5 || (seguinte == 5 && (resto || dezMilesimos % 2 != 0)))
        ++dezMilesimos;
    // The raw value counts ten-thousandths, so "12.5" arrives as 125000. The sign is applied after
    // rounding, which makes negative amounts round as the mirror of positive ones.
    return rtl::Currency::FromRaw(negativo ? -dezMilesimos : dezMilesimos);
}

std::string ValorXmlExibido(const std::string& texto) {
    try {
        // An empty text counts as 0 and is shown as a zero amount, not left blank.
        return rtl::FormatFloat(",0.00", MoedaXml(texto).ToDouble());
    } catch (const rtl::EConvertError&) {
        return texto;
    }
}

}  // namespace velta::inbound

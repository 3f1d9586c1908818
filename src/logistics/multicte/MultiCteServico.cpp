// The SOAP side of the MultiCTe service: addresses, actions, the request
// envelope with its token header, and the reading of the reply envelope.

#include "logistics/multicte/MultiCteServico.h"

#include <libxml/tree.h>

#include <memory>

#include "logistics/multicte/XmlMultiCte.h"
#include "platform/net/NetError.h"
#include "platform/net/Soap.h"
#include "platform/net/XmlReply.h"
#include "platform/rtl/Base64.h"
#include "platform/rtl/Utf8.h"

namespace velta::logistics::multicte {
namespace {

// The namespace is what tells a SOAP 1.2 envelope from a 1.1 one, whose root is also named
// Envelope.
constexpr const char* kSoap12 = "http://www.w3.org/2003/05/soap-envelope";

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

// Looks at direct children only and compares names without their namespace. A null parent gives
// null, so LeResposta can chain lookups without testing each step.
const xmlNode* Filho(const xmlNode* pai, const char* nome) {
    for (const xmlNode* n = pai ? pai->children : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST nome))
            return n;
    return nullptr;
}

// xmlNodeGetContent returns an allocated copy of the text, to be released with xmlFree. An absent
// element reads as "".
std::string Texto(const xmlNode* no) {
    if (!no)
        return {};
    xmlChar* t = xmlNodeGetContent(no);
    std::string s = t ? reinterpret_cast<const char*>(t) : "";
    xmlFree(t);
    return s;
}

}  // namespace

// Trailing slashes are dropped first, so "base//" with kNFe gives "base/NFe.svc" rather than a
// path with repeated slashes.
std::string EnderecoServico(std::string_view url, const TServico& servico) {
    std::string base(url);
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + "/" + servico.arquivo;
}

std::string Acao(const TServico& servico, std::string_view operacao) {
    return std::string(kNamespaceOperacoes) + servico.contrato + "/" + std::string(operacao);
}

// The token is escaped because a character such as & or < would otherwise break the envelope.
std::string CabecalhoToken(std::string_view token) {
    return "<Token xmlns=\"Token\">" + EscapaXml(token) + "</Token>";
}

// The arguments are inserted as they stand, so the caller must pass well-formed XML with its texts
// already escaped.
std::string CorpoOperacao(std::string_view operacao, std::string_view argumentosXml) {
    return "<" + std::string(operacao) + " xmlns=\"" + kNamespaceOperacoes + "\">" +
           std::string(argumentosXml) + "</" + std::string(operacao) + ">";
}

std::string EnvelopeRequisicao(std::string_view token, std::string_view operacao,
                               std::string_view argumentosXml) {
    return net::BuildSoapEnvelope(CorpoOperacao(operacao, argumentosXml), CabecalhoToken(token),
                                  net::SoapVersion::Soap12);
}

// The header to look for is built by the function that wrote it, so a token changed by escaping is
// still found.
std::string SemToken(std::string_view texto, std::string_view token) {
    std::string s(texto);
    const std::string com = CabecalhoToken(token);
    const std::string sem = CabecalhoToken("");
    // Moving past the replacement is what ends the loop for an empty token: there the search text
    // equals its replacement and would be found at the same place again.
    for (std::size_t at = 0; (at = s.find(com, at)) != std::string::npos; at += sem.size())
        s.replace(at, com.size(), sem);
    return s;
}

std::string StreamBodyUtf16(std::string_view utf8) {
    std::string bytes;
    bytes.reserve(utf8.size() * 2);
    // Appends one 16-bit unit, low byte first: U+00E9 becomes the bytes E9 00.
    auto par = [&](unsigned u) {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>((u >> 8) & 0xFF);
    };
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        // DecodeUtf8 moves pos forward; the loop's progress depends on it.
        const char32_t c = rtl::DecodeUtf8(utf8, pos);
        // Characters beyond the basic plane need a surrogate pair. U+1F600 leaves v = F600 in
        // hexadecimal; its upper bits, 3D, give D83D, and its lower ten bits, 200, give DE00.
        if (c >= 0x10000) {
            const unsigned v = static_cast<unsigned>(c) - 0x10000;
            par(0xD800 + (v >> 10));
            par(0xDC00 + (v & 0x3FF));
        } else {
            par(static_cast<unsigned>(c));
        }
    }
    return rtl::EncodeBase64(bytes);
}

TResposta LeResposta(std::string_view envelope, std::string_view operacao) {
    TResposta r;
    r.envelope = std::string(envelope);
    // Copies of the reply share this document, and objeto points into it, so the pointer holds as
    // long as one copy keeps the document.
    r.documento.reset(net::ReadXmlReply(envelope, 0), DocFree());
    const xmlNode* raiz = r.documento ? xmlDocGetRootElement(r.documento.get()) : nullptr;
    const bool soap = raiz != nullptr && xmlStrEqual(raiz->name, BAD_CAST "Envelope") &&
                      raiz->ns != nullptr && xmlStrEqual(raiz->ns->href, BAD_CAST kSoap12);
    const xmlNode* corpo = soap ? Filho(raiz, "Body") : nullptr;
    const xmlNode* resposta = corpo ? corpo->children : nullptr;
    // Skips whitespace and comments before the Body's first element. That element's own name is
    // not compared; the result inside it is looked up by name.
    while (resposta != nullptr && resposta->type != XML_ELEMENT_NODE)
        resposta = resposta->next;
    const std::string resultado = std::string(operacao) + "Result";
    const xmlNode* res = Filho(resposta, resultado.c_str());
    const xmlNode* codigo = Filho(res, "CodigoMensagem");
    // A failed parse, another envelope version, an empty Body or a missing result all arrive here
    // as a null pointer and raise the same error.
    if (codigo == nullptr)
        throw net::ENetError(net::NetErrorKind::Protocol,
                             "the reply of " + std::string(operacao) + " has no CodigoMensagem");
    // std::stoi throws its own exceptions for text without a number or out of range; they are
    // turned into the protocol error that callers already handle for bad replies.
    try {
        r.codigo = std::stoi(Texto(codigo));
    } catch (const std::exception&) {
        throw net::ENetError(
            net::NetErrorKind::Protocol,
            "the reply of " + std::string(operacao) + " has a CodigoMensagem that is no number");
    }
    r.dataRetorno = Texto(Filho(res, "DataRetorno"));
    r.mensagem = Texto(Filho(res, "Mensagem"));
    if (const xmlNode* objeto = Filho(res, "Objeto")) {
        // An Objeto marked nil or without content counts as absent, leaving temObjeto false and
        // objeto null.
        const bool nulo =
            xmlHasProp(objeto, BAD_CAST "nil") != nullptr || objeto->children == nullptr;
        r.temObjeto = !nulo;
        if (r.temObjeto)
            r.objeto = objeto;
    }
    return r;
}

std::string ObjetoXml(const TResposta& r) {
    if (r.objeto == nullptr)
        return {};
    // A document of its own, so that the prefixes declared above the Objeto
    // are declared in it.
    std::unique_ptr<xmlDoc, DocFree> proprio(xmlNewDoc(BAD_CAST "1.0"));
    // The copy is deep and the reply's tree is left as it was; the const_cast only satisfies the
    // libxml2 signature.
    xmlNode* copia = xmlDocCopyNode(const_cast<xmlNode*>(r.objeto), proprio.get(), 1);
    // From here the new document owns the copy and frees it with itself.
    xmlDocSetRootElement(proprio.get(), copia);
    xmlReconciliateNs(proprio.get(), copia);
    xmlBufferPtr buffer = xmlBufferCreate();
    xmlNodeDump(buffer, proprio.get(), copia, 0, 0);
    // The text is copied out before the buffer that holds it is freed.
    std::string texto(reinterpret_cast<const char*>(xmlBufferContent(buffer)),
                      static_cast<std::size_t>(xmlBufferLength(buffer)));
    xmlBufferFree(buffer);
    return texto;
}

TResposta Chama(net::HttpClient& cliente, const TConexao& conexao, const TServico& servico,
                std::string_view operacao, std::string_view argumentosXml,
                std::string* requisicao) {
    net::SoapRequest pedido;
    pedido.url = EnderecoServico(conexao.url, servico);
    pedido.action = Acao(servico, operacao);
    pedido.bodyXml = CorpoOperacao(operacao, argumentosXml);
    pedido.headerXml = CabecalhoToken(conexao.token);
    pedido.version = net::SoapVersion::Soap12;
    pedido.connectTimeout = conexao.tempoConexao;
    pedido.totalTimeout = conexao.tempoTotal;
    // Filled before the call goes out, so the caller has the request to log even when CallSoap or
    // LeResposta throws.
    if (requisicao != nullptr)
        *requisicao =
            SemToken(EnvelopeRequisicao(conexao.token, operacao, argumentosXml), conexao.token);
    const net::SoapReply resposta = net::CallSoap(cliente, pedido);
    return LeResposta(resposta.envelope, operacao);
}

}  // namespace velta::logistics::multicte

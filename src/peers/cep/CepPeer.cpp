/*
 * Answers postal code lookups over SOAP 1.1 from a table in memory. Answer unwraps the envelope,
 * reads the operation's child elements into named arguments, checks the access key and then
 * searches by code or by address. Matches are returned as pointers into the table and turned into
 * XML by Records. Failures become SOAP faults through FaultReply. Requests only read the key and
 * the table, so one request leaves nothing behind for the next.
 */
#include "peers/cep/CepPeer.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>

#include "platform/net/NetError.h"
#include "platform/net/Soap.h"
#include "platform/net/XmlReply.h"

namespace velta::peers {

namespace {

const char* const kNamespace = "urn:JQZCepIntf-IJQZCep";

// Works character by character in one pass, so the ampersands it writes are not escaped again.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// ASCII letters upper case; the table and the typed criteria compare so.
std::string Upper(std::string text) {
    // toupper is undefined for negative values other than EOF, which a plain char above 127 can
    // be, hence the cast.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// An empty criterion matches each value, which makes the criteria optional. Case is ignored on
// both sides: "paulista" finds "AVENIDA PAULISTA".
bool Contains(const std::string& value, const std::string& criterion) {
    return criterion.empty() || Upper(value).find(Upper(criterion)) != std::string::npos;
}

Reply Soap(int status, const std::string& body) {
    Reply reply;
    reply.status = status;
    reply.contentType = "text/xml; charset=utf-8";
    reply.body = net::BuildSoapEnvelope(body, {}, net::SoapVersion::Soap11);
    return reply;
}

// SOAP 1.1 over HTTP sends faults with status 500. The text is escaped because it can carry an
// exception message or a name from the request; the code is not, so pass only fixed words.
Reply FaultReply(const std::string& code, const std::string& text) {
    return Soap(500,
                "<SOAP-ENV:Fault xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                "<faultcode>SOAP-ENV:" +
                    code + "</faultcode><faultstring>" + Escape(text) +
                    "</faultstring></SOAP-ENV:Fault>");
}

// With no records the result is an empty return element, not a fault.
std::string Records(const std::vector<const CepRecord*>& records) {
    std::string out = "<return>";
    for (const CepRecord* r : records)
        out += "<item><cod_munic>" + Escape(r->cod_munic) + "</cod_munic><cep>" + Escape(r->cep) +
               "</cep><endereco>" + Escape(r->endereco) + "</endereco><uf>" + Escape(r->uf) +
               "</uf><nome_munic>" + Escape(r->nome_munic) + "</nome_munic><bairro>" +
               Escape(r->bairro) + "</bairro></item>";
    return out + "</return>";
}

}  // namespace

// Built on the first call and kept for the life of the program, so the reference stays valid. The
// state must be in upper case, because the address search raises only the typed uf before
// comparing.
const std::vector<CepRecord>& CepTable() {
    static const std::vector<CepRecord> table = {
        {"3550308", "01001000", "PRACA DA SE", "SP", "SAO PAULO", "SE"},
        {"3550308", "01310100", "AVENIDA PAULISTA", "SP", "SAO PAULO", "BELA VISTA"},
        {"3550308", "01310200", "AVENIDA PAULISTA", "SP", "SAO PAULO", "BELA VISTA"},
        {"3509502", "13010000", "RUA BARAO DE JAGUARA", "SP", "CAMPINAS", "CENTRO"},
        {"3543402", "14010000", "RUA GENERAL OSORIO", "SP", "RIBEIRAO PRETO", "CENTRO"},
        {"3304557", "20040020", "RUA DA ASSEMBLEIA", "RJ", "RIO DE JANEIRO", "CENTRO"},
        {"3106200", "30130010", "PRACA SETE DE SETEMBRO", "MG", "BELO HORIZONTE", "CENTRO"},
        {"4106902", "80010000", "PRACA TIRADENTES", "PR", "CURITIBA", "CENTRO"},
        {"4314902", "90010000", "RUA SETE DE SETEMBRO", "RS", "PORTO ALEGRE", "CENTRO HISTORICO"},
        {"5002704", "79002000", "RUA QUATORZE DE JULHO", "MS", "CAMPO GRANDE", "CENTRO"},
        {"5208707", "74003010", "AVENIDA GOIAS", "GO", "GOIANIA", "SETOR CENTRAL"},
        {"5103403", "78005000", "RUA BARAO DE MELGACO", "MT", "CUIABA", "CENTRO"},
    };
    return table;
}

CepPeer::CepPeer(std::string key, PeerOptions options, std::vector<CepRecord> table)
    : key_(std::move(key)), table_(std::move(table)), http_(std::move(options)) {
    http_.On("POST", kPath, [this](const RecordedRequest& request) { return Answer(request); });
}

Reply CepPeer::Answer(const RecordedRequest& request) const {
    std::string content;
    try {
        content = net::SoapBodyContent(request.body, net::SoapVersion::Soap11);
    } catch (const std::exception& error) {
        return FaultReply("Client", error.what());
    }
    // The document is freed on each way out of the function, and operation points into it, so it
    // has to outlive the last use of that node.
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        net::ReadXmlReply(content, 0, nullptr, nullptr), xmlFreeDoc);
    if (!doc)
        return FaultReply("Client", "Invalid request");
    xmlNode* operation = xmlDocGetRootElement(doc.get());
    std::map<std::string, std::string> args;
    // Arguments are found by element name, so their order is free. If a name is repeated the last
    // one wins, and a missing one later reads as an empty string.
    for (xmlNode* n = xmlFirstElementChild(operation); n != nullptr; n = xmlNextElementSibling(n)) {
        xmlChar* text = xmlNodeGetContent(n);
        args[reinterpret_cast<const char*>(n->name)] =
            text ? reinterpret_cast<const char*>(text) : "";
        xmlFree(text);
    }
    const std::string name = reinterpret_cast<const char*>(operation->name);
    // A peer set up with an empty key refuses each request; otherwise one without pHashAut would
    // match it. The key is tested before the operation name, so an unknown operation with a wrong
    // key gets the access fault.
    if (key_.empty() || args["pHashAut"] != key_)
        return FaultReply("Server", "Acesso negado: chave de acesso inválida");

    std::vector<const CepRecord*> found;
    if (name == "ConsultaCep") {
        // The code is compared exactly as typed: "01310100" is found, "01310-100" is not.
        for (const CepRecord& r : table_)
            if (r.cep == args["cep"])
                found.push_back(&r);
    } else if (name == "ConsultaEndereco") {
        // A missing, non-numeric or negative limit becomes 0 and gives an empty list. With limit 1
        // and endereco "paulista" only 01310100, the first match in table order, is returned.
        const int limit = std::max(0, std::atoi(args["limit"].c_str()));
        for (const CepRecord& r : table_) {
            if (static_cast<int>(found.size()) >= limit)
                break;
            if (Contains(r.endereco, args["endereco"]) && Contains(r.bairro, args["bairro"]) &&
                Contains(r.nome_munic, args["nome_munic"]) &&
                (args["uf"].empty() || Upper(args["uf"]) == r.uf))
                found.push_back(&r);
        }
    } else {
        return FaultReply("Client", "Operação desconhecida: " + name);
    }
    // By now the name is one of the two known operations, so it can go into the tags without
    // escaping.
    return Soap(200, "<NS1:" + name + "Response xmlns:NS1=\"" + kNamespace + "\">" +
                         Records(found) + "</NS1:" + name + "Response>");
}

}  // namespace velta::peers

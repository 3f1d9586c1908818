// The DF-e distribution at the document server: the synchronisation a
// client asks for with nfe/envia "Documento=dfe" (the company's distribution
// fetched from SEFAZ with its certificate, every document checked against
// its schema and signature before it is kept) and the received-documents
// store's SOAP service IJQZ.ConsultaNotasDestinadas, which lists what the
// synchronisations kept.

#include <libxml/tree.h>

#include <cctype>

#include "peers/document-server/ServerImpl.h"
#include "platform/fiscalkit/Compression.h"
#include "platform/fiscalkit/SchemaValidator.h"
#include "platform/fiscalkit/XmlSigner.h"
#include "platform/fiscalkit/XmlText.h"
#include "platform/net/NetError.h"
#include "platform/net/Soap.h"
#include "platform/rtl/Exceptions.h"

namespace velta::peers::docserver {

using fiscalkit::ElementText;
using fiscalkit::FindElement;
using fiscalkit::XmlEscape;

namespace {

// Incoming distribution data passes three gates before the store sees it: the reply's schema, then
// each document's schema, then its signature. SincronizaDfe asks for what follows the last stored
// NSU, unpacks each entry and hands it to ReceberDfe, which merges it into one Destinada record
// per access key. NotasDestinadas goes the other way: it turns a SOAP call into a store query and
// the records into item elements. The two halves share nothing but the store. Errors leave the
// first half as ServerError and the second as SOAP faults.
constexpr const char* kNsDestinadas = "urn:JQZIntf-IJQZ";

// xmlGetProp hands back an allocated copy, so the text is moved into a std::string before the copy
// is freed. A missing attribute reads as empty text.
std::string Atributo(xmlNode* node, const char* nome) {
    xmlChar* valor = xmlGetProp(node, reinterpret_cast<const xmlChar*>(nome));
    std::string texto = valor ? reinterpret_cast<const char*>(valor) : "";
    xmlFree(valor);
    return texto;
}

// The validator's list of complaints must be empty. An exception while loading the schema or
// reading the XML counts as invalid too, so callers have one failure case to handle.
bool Valido(const std::string& xsd, const std::string& xml) {
    try {
        return Validador(xsd).Validate(xml).empty();
    } catch (const std::exception&) {
        return false;
    }
}

// "dd/mm/yyyy" → "yyyy-mm-dd"; empty when the text is no such date.
std::string DataIso(const std::string& data) {
    if (data.size() != 10 || data[2] != '/' || data[5] != '/')
        return {};
    // The eight positions that must hold digits; positions 2 and 5 were tested for the slashes
    // above.
    for (std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (!std::isdigit(static_cast<unsigned char>(data[i])))
            return {};
    // "05/03/2024" gives "2024" + "03" + "05", that is "2024-03-05".
    return data.substr(6, 4) + "-" + data.substr(3, 2) + "-" + data.substr(0, 2);
}

// The key of a filter " chave like '<44 digits>'" (blanks and case free);
// empty for an empty filter; raises for anything else, which the store
// never runs.
std::string ChaveDoFiltro(const std::string& filtro) {
    // Upper-casing lets one prefix match every spelling of the filter; the digits of the key are
    // not changed by it.
    std::string texto = Maiusculas(filtro);
    const auto inicio = texto.find_first_not_of(" \t\r\n");
    if (inicio == std::string::npos)
        return {};
    texto = texto.substr(inicio, texto.find_last_not_of(" \t\r\n") - inicio + 1);
    const std::string prefixo = "CHAVE LIKE '";
    // The prefix has 12 characters, so the whole text must have 57: the prefix, 44 digits and the
    // closing quote. The exact length rules out further conditions after the key.
    if (texto.rfind(prefixo, 0) == 0 && texto.size() == prefixo.size() + 45 &&
        texto.back() == '\'') {
        const std::string chave = texto.substr(prefixo.size(), 44);
        if (SoDigitos(chave))
            return chave;
    }
    throw ServerError("EJQZFiltroException", "Filtro não suportado: " + filtro);
}

// The SOAP 1.2 envelope namespace anywhere in the request selects 1.2; otherwise 1.1 is assumed.
// The answer, faults included, goes out in the version found here.
net::SoapVersion VersaoDoEnvelope(const std::string& corpo) {
    return corpo.find("http://www.w3.org/2003/05/soap-envelope") != std::string::npos
               ? net::SoapVersion::Soap12
               : net::SoapVersion::Soap11;
}

// The content type and the envelope must agree on the SOAP version, so both are derived from the
// same argument.
Reply RespostaSoap(int status, const std::string& conteudo, net::SoapVersion versao) {
    Reply reply;
    reply.status = status;
    reply.contentType = versao == net::SoapVersion::Soap12 ? "application/soap+xml; charset=utf-8"
                                                           : "text/xml; charset=utf-8";
    reply.body = net::BuildSoapEnvelope(conteudo, {}, versao);
    return reply;
}

// Both forms blame the sender (env:Sender in 1.2, SOAP-ENV:Client in 1.1) and travel with HTTP
// 500. The text is escaped because it can quote what the client sent.
Reply Falha(const std::string& texto, net::SoapVersion versao) {
    if (versao == net::SoapVersion::Soap12)
        return RespostaSoap(500,
                            "<env:Fault xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\">"
                            "<env:Code><env:Value>env:Sender</env:Value></env:Code><env:Reason>"
                            "<env:Text xml:lang=\"pt\">" +
                                XmlEscape(texto) + "</env:Text></env:Reason></env:Fault>",
                            versao);
    return RespostaSoap(500,
                        "<SOAP-ENV:Fault xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/"
                        "envelope/\"><faultcode>SOAP-ENV:Client</faultcode><faultstring>" +
                            XmlEscape(texto) + "</faultstring></SOAP-ENV:Fault>",
                        versao);
}

// The value is escaped but the name is not, so the name must already be a valid element name.
// Escaping is what lets a whole XML document travel as the text of one field.
std::string Campo(const char* nome, const std::string& valor) {
    return std::string("<") + nome + ">" + XmlEscape(valor) + "</" + nome + ">";
}

}  // namespace

// Runs with the account's certificate and returns status, delimiter and message. It takes its
// delimiter from the request and the account from p.conta, so AcervoXml can call it with a request
// that has no fields.
std::string DocumentServer::Impl::SincronizaDfe(Pedido& p) {
    Conta& c = p.conta;
    const Account& a = c.account;
    ExigirCertificadoValido(c);
    std::string resposta;
    try {
        // The last NSU kept for this CNPJ is the starting point, so a later synchronisation
        // continues where the former one stopped.
        resposta = Nfe(c).DistribuicaoDFe(store.UltimoNsu(a.cnpj));
    } catch (const std::exception& e) {
        throw ServerError("EspdManNFeException", e.what());
    }
    if (!Valido(options.schemasFolder + "/nfe_dist_dfe_v1_0/retDistDFeInt_v1.01.xsd", resposta))
        throw ServerError("EspdManNFeException", "Resposta inválida da distribuição de DF-e.");
    auto doc = fiscalkit::ParseXml(resposta);
    xmlNode* raiz = doc.Root();
    const std::string cstat = ElementText(raiz, "cStat");
    const std::string motivo = ElementText(raiz, "xMotivo");
    const std::string ultimo = ElementText(raiz, "ultNSU");
    const std::string maximo = ElementText(raiz, "maxNSU");
    // 137 (nothing found) and 138 (documents found) are the two normal answers. With any other
    // status the client gets SEFAZ's own code and reason, and neither documents nor NSU are
    // written.
    if (cstat != "137" && cstat != "138")
        return cstat + p.d() + motivo;
    // Documents and NSU are written in the same store transaction, the NSU last. If storing a
    // document raises, the NSU is not advanced and the next run asks for the same documents again.
    store.Transacao([&] {
        if (xmlNode* lote = FindElement(raiz, "loteDistDFeInt")) {
            for (xmlNode* z = xmlFirstElementChild(lote); z; z = xmlNextElementSibling(z)) {
                std::string xml;
                try {
                    xmlChar* texto = xmlNodeGetContent(z);
                    const std::string conteudo = texto ? reinterpret_cast<const char*>(texto) : "";
                    xmlFree(texto);
                    xml = fiscalkit::DecompressMessage(conteudo);
                } catch (const std::exception&) {
                    continue;  // not a document: nothing kept
                }
                // The schema attribute names the layout of the unpacked document, and ReceberDfe
                // chooses its branch by it.
                ReceberDfe(a, Atributo(z, "schema"), xml);
            }
        }
        // An ultNSU that is not exactly 15 digits leaves the stored position as it was.
        if (ultimo.size() == 15 && SoDigitos(ultimo))
            store.GravarUltimoNsu(a.cnpj, ultimo);
    });
    // Both numbers are zero-padded to the same width, so comparing text orders them as numbers:
    // "000000000000150" is below "000000000000200", which means more is waiting.
    if (cstat == "138" && ultimo < maximo)
        return "138" + p.d() + "Documentos sincronizados; existem mais documentos na SEFAZ.";
    return "137" + p.d() + "Sincronismo concluído; nenhum outro documento na SEFAZ.";
}

// One distributed document: an authorised NF-e addressed to the company, or
// the cancellation of one. A document that fails its schema or signature,
// or is addressed to another company, is not kept.
void DocumentServer::Impl::ReceberDfe(const Account& a, const std::string& schema,
                                      const std::string& xml) {
    const std::string pasta = options.schemasFolder;
    // The prefix is compared without the version, so "procNFe_v4.00.xsd" enters here. A schema
    // name that matches neither this prefix nor the event one is ignored.
    if (schema.rfind("procNFe_", 0) == 0) {
        if (!Valido(pasta + "/nfe_v4_0/procNFe_v4.00.xsd", xml) ||
            !fiscalkit::VerifySignature(xml, "infNFe"))
            return;
        auto doc = fiscalkit::ParseXml(xml);
        xmlNode* inf = FindElement(doc.Root(), "infNFe");
        xmlNode* ide = FindElement(inf, "ide");
        xmlNode* dest = FindElement(inf, "dest");
        xmlNode* prot = FindElement(doc.Root(), "infProt");
        // The addressee is identified by CNPJ, or by CPF when the note carries no CNPJ.
        std::string destinatario = ElementText(dest, "CNPJ");
        if (destinatario.empty())
            destinatario = ElementText(dest, "CPF");
        if (destinatario != a.cnpj || ElementText(prot, "cStat") != "100")
            return;
        Destinada d;
        d.chave = ElementText(prot, "chNFe");
        // The cancellation may have been distributed before the note itself, so the existing
        // record is looked up first. Its status wins: a key already marked "CANCELADA" does not go
        // back to "AUTORIZADA".
        const auto ja = store.Destinadas(a.cnpj, d.chave, {}, {}, 1);
        d.situacao = ja.empty() || ja.front().situacao.empty() ? "AUTORIZADA" : ja.front().situacao;
        d.serie = ElementText(ide, "serie");
        d.nnf = ElementText(ide, "nNF");
        d.codnf = ElementText(ide, "cNF");
        d.dhEmissao = ElementText(ide, "dhEmi");
        d.dhAutorizacao = ElementText(prot, "dhRecbto");
        d.cnpjEmitente = ElementText(FindElement(inf, "emit"), "CNPJ");
        d.docDestinatario = destinatario;
        d.nomeDestinatario = ElementText(dest, "xNome");
        d.xml = xml;
        // The record is built afresh from the note, so the cancellation date and the events, which
        // the note does not contain, have to be carried over.
        if (!ja.empty()) {
            d.dhCancelamento = ja.front().dhCancelamento;
            d.eventos = ja.front().eventos;
        }
        store.GravarDestinada(a.cnpj, d);
        return;
    }
    if (schema.rfind("procEventoNFe_", 0) == 0) {
        if (!Valido(pasta + "/nfe_evento_cancel_v1_0/procEventoCancNFe_v1.00.xsd", xml) ||
            !fiscalkit::VerifySignature(xml, "infEvento"))
            return;
        auto doc = fiscalkit::ParseXml(xml);
        xmlNode* ret = FindElement(doc.Root(), "retEvento");
        const std::string cstat = ElementText(ret, "cStat");
        // Only event type 110111 with a registered result, 135 or 155, changes the record; other
        // events are dropped.
        if (ElementText(FindElement(doc.Root(), "infEvento"), "tpEvento") != "110111" ||
            (cstat != "135" && cstat != "155"))
            return;
        const std::string chave = ElementText(FindElement(doc.Root(), "infEvento"), "chNFe");
        const auto ja = store.Destinadas(a.cnpj, chave, {}, {}, 1);
        // With no note stored yet, a record holding just the key, status, date and event is
        // created. Its xml stays empty until the note arrives and the first branch fills it in.
        Destinada d = ja.empty() ? Destinada{} : ja.front();
        d.chave = chave;
        d.situacao = "CANCELADA";
        d.dhCancelamento = ElementText(ret, "dhRegEvento");
        // The event is appended, so events kept earlier for the key remain.
        d.eventos += xml;
        store.GravarDestinada(a.cnpj, d);
    }
}

// Checks run in order: envelope, operation, account, filter, limit. The first that fails answers
// with a fault, and the store is queried once all have passed.
Reply DocumentServer::Impl::NotasDestinadas(const RecordedRequest& request) {
    const net::SoapVersion versao = VersaoDoEnvelope(request.body);
    std::map<std::string, std::string> args;
    std::string operacao;
    try {
        auto doc = fiscalkit::ParseXml(net::SoapBodyContent(request.body, versao));
        operacao = reinterpret_cast<const char*>(doc.Root()->name);
        // Each child element becomes an argument under its local name; when a name is repeated,
        // the last one counts.
        for (xmlNode* n = xmlFirstElementChild(doc.Root()); n; n = xmlNextElementSibling(n)) {
            xmlChar* texto = xmlNodeGetContent(n);
            args[reinterpret_cast<const char*>(n->name)] =
                texto ? reinterpret_cast<const char*>(texto) : "";
            xmlFree(texto);
        }
    } catch (const std::exception& e) {
        return Falha(std::string("Mensagem SOAP inválida: ") + e.what(), versao);
    }
    if (operacao != "ConsultaNotasDestinadas")
        return Falha("Operação desconhecida: " + operacao, versao);
    // Reading through the map's operator[] yields empty text for an argument that was not sent, so
    // missing and empty are treated alike from here on.
    const std::string cnpj = args["cnpj"];
    bool conhecida = false;
    // CNPJ and group must belong to the same account; a match on one of them is not enough.
    for (const auto& conta : contas)
        conhecida =
            conhecida || (conta->account.cnpj == cnpj && conta->account.grupo == args["grupo"]);
    if (!conhecida)
        return Falha("Grupo e CNPJ não cadastrados no Manager eDoc.", versao);
    std::string chave;
    try {
        chave = ChaveDoFiltro(args["customwhere"]);
    } catch (const ServerError& e) {
        return Falha(e.what(), versao);
    }
    int limite = 0;
    try {
        // An absent limit is passed on as 0; text that std::stoi cannot read, or a number beyond
        // int, becomes a fault.
        limite = args["limit"].empty() ? 0 : std::stoi(args["limit"]);
    } catch (const std::exception&) {
        return Falha("limit inválido: " + args["limit"], versao);
    }
    std::string itens;
    // Dates that DataIso does not recognise reach the store as empty text.
    for (const Destinada& d : store.Destinadas(cnpj, chave, DataIso(args["datainicial"]),
                                               DataIso(args["datafinal"]), limite)) {
        // The element "cnpj" holds the issuer, while "docdestinatario" holds the company that was
        // asked about. Dates that are still empty, such as the cancellation of a valid note, stay
        // empty through DataSefaz.
        itens += "<item>" + Campo("chave", d.chave) + Campo("situacao", d.situacao) +
                 Campo("serie", d.serie) + Campo("dtautorizacao", DataSefaz(d.dhAutorizacao)) +
                 Campo("dtemissao", DataSefaz(d.dhEmissao)) +
                 Campo("dtcancelamento", DataSefaz(d.dhCancelamento)) +
                 Campo("docdestinatario", d.docDestinatario) +
                 Campo("nomedestinatario", d.nomeDestinatario) + Campo("cnpj", d.cnpjEmitente) +
                 Campo("nnf", d.nnf) + Campo("codnf", d.codnf) + Campo("xmldestinatario", d.xml) +
                 Campo("eventos", d.eventos) + Campo("email", "") + "</item>";
    }
    return RespostaSoap(200,
                        "<NS1:ConsultaNotasDestinadasResponse xmlns:NS1=\"" +
                            std::string(kNsDestinadas) + "\"><return>" + itens +
                            "</return></NS1:ConsultaNotasDestinadasResponse>",
                        versao);
}

}  // namespace velta::peers::docserver

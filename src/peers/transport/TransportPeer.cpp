#include "peers/transport/TransportPeer.h"

#include "peers/transport/EmissorCTe.h"

#include <libxml/tree.h>

#include <ctime>
#include <memory>

#include "platform/net/NetError.h"
#include "platform/net/Soap.h"
#include "platform/net/XmlReply.h"
#include "platform/rtl/Base64.h"

namespace velta::peers {
namespace {

// The shipper's CPFCNPJ of a cargaIntegracao (the load's taker); the demo
// company's when the load names none.
std::string Remetente(const std::string& carga) {
    const std::size_t remetente = carga.find("Remetente>");
    const std::size_t inicio =
        remetente == std::string::npos ? remetente : carga.find("CPFCNPJ>", remetente);
    if (inicio == std::string::npos)
        return "11222333000181";
    const std::size_t valor = inicio + 8;
    const std::string cnpj = carga.substr(valor, carga.find('<', valor) - valor);
    return cnpj.size() == 14 ? cnpj : std::string("11222333000181");
}

constexpr const char* kTempuri = "http://tempuri.org/";
constexpr const char* kContratos =
    "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService";

struct DocFree {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using Doc = std::unique_ptr<xmlDoc, DocFree>;

const xmlNode* Filho(const xmlNode* pai, const char* nome) {
    for (const xmlNode* n = pai ? pai->children : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST nome))
            return n;
    return nullptr;
}

// The first element of that name below `no`, depth first.
const xmlNode* Busca(const xmlNode* no, const char* nome) {
    for (const xmlNode* n = no; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (xmlStrEqual(n->name, BAD_CAST nome))
            return n;
        if (const xmlNode* f = Busca(n->children, nome))
            return f;
    }
    return nullptr;
}

std::string Texto(const xmlNode* no) {
    if (!no)
        return {};
    xmlChar* t = xmlNodeGetContent(no);
    std::string s = t ? reinterpret_cast<const char*>(t) : "";
    xmlFree(t);
    return s;
}

std::string Dump(xmlDoc* doc, const xmlNode* no) {
    if (!no)
        return {};
    xmlBufferPtr b = xmlBufferCreate();
    xmlNodeDump(b, doc, const_cast<xmlNode*>(no), 0, 0);
    std::string s(reinterpret_cast<const char*>(xmlBufferContent(b)),
                  static_cast<std::size_t>(xmlBufferLength(b)));
    xmlBufferFree(b);
    return s;
}

std::string Escapa(const std::string& t) {
    std::string s;
    for (char c : t) {
        if (c == '&')
            s += "&amp;";
        else if (c == '<')
            s += "&lt;";
        else if (c == '>')
            s += "&gt;";
        else
            s += c;
    }
    return s;
}

long long Numero(const std::string& t) {
    try {
        return std::stoll(t);
    } catch (const std::exception&) {
        return 0;
    }
}

std::string Agora() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char b[32];
    std::strftime(b, sizeof b, "%d/%m/%Y %H:%M:%S", &tm);
    return b;
}

// UTF-16LE without byte-order mark to UTF-8.
std::string DeUtf16(const std::string& bytes) {
    std::string out;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        unsigned c =
            static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size()) {
            const unsigned lo = static_cast<unsigned char>(bytes[i + 2]) |
                                (static_cast<unsigned char>(bytes[i + 3]) << 8);
            c = 0x10000 + ((c - 0xD800) << 10) + (lo - 0xDC00);
            i += 2;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

Reply Envelope(int status, const std::string& corpo) {
    Reply r;
    r.status = status;
    r.contentType = "application/soap+xml; charset=utf-8";
    r.body = net::BuildSoapEnvelope(corpo, {}, net::SoapVersion::Soap12);
    return r;
}

// The operation's reply: <op>Response/<op>Result with the common members.
Reply Resultado(const std::string& operacao, int codigo, const std::string& mensagem,
                const std::string& objeto) {
    std::string r = "<" + operacao + "Response xmlns=\"" + kTempuri + "\"><" + operacao +
                    "Result xmlns:a=\"" + kContratos +
                    "\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">";
    r += "<CodigoMensagem>" + std::to_string(codigo) + "</CodigoMensagem>";
    r += "<DataRetorno>" + Agora() + "</DataRetorno>";
    r += "<Mensagem>" + Escapa(mensagem) + "</Mensagem>";
    r += objeto.empty() ? "<Objeto i:nil=\"true\"/>" : "<Objeto>" + objeto + "</Objeto>";
    r += std::string("<Status>") + (codigo >= 200 && codigo < 300 ? "true" : "false") + "</Status>";
    r += "</" + operacao + "Result></" + operacao + "Response>";
    return Envelope(200, r);
}

std::string Protocolos(long long carga, long long pedido) {
    return "<protocoloIntegracaoCarga>" + std::to_string(carga) +
           "</protocoloIntegracaoCarga><protocoloIntegracaoPedido>" + std::to_string(pedido) +
           "</protocoloIntegracaoPedido>";
}

}  // namespace

TransportPeer::TransportPeer(std::string token, std::string basePath, PeerOptions options)
    : token_(std::move(token)), base_(std::move(basePath)), http_(std::move(options)) {
    for (const auto& [arquivo, contrato] :
         {std::pair{"Cargas.svc", "ICargas"}, std::pair{"NFe.svc", "INFe"},
          std::pair{"CTe.svc", "ICTe"}, std::pair{"MDFe.svc", "IMDFe"}}) {
        const std::string c = contrato;
        http_.On("POST", base_ + "/" + arquivo,
                 [this, c](const RecordedRequest& request) { return Answer(c, request); });
    }
}

TransportPeer::~TransportPeer() {
    http_.Stop();
}

void TransportPeer::UsaEmissor(std::unique_ptr<EmissorCTe> emissor, EmissorCTe::Leiaute leiaute) {
    std::lock_guard<std::mutex> lock(mutex_);
    emissor_ = std::move(emissor);
    leiaute_ = leiaute;
}

std::string TransportPeer::FaultEnvelope(const std::string& reason) {
    return net::BuildSoapEnvelope(
        "<s:Fault xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\"><s:Code><s:Value>"
        "s:Receiver</s:Value></s:Code><s:Reason><s:Text xml:lang=\"pt-BR\">" +
            Escapa(reason) + "</s:Text></s:Reason></s:Fault>",
        {}, net::SoapVersion::Soap12);
}

void TransportPeer::ScriptCTes(long long protocoloCarga, std::vector<CTe> ctes, int total) {
    std::lock_guard<std::mutex> lock(mutex_);
    const int n = total < 0 ? static_cast<int>(ctes.size()) : total;
    ctes_[protocoloCarga] = {std::move(ctes), n};
}

void TransportPeer::ScriptMDFes(long long protocoloCarga, std::vector<MDFe> mdfes) {
    std::lock_guard<std::mutex> lock(mutex_);
    mdfes_[protocoloCarga] = std::move(mdfes);
}

void TransportPeer::ScriptSituacao(long long protocoloCarga, std::string situacao) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Carga* c = CargaDe(protocoloCarga))
        c->situacao = std::move(situacao);
}

void TransportPeer::ScriptCancelamento(std::string situacao, std::string motivoRejeicao) {
    std::lock_guard<std::mutex> lock(mutex_);
    cancelamento_ = std::move(situacao);
    rejeicao_ = std::move(motivoRejeicao);
}

void TransportPeer::ScriptRecusa(const std::string& operacao, int codigo,
                                 const std::string& mensagem, int depois) {
    std::lock_guard<std::mutex> lock(mutex_);
    recusas_[operacao] = Recusa{codigo, mensagem, depois};
}

std::vector<TransportPeer::Carga> TransportPeer::Cargas() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return cargas_;
}

std::map<std::string, std::string> TransportPeer::NotasRecebidas() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return notas_;
}

std::vector<std::string> TransportPeer::Operacoes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return operacoes_;
}

TransportPeer::Carga* TransportPeer::CargaDe(long long protocolo) {
    for (Carga& c : cargas_)
        if (c.protocolo == protocolo)
            return &c;
    return nullptr;
}

Reply TransportPeer::Answer(const std::string& contrato, const RecordedRequest& request) {
    std::string conteudo, cabecalho;
    Doc envelope(net::ReadXmlReply(request.body, 0));
    try {
        conteudo = net::SoapBodyContent(request.body, net::SoapVersion::Soap12);
    } catch (const std::exception& e) {
        return Envelope(400,
                        "<s:Fault xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\">"
                        "<s:Code><s:Value>s:Sender</s:Value></s:Code><s:Reason><s:Text "
                        "xml:lang=\"pt-BR\">" +
                            Escapa(e.what()) + "</s:Text></s:Reason></s:Fault>");
    }
    const xmlNode* raizEnvelope = envelope ? xmlDocGetRootElement(envelope.get()) : nullptr;
    const xmlNode* token = Filho(Filho(raizEnvelope, "Header"), "Token");
    Doc corpo(net::ReadXmlReply(conteudo, 0));
    const xmlNode* op = corpo ? xmlDocGetRootElement(corpo.get()) : nullptr;
    const std::string operacao = op ? reinterpret_cast<const char*>(op->name) : "";
    const std::string acao = std::string(kTempuri) + contrato + "/" + operacao;

    std::lock_guard<std::mutex> lock(mutex_);
    operacoes_.push_back(operacao);
    const bool tokenOk = token && token->ns && xmlStrEqual(token->ns->href, BAD_CAST "Token") &&
                         Texto(token) == token_;
    if (!tokenOk)
        return Resultado(operacao, 401, "Token de integração inválido.", {});
    if (request.Header("Content-Type").find(acao) == std::string::npos)
        return Resultado(operacao, 400, "Ação SOAP não corresponde a " + acao + ".", {});
    if (auto r = recusas_.find(operacao); r != recusas_.end()) {
        if (r->second.depois > 0) {
            --r->second.depois;
        } else {
            const Recusa recusa = r->second;
            recusas_.erase(r);
            return Resultado(operacao, recusa.codigo, recusa.mensagem, {});
        }
    }

    if (operacao == "AdicionarCarga") {
        const xmlNode* carga = Filho(op, "cargaIntegracao");
        const std::string numeroCarga = Texto(Filho(carga, "NumeroCarga"));
        const std::string numeroPedido = Texto(Filho(carga, "NumeroPedidoEmbarcador"));
        if (numeroCarga.empty() || numeroPedido.empty())
            return Resultado(operacao, 400, "Número da carga e do pedido são obrigatórios.", {});
        Carga* c = nullptr;
        for (Carga& k : cargas_)
            if (k.numeroCarga == numeroCarga && k.cancelamento != "Cancelada")
                c = &k;
        if (c == nullptr) {
            cargas_.push_back(Carga{proximo_++, numeroCarga, {}, false, "Nova", {}, {}, {}});
            c = &cargas_.back();
        }
        for (const Pedido& p : c->pedidos)
            if (p.numeroPedido == numeroPedido)
                return Resultado(operacao, 500, "O pedido já foi adicionado à carga.",
                                 Protocolos(c->protocolo, p.protocolo));
        c->pedidos.push_back(Pedido{proximo_++, numeroPedido, false, Dump(corpo.get(), carga), {}});
        if (Texto(Filho(carga, "FecharCargaAutomaticamente")) == "true")
            c->fechada = true;
        return Resultado(operacao, 200, "Carga adicionada com sucesso.",
                         Protocolos(c->protocolo, c->pedidos.back().protocolo));
    }
    if (operacao == "BuscarSituacaoCarga") {
        const Carga* c = CargaDe(Numero(Texto(Busca(op->children, "protocoloIntegracaoCarga"))));
        if (c == nullptr)
            return Resultado(operacao, 404, "Carga não encontrada.", {});
        return Resultado(operacao, 200, {},
                         "<a:CargaSituacao><a:Mensagem/><a:NumeroCarga>" + c->numeroCarga +
                             "</a:NumeroCarga><a:ProtocoloCarga>" + std::to_string(c->protocolo) +
                             "</a:ProtocoloCarga><a:SituacaoCarga>" + c->situacao +
                             "</a:SituacaoCarga></a:CargaSituacao>");
    }
    if (operacao == "EnviarArquivoXMLNFe") {
        const std::string bytes =
            rtl::DecodeBase64(Texto(Filho(op, "arquivo"))).value_or(std::string());
        const std::string tok = "NF" + std::to_string(proximo_++);
        notas_[tok] = DeUtf16(bytes);
        return Resultado(operacao, 200, {}, Escapa(tok));
    }
    if (operacao == "IntegrarNotasFiscais") {
        const long long pedido = Numero(Texto(Busca(op->children, "protocoloIntegracaoPedido")));
        for (Carga& c : cargas_)
            for (Pedido& p : c.pedidos)
                if (p.protocolo == pedido) {
                    p.integrado = true;
                    // The access key of the invoice of its token.
                    if (const xmlNode* t = Busca(op->children, "Token")) {
                        const auto nota = notas_.find(Texto(t));
                        const auto id = nota == notas_.end() ? std::string::npos
                                                             : nota->second.find("Id=\"NFe");
                        if (id != std::string::npos && nota->second.size() >= id + 51)
                            p.chavesNFe.push_back(nota->second.substr(id + 7, 44));
                    }
                    bool todos = true;
                    for (const Pedido& q : c.pedidos)
                        todos = todos && q.integrado;
                    if (todos && c.fechada)
                        c.situacao = "AgImpressaoDocumentos";
                    return Resultado(operacao, 200, "Notas integradas.", {});
                }
        return Resultado(operacao, 404, "Pedido não encontrado.", {});
    }
    if (operacao == "BuscarCTesPorCarga") {
        const long long carga = Numero(Texto(Filho(op, "protocoloIntegracaoCarga")));
        const Carga* k = CargaDe(carga);
        if (ctes_.find(carga) == ctes_.end() && emissor_ && k != nullptr) {
            std::vector<CTe> lista;
            for (const Pedido& p : k->pedidos) {
                if (!p.integrado)
                    continue;
                if (emitidos_.find(p.protocolo) == emitidos_.end()) {
                    const int numero = proximoCTe_++;
                    const EmissorCTe::Emitido e =
                        emissor_->Emite(numero, Remetente(p.cargaXml), leiaute_, p.chavesNFe);
                    emitidos_[p.protocolo] = CTe{p.protocolo,   numero,       1,     e.chave,
                                                 e.dataEmissao, "Autorizada", e.xml, e.pdf};
                }
                lista.push_back(emitidos_[p.protocolo]);
            }
            if (!lista.empty())
                ctes_[carga] = {lista, static_cast<int>(lista.size())};
        }
        const auto it = ctes_.find(carga);
        std::string itens;
        int total = 0;
        if (it != ctes_.end()) {
            total = it->second.second;
            for (const CTe& c : it->second.first)
                itens += "<a:CTe><a:Chave>" + c.chave + "</a:Chave><a:DataEmissao>" +
                         c.dataEmissao + "</a:DataEmissao><a:Numero>" + std::to_string(c.numero) +
                         "</a:Numero><a:PDF>" + rtl::EncodeBase64(c.pdf) +
                         "</a:PDF><a:ProtocolosDePedidos xmlns:b=\"http://schemas.microsoft.com/"
                         "2003/10/Serialization/Arrays\"><b:int>" +
                         std::to_string(c.protocoloPedido) +
                         "</b:int></a:ProtocolosDePedidos>"
                         "<a:Serie>" +
                         std::to_string(c.serie) + "</a:Serie><a:SituacaoCTeSefaz>" + c.situacao +
                         "</a:SituacaoCTeSefaz><a:XML>" + Escapa(c.xml) + "</a:XML></a:CTe>";
        }
        return Resultado(operacao, 200, {},
                         "<a:Itens>" + itens + "</a:Itens><a:NumeroTotalDeRegistro>" +
                             std::to_string(total) + "</a:NumeroTotalDeRegistro>");
    }
    if (operacao == "BuscarMDFesPorCarga") {
        const long long carga = Numero(Texto(Filho(op, "protocoloIntegracaoCarga")));
        const Carga* k = CargaDe(carga);
        if (mdfes_.find(carga) == mdfes_.end() && emissor_ && k != nullptr && k->fechada) {
            bool todos = !k->pedidos.empty();
            for (const Pedido& p : k->pedidos)
                todos = todos && p.integrado;
            if (todos) {
                const int numero = static_cast<int>(carga % 100000);
                mdfes_[carga] = {MDFe{
                    numero, 1, std::string(), Agora(), "Autorizado",
                    PdfSimples("MDF-e " + std::to_string(numero) + " da carga " + k->numeroCarga)}};
            }
        }
        const auto it = mdfes_.find(carga);
        std::string itens;
        int total = 0;
        if (it != mdfes_.end())
            for (const MDFe& m : it->second) {
                ++total;
                itens += "<a:MDFe><a:Chave>" + m.chave + "</a:Chave><a:DataEmissao>" +
                         m.dataEmissao + "</a:DataEmissao><a:Numero>" + std::to_string(m.numero) +
                         "</a:Numero><a:PDF>" + rtl::EncodeBase64(m.pdf) + "</a:PDF><a:Serie>" +
                         std::to_string(m.serie) + "</a:Serie><a:StatusMDFe>" + m.status +
                         "</a:StatusMDFe></a:MDFe>";
            }
        return Resultado(operacao, 200, {},
                         "<a:Itens>" + itens + "</a:Itens><a:NumeroTotalDeRegistro>" +
                             std::to_string(total) + "</a:NumeroTotalDeRegistro>");
    }
    if (operacao == "SolicitarCancelamentoDaCarga") {
        Carga* c = CargaDe(Numero(Texto(Filho(op, "protocoloIntegracaoCarga"))));
        if (c == nullptr)
            return Resultado(operacao, 404, "Carga não encontrada.", {});
        c->cancelamento = cancelamento_;
        c->motivoCancelamento = Texto(Filho(op, "motivoDoCancelamento"));
        c->usuarioCancelamento = Texto(Filho(op, "usuarioERPSolicitouCancelamento"));
        if (cancelamento_ == "Cancelada")
            c->situacao = "Cancelada";
        return Resultado(operacao, 200, "Cancelamento solicitado.", {});
    }
    if (operacao == "ConsultarDetalhesCancelamentoDaCarga") {
        const Carga* c = CargaDe(Numero(Texto(Filho(op, "protocoloIntegracaoCarga"))));
        if (c == nullptr || c->cancelamento.empty())
            return Resultado(operacao, 404, "Não há cancelamento para a carga.", {});
        return Resultado(operacao, 200, {},
                         "<a:DataCancelamento>" + Agora() +
                             "</a:DataCancelamento>"
                             "<a:MotivoCancelamento>" +
                             Escapa(c->motivoCancelamento) +
                             "</a:MotivoCancelamento><a:MotivoRejeicaoCancelamento>" +
                             Escapa(c->cancelamento == "CancelamentoRejeitado" ? rejeicao_ : "") +
                             "</a:MotivoRejeicaoCancelamento><a:SituacaoCancelamento>" +
                             c->cancelamento + "</a:SituacaoCancelamento><a:UsuarioERP>" +
                             Escapa(c->usuarioCancelamento) + "</a:UsuarioERP>");
    }
    return Resultado(operacao, 404, "Operação desconhecida: " + operacao + ".", {});
}

}  // namespace velta::peers

#pragma once

// The MultiCTe transport-management service as a local peer: SOAP 1.2 on
// 127.0.0.1 (HTTP or HTTPS), the services "/Cargas.svc", "/NFe.svc",
// "/CTe.svc" and "/MDFe.svc" under a base path, the operations of the
// contracts ICargas (AdicionarCarga, BuscarSituacaoCarga,
// SolicitarCancelamentoDaCarga, ConsultarDetalhesCancelamentoDaCarga), INFe
// (EnviarArquivoXMLNFe, IntegrarNotasFiscais), ICTe (BuscarCTesPorCarga) and
// IMDFe (BuscarMDFesPorCarga). Operation namespace "http://tempuri.org/",
// action "http://tempuri.org/" + contract + "/" + operation (WCF's defaults).
// Every reply is the envelope CodigoMensagem, DataRetorno, Mensagem, Objeto,
// Status. A request without the expected token (<Token xmlns="Token"> in the
// SOAP header) is refused with code 401. Every request is kept byte for byte
// (HttpPeer's records); faults (SOAP Fault, a 500 that is no envelope, a
// stall, a closed connection) come from Script* and HttpPeer::ScriptFault.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "peers/common/HttpPeer.h"
#include "peers/transport/EmissorCTe.h"

namespace velta::peers {

class TransportPeer {
public:
    // `basePath`: the path the service files hang under ("/multicte").
    TransportPeer(std::string token, std::string basePath = "/multicte", PeerOptions options = {});
    ~TransportPeer();
    HttpPeer& Http() { return http_; }
    void Start(int port = 0) { http_.Start(port); }
    void Stop() { http_.Stop(); }
    // The address the integration row holds (without the service file).
    std::string Url() const { return http_.BaseUrl() + base_; }

    // A CT-e the service issued for an order of a load (the order protocol).
    struct CTe {
        long long protocoloPedido = 0;
        int numero = 0, serie = 0;
        std::string chave, dataEmissao, situacao = "Autorizada", xml, pdf;  // pdf: the bytes
    };
    struct MDFe {
        int numero = 0, serie = 0;
        std::string chave, dataEmissao, status = "Autorizado", pdf;
    };
    // The documents the fetches answer for a load's protocol.
    void ScriptCTes(long long protocoloCarga, std::vector<CTe> ctes, int total = -1);
    void ScriptMDFes(long long protocoloCarga, std::vector<MDFe> mdfes);
    // The situation BuscarSituacaoCarga answers for a load ("Nova" after the
    // first order, "AgImpressaoDocumentos" once every order is integrated).
    void ScriptSituacao(long long protocoloCarga, std::string situacao);
    // The outcome ConsultarDetalhesCancelamentoDaCarga answers: Cancelada,
    // EmCancelamento, CancelamentoRejeitado or AguardandoAprovacao.
    void ScriptCancelamento(std::string situacao, std::string motivoRejeicao = {});
    // A call of the operation answers this code and message (no Objeto): the
    // next one, or the one after `depois` more calls answered as usual.
    void ScriptRecusa(const std::string& operacao, int codigo, const std::string& mensagem,
                      int depois = 0);
    // From now on the fetches of a load that has nothing scripted answer the
    // documents the peer issues itself: a signed CT-e 4.00 (or of the
    // layout `leiaute`, a carrier still on 3.00) with its DACTE for each
    // integrated order, carrying the order's integrated NF-e, and one MDF-e once the load is closed
    // and all its orders are integrated.
    void UsaEmissor(std::unique_ptr<EmissorCTe> emissor,
                    EmissorCTe::Leiaute leiaute = EmissorCTe::Leiaute::V400);
    // A SOAP 1.2 Fault envelope, for HttpPeer::ScriptFault.
    static std::string FaultEnvelope(const std::string& reason);

    // What the peer holds.
    struct Pedido {
        long long protocolo = 0;
        std::string numeroPedido;
        bool integrado = false;
        std::string cargaXml;                // the cargaIntegracao element received
        std::vector<std::string> chavesNFe;  // of the invoices integrated with it
    };
    struct Carga {
        long long protocolo = 0;
        std::string numeroCarga;
        std::vector<Pedido> pedidos;
        bool fechada = false;
        std::string situacao;
        std::string cancelamento;  // empty, or the outcome asked for
        std::string motivoCancelamento, usuarioCancelamento;
    };
    std::vector<Carga> Cargas() const;
    // The invoice XMLs received (decoded from UTF-16LE), by their token.
    std::map<std::string, std::string> NotasRecebidas() const;
    // The operations called, in order.
    std::vector<std::string> Operacoes() const;

private:
    Reply Answer(const std::string& contrato, const RecordedRequest& request);
    Carga* CargaDe(long long protocolo);

    std::string token_;
    std::string base_;
    HttpPeer http_;
    mutable std::mutex mutex_;
    std::vector<Carga> cargas_;
    std::map<std::string, std::string> notas_;
    std::map<long long, std::pair<std::vector<CTe>, int>> ctes_;
    std::map<long long, std::vector<MDFe>> mdfes_;
    std::string cancelamento_ = "Cancelada", rejeicao_;
    struct Recusa {
        int codigo = 0;
        std::string mensagem;
        int depois = 0;
    };
    std::map<std::string, Recusa> recusas_;
    std::vector<std::string> operacoes_;
    long long proximo_ = 7001;
    std::unique_ptr<EmissorCTe> emissor_;
    EmissorCTe::Leiaute leiaute_ = EmissorCTe::Leiaute::V400;
    std::map<long long, CTe> emitidos_;  // by order protocol
    int proximoCTe_ = 1;
};

}  // namespace velta::peers

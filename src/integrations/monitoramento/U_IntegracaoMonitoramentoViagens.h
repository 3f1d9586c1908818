#pragma once

// TF_IntegracaoMonitoramentoViagens ("Integração Monioramento de Viagem"):
// one load of one company at the trip-monitoring provider that the company's
// sales parameters choose (layout_integracao: "P" PathFind, "T" Trafegus,
// "X" Ravex, "A" ApisulLog). The billing console shows it modally for a
// ticked load; the electronic-document consoles create it hidden, call
// FormShow and btn_EnviaClick and read memoRetorno and vViagemFaturada.
//
// Every provider call runs in one frame: the console resource of the
// company's API (VELTA_MAT.INTEGRACAO_RECURSO), one authentication per
// operation (a bearer token kept 120 minutes for PathFind and Ravex, Basic
// for Trafegus), the request through platform/net, and one row per call in
// VELTA_MAT.INTEGRACAO_LOG. Log rows, tokens, statuses and provider codes
// the provider accepted are written outside any caller's transaction.
// Secrets (the login's "uuid", tokens in replies) never reach the log, the
// screen or an error text.
//
// Implementation by concern: U_IntegracaoMonitoramentoViagens.cpp (layout,
// opening, log, handlers), _Operacoes.cpp (validation and dispatchers),
// _Rest.cpp (the call frame), _PathFind.cpp, _Trafegus.cpp (registry),
// _Viagem.cpp (trip insertion, confirmation and cancellation).

#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "integrations/monitoramento/ILogMonitoramentoViagens.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"

namespace velta::framework {
struct Row;
}
namespace velta::net {
class HttpClient;
}

class TF_IntegracaoMonitoramentoViagens : public velta::ui::Form {
    VELTA_UI_CLASS("TF_IntegracaoMonitoramentoViagens")
public:
    explicit TF_IntegracaoMonitoramentoViagens(
        velta::ui::Component* AOwner, std::string name = "F_IntegracaoMonitoramentoViagens");
    ~TF_IntegracaoMonitoramentoViagens() override;

    // Colours of the progress log.
    static constexpr int kPreto = 0;
    static constexpr int kVermelho = 255;
    static constexpr int kVerde = 0x8000;
    static constexpr int kDestaque = static_cast<int>(0xFF00000Du);

    // ---- public state (set by the opener, the handlers and the operations)
    int vCodigoEmpresa = 0;
    double vSequencialRomaneio = 0;
    std::string vForm;
    int vIdApi = 0;
    std::string actionButton;
    bool vErro = false;
    bool vViagemFaturada = false;
    int vStatusCode = 0;
    std::string vRecurso;
    std::string vJsonEnvio;
    std::string vJsonRetorno;
    std::string vIdentificador;
    std::string vMsgRetorno;
    double vSequencialPedido = 0;
    double vCodigoCliente = 0;
    double vSequencialTipoCliente = 0;
    double vSequencialProduto = 0;
    double vSequencialItemPedido = 0;
    double vSequencialNota = 0;
    double vSequencialItemNota = 0;
    bool vExisteTransportadora = false;
    std::string vIdRota;
    // The ApisulLog service token of the running operation.
    int token = 0;

    // Inputs of the route-planning order screen, which opens the console
    // with vForm = kFormRoteirizacao (its planner buttons shown): the
    // orders stand under key 1 of VELTA.CLAUSULA_IN; the company's default
    // freight mode of the loads made from routes (empty: "0"); the vehicle
    // of "Envia Carga" (EQUIPAMENTO.CODIGO_EQUIPAMENTO); the planner's id
    // of the route to cancel (ROMANEIO.ID_INTEGRACAO_RAVEX).
    static constexpr const char* kFormRoteirizacao = "IntegracaoPedidosRoteirizacao";
    std::string vFretePadrao;
    int vCodigoVeiculo = 0;
    double vidRetornoRoteirizador = 0;

    // Settings: the request's time-out (VELTA_MONITORAMENTO_TIMEOUT_MS,
    // 10 s) and the application code the Trafegus provider assigned, sent
    // as "X-App-Trafegus" (VELTA_TRAFEGUS_APP).
    std::chrono::milliseconds TempoLimite{10000};
    std::string CodigoAplicacaoTrafegus;

    // ---- data
    velta::db::Query Q_Parametros{"Q_Parametros"};
    velta::db::Query Q_ParametrosIntegracao{"Q_ParametrosIntegracao"};
    velta::db::Query Q_ValidaToken{"Q_ValidaToken"};
    velta::db::Query Q_Romaneio{"Q_Romaneio"};
    velta::db::DataSource DS_Romaneio{&Q_Romaneio, "DS_Romaneio"};
    velta::db::Query Q_ValidaStatusRomaneio{"Q_ValidaStatusRomaneio"};
    velta::db::Query Q_ValidaRotaIdRomaneio{"Q_ValidaRotaIdRomaneio"};
    velta::db::Query Q_ValidaRotaMonitoramentoPOI{"Q_ValidaRotaMonitoramentoPOI"};
    velta::db::Query Q_BuscaAjudanteRomaneio{"Q_BuscaAjudanteRomaneio"};
    velta::db::Query Q_InserirViagemTrafegus{"Q_InserirViagemTrafegus"};
    velta::db::Query Q_Pedido{"Q_Pedido"};
    velta::db::Query Q_ValidaClienteRavex{"Q_ValidaClienteRavex"};
    velta::db::Query Q_ItemPedido{"Q_ItemPedido"};
    velta::db::Query Q_Peso{"Q_Peso"};
    velta::db::Query Q_PedidoIntegracao{"Q_PedidoIntegracao"};
    velta::db::Query Q_ViagemFaturada{"Q_ViagemFaturada"};
    velta::db::Query Q_Entregas{"Q_Entregas"};
    velta::db::Query Q_NotasFiscais{"Q_NotasFiscais"};
    velta::db::Query Q_ItensNotasFiscais{"Q_ItensNotasFiscais"};
    velta::db::Query Q_TipoVeiculo{"Q_TipoVeiculo"};
    velta::db::Query Q_Veiculo{"Q_Veiculo"};

    // ---- screen
    velta::ui::Panel pnlTopo{this, "pnlTopo"};
    velta::ui::Label lblRomaneio{this, "lblRomaneio"};
    velta::ui::DBText txtRomaneio{this, "txtRomaneio"};
    velta::ui::Label lblTransportador{this, "lblTransportador"};
    velta::ui::DBText txtMotorista{this, "txtMotorista"};
    velta::ui::DBText txtNome{this, "txtNome"};
    velta::ui::Label lblPlaca{this, "lblPlaca"};
    velta::ui::DBText txtPlaca{this, "txtPlaca"};
    velta::ui::GroupBox gbProgresso{this, "gbProgresso"};
    velta::ui::RichEdit memoRetorno{this, "memoRetorno"};
    velta::ui::Memo mmRequest{this, "mmRequest"};
    velta::ui::GroupBox gbOperacoes{this, "gbOperacoes"};
    velta::ui::Button btn_Envia{this, "btn_Envia"};
    velta::ui::Button btnCorrige{this, "btnCorrige"};
    velta::ui::Button btnCancela{this, "btnCancela"};
    velta::ui::Button btnEnviaCarga{this, "btnEnviaCarga"};
    velta::ui::Button btnEnviaPedidos{this, "btnEnviaPedidos"};
    velta::ui::Button btnProcessaRetorno{this, "btnProcessaRetorno"};
    velta::ui::Button btnCancelaRota{this, "btnCancelaRota"};
    velta::ui::Button btnApisulEnvia{this, "btnApisulEnvia"};
    velta::ui::Button btnApisulCancela{this, "btnApisulCancela"};
    velta::ui::Button btnApisulBusca{this, "btnApisulBusca"};

    // ---- handlers
    void FormShow(velta::ui::Component* Sender);
    void btn_EnviaClick(velta::ui::Component* Sender);
    void btnCorrigeClick(velta::ui::Component* Sender);
    void btnCancelaClick(velta::ui::Component* Sender);
    void btnEnviaCargaClick(velta::ui::Component* Sender);
    void btnEnviaPedidosClick(velta::ui::Component* Sender);
    void btnProcessaRetornoClick(velta::ui::Component* Sender);
    void btnCancelaRotaClick(velta::ui::Component* Sender);
    void btnApisulEnviaClick(velta::ui::Component* Sender);
    void btnApisulBuscaClick(velta::ui::Component* Sender);
    void btnApisulCancelaClick(velta::ui::Component* Sender);

    // ---- the console
    void CarregaDadosRomaneio(int CodigoEmpresa, double SequencialRomaneio);
    bool ValidaParametrizacao(double AIdAPI, const std::string& AIntegracao);
    std::string OperacaoEnvia(double AIdAPI, const std::string& AIntegracao);
    std::string OperacaoResolve(double AIdAPI, const std::string& AIntegracao);
    std::string OperacaoCancela(double AIdAPI, const std::string& AIntegracao);
    std::string OperacaoEnviaCarga(double AIdAPI, const std::string& AIntegracao);
    std::string OperacaoEnviaPedido(double AIdAPI, const std::string& AIntegracao);
    std::string OperacaoRoteirizadorRetorno(double AIdAPI, const std::string& AIntegracao);
    std::string OperacaoRoteirizadorCancelaRotas(double AIdAPI, const std::string& AIntegracao);
    std::string OperacaoRoteirizadorCancelaPedidos(double AIdAPI, const std::string& AIntegracao);
    void exibirLog(const std::string& texto, int cor);
    void openQuerys(const std::string& vProcesso);
    // The company's layout letter, as FormShow read it.
    const std::string& Layout() const { return layout_; }

    // ---- the call frame
    bool Autenticacao(double AIdAPI, const std::string& ARecurso);
    void GravaLogIntegracao(const std::string& ARecurso, int ATipo,
                            const std::string& AIdentificador, const std::string& ARetorno,
                            const std::string& AEnvio, const std::string& AChave, int AStatus,
                            double AIdAPI);
    // The same with the resource's id read before by IdRecursoLog (nothing
    // is written without one).
    void GravaLogIntegracao(const std::optional<double>& idRecurso, const std::string& ARecurso,
                            int ATipo, const std::string& AIdentificador,
                            const std::string& ARetorno, const std::string& AEnvio,
                            const std::string& AChave, int AStatus, double AIdAPI);
    // ID_INTEGRACAO_RECURSO of the log's resource (its name in any case) of
    // the API; empty when the API has no such resource.
    std::optional<double> IdRecursoLog(const std::string& ARecurso, double AIdAPI);
    static std::string getCamposJsonString(const std::string& json, const std::string& value);
    double Sequence(const std::string& ANome_Sequence);
    static void ValidaStatusCode(int AStatus);

    // ---- PathFind
    bool ConfirmarCarregamento(double AIdAPI, const std::string& ARecurso);
    bool LiberarViagem(double AIdAPI, const std::string& ARecurso);
    bool ConsultarLiberacaoViagem(double AIdAPI, const std::string& ARecurso);
    bool ReverterLiberacaoViagem(double AIdAPI, const std::string& ARecurso);

    // ---- Trafegus
    bool BuscarVeiculoTrafegus(double AIdAPI, const std::string& ARecurso);
    bool BuscarMotorista(double AIdAPI, const std::string& ARecurso);
    bool BuscarAjudante(double AIdAPI, const std::string& ARecurso);
    bool BuscarTransportador(double AIdAPI, const std::string& ARecurso);
    bool EnviarVeiculoTrafegus(double AIdAPI, const std::string& ARecurso);
    bool EnviarMotorista(double AIdAPI, const std::string& ARecurso);
    bool EnviarAjudante(double AIdAPI, const std::string& ARecurso);
    bool EnviarTransportador(double AIdAPI, const std::string& ARecurso);
    bool AtualizarVeiculo(double AIdAPI, const std::string& ARecurso);
    bool AtualizarMotorista(double AIdAPI, const std::string& ARecurso);
    bool AtualizarAjudante(double AIdAPI, const std::string& ARecurso);
    bool InserirViagem(double AIdAPI, const std::string& ARecurso);
    bool AtualizarViagem(double AIdAPI, const std::string& ARecurso);
    bool CancelarViagem(double AIdAPI, const std::string& ARecurso);

    // ---- Ravex billed trips
    bool localizarViagemFaturadaIdentificador(double AIdApi, const std::string& ARecurso);
    bool enviarViagemFaturada(double AIdAPI, const std::string& ARecurso);
    bool localizarEntrega(double AIdApi, const std::string& ARecurso);
    bool enviarEntrega(double AIdAPI, const std::string& ARecurso);
    bool enviarNotasFiscais(double AIdAPI, const std::string& ARecurso);
    bool enviarItensNotasFiscais(double AIdAPI, const std::string& ARecurso);
    bool cancelarViagemFaturada(double AIdAPI, const std::string& ARecurso);
    bool enviarTipoVeiculo(double AIdAPI, const std::string& ARecurso);
    bool localizarTransportadora(double AIdApi, const std::string& ARecurso);
    bool enviarVeiculoRavex(double AIdAPI, const std::string& ARecurso);
    // Updates of what the provider has registered: the vehicle of Q_Veiculo
    // (by its own provider id) and the client of Q_Pedido as a reference
    // point. No button leads to them.
    bool alterarVeiculoRavex(double AIdAPI, const std::string& ARecurso);
    bool alterarPontoReferencia(double AIdAPI, const std::string& ARecurso);

    // ---- Ravex as route planner
    bool enviarGrupoReferencia(double AIdAPI, const std::string& ARecurso);
    bool ObterEstado(double AIdAPI, const std::string& ARecurso);
    bool ObterCidade(double AIdAPI, const std::string& ARecurso);
    bool enviarPontoReferencia(double AIdAPI, const std::string& ARecurso);
    bool enviarProdutos(double AIdAPI, const std::string& ARecurso);
    bool enviarPedido(double AIdAPI, const std::string& ARecurso);
    bool enviarItensPedido(double AIdAPI, const std::string& ARecurso);
    bool obterRotas(double AIdAPI, const std::string& ARecurso);
    bool obterItensRota(double AIdAPI, const std::string& ARecurso, const std::string& placa,
                        double idRetorno);
    bool cancelarRota(double AIdAPI, const std::string& ARecurso);
    bool cancelarPedido(double AIdAPI, const std::string& ARecurso);
    int BuscaVeiculoPlaca(const std::string& placa, double empresa, double romaneio);
    // The checks of a stop's order on its row of the company (nullptr: none).
    bool PedidoForaDaEmpresa(const velta::framework::Row* pedido);
    bool PedidoVinculadoRomaneio(const velta::framework::Row* pedido);
    bool PedidoCancelado(const velta::framework::Row* pedido, double numero, double romaneio);

private:
    struct Resposta {
        int status = 0;
        std::string texto;
    };
    enum class Autenticador { Nenhum, Basic, Bearer };

    void MontaTela();
    void AbreSemChamador();
    void MontaConsultas();
    void Botao(velta::ui::Button& botao, const char* legenda, int esquerda, int topo);
    // The handlers' common frame (confirmation aside).
    void ExecutaBotao(
        const std::string& acao, bool textoPorStatus,
        std::string (TF_IntegracaoMonitoramentoViagens::*operacao)(double, const std::string&));
    // Opens the resource row and runs the frame's two checks; a refusal
    // writes its line and ends with the silent abort.
    void AbreRecurso(double AIdAPI, const std::string& ARecurso, const std::string& rotulo);
    // The resource's address (the API's URL followed by its path).
    std::string EnderecoRecurso() const;
    // One request to the provider; transport failures raise ENetError.
    Resposta Executa(const std::string& metodo, const std::string& endereco,
                     const std::string& corpo, bool cabecalhoTrafegus);
    // Writes through the autonomous store (committed apart from the caller).
    void GravaAutonomo(const std::string& sql, const std::string& nome, const std::string& valor,
                       double chave);
    std::string Chave() const;
    std::string Texto(velta::db::Query& q, const char* campo);
    std::string StatusRomaneio();
    // STATUS_MONITORAMENTO of the load, written outside the caller's work.
    void GravaStatusMonitoramento(const std::string& status);
    bool OperaPathFind(int qual, double AIdAPI, const std::string& ARecurso);
    // The Trafegus family's look-up / registration bodies.
    bool Busca(int qual, double AIdAPI, const std::string& ARecurso);
    bool Envia(int qual, double AIdAPI, const std::string& ARecurso);
    bool Atualiza(int qual, double AIdAPI, const std::string& ARecurso);
    bool MudaStatusViagem(bool cancelar, double AIdAPI, const std::string& ARecurso);
    // One Ravex call: sent, its success test (status 200 and "success"
    // "true") met or not; a transport failure raises.
    struct ChamadaRavex {
        ChamadaRavex(std::string m, std::string e, std::string c = "{}")
            : metodo(std::move(m)), endereco(std::move(e)), corpo(std::move(c)) {}
        std::string metodo;
        std::string endereco;
        std::string corpo = "{}";
        std::string falha;  // the red line's text before the reply
        std::string cauda = ", verifique no console de integração";
        std::string pendente;  // with abortaDeNovo: the failure row's identifier
        bool abortaDeNovo = false;
    };
    enum class SeNaoAtendido { Falha, Verdadeiro, Falso };
    bool ChamaRavex(const ChamadaRavex& chamada, const std::string& ARecurso,
                    SeNaoAtendido seNaoAtendido,
                    const std::function<void(const Resposta&)>& sucesso);
    // A vehicle registration or update: on success the vehicle of Q_Veiculo
    // keeps the reply's "data" as its provider id; a failure aborts.
    bool ChamaVeiculoRavex(ChamadaRavex& c, const std::string& ARecurso, double AIdAPI);
    // ApisulLog: the API row's token as an integer; a log row under the
    // current resource; the load's SMP status.
    int TokenApisul();
    void LogApisul(const char* identificador, const std::string& retorno, const std::string& envio,
                   int status);
    void AbreStatusRomaneio();
    // The billed-trip pass of Envia; the item check of an invoice.
    void PassagemViagemFaturada(double AIdAPI);
    bool VerificaItensNota(double AIdAPI, bool novaNota);
    // Opens the resource; a refusal (its lines written) sets vErro and
    // answers False instead of the silent abort.
    bool AbreRecursoSemAbortar(double AIdAPI, const std::string& ARecurso);
    // The Envia Pedidos pass of one order (False ends the pass).
    bool EnviaPedidoRoteirizador(double AIdAPI);
    std::string IdsPedido(const char* campo);
    // The client of Q_Pedido as a reference point (with its city's planner
    // id for a registration).
    std::string CorpoPontoReferencia(bool comCidade);
    void AbreConsulta(velta::db::Query& q, double pedido);
    // A statement on Data_Base with named values.
    void ExecutaSql(const std::string& sql,
                    std::initializer_list<std::pair<const char*, velta::rtl::Variant>> valores);

    std::string layout_;
    std::string accessToken_;
    std::string ultimaResposta_;
    int ultimoStatus_ = 0;
    bool moverPonteiro_ = true;
    std::string viagemInserida_;
    Autenticador autenticador_ = Autenticador::Nenhum;
    std::string usuarioBasic_;
    std::string senhaBasic_;
    std::unique_ptr<velta::net::HttpClient> http_;
};

extern TF_IntegracaoMonitoramentoViagens* F_IntegracaoMonitoramentoViagens;

// The trip-monitoring console's checks before a provider call and the
// dispatchers of its buttons (the order of the calls and where they stop).

#include "integrations/monitoramento/U_IntegracaoMonitoramentoViagens.h"

#include "platform/db/dataset/Query.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;

namespace {

// Gates and runs the monitoring console's actions for the layouts P, T, X and A. An action clears
// vErro, has ValidaParametrizacao weigh the load's stored status against the pressed button
// (Envia, Resolve and Cancela skip this for layout A), authenticates, then calls the provider
// steps in order and stops where one fails. The outcome travels through vErro and the console log,
// since the returned string is empty on every path. ValidaParametrizacao also leaves open the
// queries that later steps read, so it has to run before them.
constexpr const char* kApiNaoParametrizada =
    "Atenção, API para comunicação com sistema de monitoramento não parametrizada. Verifique nos "
    "Parâmetros Comerciais, aba Sistema Monitoramento";

}  // namespace

// Runs no query itself: it reads the row ValidaParametrizacao last fetched, so the value is as old
// as that call.
std::string TF_IntegracaoMonitoramentoViagens::StatusRomaneio() {
    return Texto(Q_ValidaStatusRomaneio, "STATUS_MONITORAMENTO");
}

// Returns false after any refusal, but keeps checking after the first one, so a single click can
// log several. Layout P with no API id, status "3" and button Envia logs both the missing
// parameter and "Viagem Liberada".
bool TF_IntegracaoMonitoramentoViagens::ValidaParametrizacao(double /*AIdAPI*/,
                                                             const std::string& AIntegracao) {
    Q_ValidaStatusRomaneio.Close();
    Q_ValidaStatusRomaneio.ParamByName("CODIGO_EMPRESA").SetAsInteger(vCodigoEmpresa);
    Q_ValidaStatusRomaneio.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(vSequencialRomaneio);
    Q_ValidaStatusRomaneio.Open();
    const std::string status = StatusRomaneio();
    // An empty or non-numeric status becomes -1, so it can never equal the 3 that layout P needs
    // for Cancela.
    const double numero = rtl::StrToFloatDef(status, -1);
    const std::string& botao = actionButton;
    const bool P = AIntegracao == "P";
    const bool T = AIntegracao == "T";
    const bool X = AIntegracao == "X";
    bool valido = true;
    // The one way to refuse: it logs in red and marks both the form (vErro) and this call
    // (valido), without leaving the method.
    auto recusa = [&](const std::string& linha) {
        exibirLog(linha, kVermelho);
        vErro = true;
        valido = false;
    };
    // A parameter set with no row counts as a null parameter. IsEmpty is tested first so that no
    // field is read from an empty set.
    auto nulo = [&](const char* campo) {
        return Q_Parametros.IsEmpty() || Q_Parametros.FieldByName(campo).IsNull();
    };

    if (P) {
        // With the API set, a PathFind release can be cancelled only from status 3, the value
        // written when the consultation answers DONE. Status "2" with Cancela is refused here.
        if (nulo("ID_API_CARGA_PATHFIND"))
            recusa(kApiNaoParametrizada);
        else if (numero != 3 && botao == "Cancela")
            recusa("Atenção viagem não liberada!");
    }
    if (T) {
        if (nulo("ID_API_CARGA_TRAFEGUS"))
            recusa(kApiNaoParametrizada);
        else if (nulo("CODIGO_PGR_PADRAO"))
            recusa(
                "Atenção, Código PGR Padrão para comunicação com sistema de monitoramento não "
                "parametrizada. Verifique nos Parâmetros Comerciais, aba Sistema Monitoramento");
        if (status == "1" && botao == "Envia")
            recusa("Atenção Viagem Agendada, utilize a opção resolve!");
        if (status == "3" && botao == "Cancela")
            recusa("Atenção, Viagem Cancelada");
    }
    if (X && nulo("ID_API_RAVEX"))
        recusa(kApiNaoParametrizada);
    // Only a literal "0" is refused; an empty status passes this test. Layout X is left out
    // because its progress is kept in the ids stored per trip, delivery, invoice and item.
    if (!X && status == "0" && botao == "Resolve")
        recusa("Atenção, viagem não enviada, utilize o botão Envia");
    // Status "3" has a different meaning per layout: released for P here, cancelled for T in the
    // next check. The two must stay separate.
    if (P && status == "3" && (botao == "Envia" || botao == "Resolve"))
        recusa("Viagem Liberada");
    if (T && status == "3" && (botao == "Envia" || botao == "Resolve"))
        recusa("Atenção Viagem Cancelada");
    if (P && status == "2" && botao == "Envia")
        recusa("Viagem em Liberação, utilize a opção Resolve");
    if (T && status == "2" && botao == "Envia")
        recusa("Atenção Viagem Enviada!");
    // This query returns the orders that lack a monitoring id, so any row is a refusal and only
    // the first one is named. It runs for every button of layout P, even after an earlier refusal.
    if (P) {
        Q_ValidaRotaIdRomaneio.Close();
        Q_ValidaRotaIdRomaneio.ParamByName("CODIGO_EMPRESA").SetAsInteger(vCodigoEmpresa);
        Q_ValidaRotaIdRomaneio.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(vSequencialRomaneio);
        Q_ValidaRotaIdRomaneio.Open();
        if (!Q_ValidaRotaIdRomaneio.IsEmpty())
            recusa("Atenção, pedido " + Texto(Q_ValidaRotaIdRomaneio, "SEQUENCIAL_PEDIDO") +
                   " não possui id de monitoramento informado ");
    }
    // The test is the reverse of the one above: no row means refusal. The query stays open on
    // purpose, because the loading confirmation in OperaPathFind builds its body from these rows.
    if (P && valido) {
        Q_ValidaRotaMonitoramentoPOI.Close();
        Q_ValidaRotaMonitoramentoPOI.ParamByName("CODIGO_EMPRESA").SetAsInteger(vCodigoEmpresa);
        Q_ValidaRotaMonitoramentoPOI.ParamByName("SEQUENCIAL_ROMANEIO")
            .SetAsFloat(vSequencialRomaneio);
        Q_ValidaRotaMonitoramentoPOI.Open();
        if (Q_ValidaRotaMonitoramentoPOI.IsEmpty()) {
            // No order carries a point of interest: the load's first order
            // is named.
            const std::string pedido =
                Q_Romaneio.Active() && !Q_Romaneio.IsEmpty()
                    ? rtl::FloatToStr(Q_Romaneio.FieldByName("SEQUENCIAL_PEDIDO").AsFloat())
                    : std::string();
            recusa("Atenção, pedido " + pedido + " não possui poi de monitoramento informado ");
        }
    }
    return valido;
}

std::string TF_IntegracaoMonitoramentoViagens::OperacaoEnvia(double AIdAPI,
                                                             const std::string& AIntegracao) {
    vErro = false;
    vViagemFaturada = false;
    // Layout A goes straight to authentication, so none of the status or parameter checks apply to
    // it here.
    if (AIntegracao != "A" && !ValidaParametrizacao(AIdAPI, AIntegracao))
        return {};
    if (!Autenticacao(AIdAPI, AIntegracao == "A" ? "SMP" : "Authenticate"))
        return {};
    if (AIntegracao == "P") {
        exibirLog("Integração Monitoramento de Viagens..", kPreto);
        // The release is requested only once the loading is confirmed. The confirmation stores
        // status "1" and the release "2", so one successful Envia takes the load from "0" to "2".
        if (ConfirmarCarregamento(AIdAPI, "confirmarCarregamento"))
            LiberarViagem(AIdAPI, "consultarliberacaoViagem");
    } else if (AIntegracao == "T") {
        // A step counts as passed only if it answered true and left vErro clear; a step can answer
        // true and still have flagged an error.
        auto segue = [this](bool resposta) { return resposta && !vErro; };
        if (!segue(BuscarVeiculoTrafegus(AIdAPI, "BuscarVeiculo")))
            return {};
        if (!segue(BuscarMotorista(AIdAPI, "BuscarMotorista")))
            return {};
        // Only the first delivery worker is looked up; a load whose only
        // worker is the second has none to look up.
        const bool ajudante =
            Q_BuscaAjudanteRomaneio.Active() && !Q_BuscaAjudanteRomaneio.IsEmpty() &&
            Q_BuscaAjudanteRomaneio.FieldByName("POSSUI_ENTREGADOR").AsInteger() == 1 &&
            !Q_BuscaAjudanteRomaneio.FieldByName("CODIGO_ENTREGADOR").IsNull();
        // The helper lookup is optional: without a helper the chain goes on to the carrier, but a
        // helper whose lookup fails stops it before the trip is inserted.
        if (ajudante && !segue(BuscarAjudante(AIdAPI, "BuscarAjudante")))
            return {};
        if (!segue(BuscarTransportador(AIdAPI, "BuscarTransportador")))
            return {};
        if (!segue(InserirViagem(AIdAPI, "InserirViagem")))
            return {};
        // As the last step its answer decides nothing, so it is not tested.
        AtualizarViagem(AIdAPI, "AtualizarViagem");
    } else if (AIntegracao == "X") {
        PassagemViagemFaturada(AIdAPI);
    } else if (AIntegracao == "A") {
        btnApisulEnviaClick(&btnApisulEnvia);
    }
    return {};
}

std::string TF_IntegracaoMonitoramentoViagens::OperacaoResolve(double AIdAPI,
                                                               const std::string& AIntegracao) {
    vErro = false;
    if (AIntegracao != "A" && !ValidaParametrizacao(AIdAPI, AIntegracao))
        return {};
    // Taken once, before any provider call, so that one click makes at most one step. With status
    // "1" the release is requested and the load moves to "2", but this copy still says "1" and the
    // consultation waits for the next click.
    const std::string status = StatusRomaneio();
    if (!Autenticacao(AIdAPI, AIntegracao == "A" ? "SMP" : "Authenticate"))
        return {};
    if (AIntegracao == "P") {
        if (status == "1" && !LiberarViagem(AIdAPI, "liberarViagem"))
            return {};
        if (status == "2" && !ConsultarLiberacaoViagem(AIdAPI, "consultaliberacaoViagem"))
            return {};
    } else if (AIntegracao == "T") {
        // For layout T only status "1" has something to resolve; with another value that passes
        // validation the action ends after authentication.
        if (status == "1")
            AtualizarViagem(AIdAPI, "AtualizarViagem");
    } else if (AIntegracao == "A") {
        btnApisulBuscaClick(&btnApisulBusca);
    }
    return {};
}

std::string TF_IntegracaoMonitoramentoViagens::OperacaoCancela(double AIdAPI,
                                                               const std::string& AIntegracao) {
    vErro = false;
    if (AIntegracao != "A" && !ValidaParametrizacao(AIdAPI, AIntegracao))
        return {};
    const std::string status = StatusRomaneio();
    if (!Autenticacao(AIdAPI, AIntegracao == "A" ? "SMP" : "Authenticate"))
        return {};
    // No status test is needed for P, since validation already refused everything but 3. Layout T
    // is tested below: with status "0" it passes validation and nothing is cancelled.
    if (AIntegracao == "P")
        ReverterLiberacaoViagem(AIdAPI, "reverterliberacaoViagem");
    else if (AIntegracao == "T" && (status == "1" || status == "2"))
        CancelarViagem(AIdAPI, "cancelarViagem");
    else if (AIntegracao == "X")
        cancelarViagemFaturada(AIdAPI, "cancelarViagemFaturada");
    else if (AIntegracao == "A")
        btnApisulCancelaClick(&btnApisulCancela);
    return {};
}

// The vehicle pass of the route-planning screen (its vehicle vCodigoVeiculo):
// the vehicle type, the owner as a carrier, the vehicle.
std::string TF_IntegracaoMonitoramentoViagens::OperacaoEnviaCarga(double AIdAPI,
                                                                  const std::string& AIntegracao) {
    vErro = false;
    // The order matters: authentication is attempted only when validation passed.
    if (!ValidaParametrizacao(AIdAPI, AIntegracao) || !Autenticacao(AIdAPI, "Authenticate"))
        return {};
    auto abre = [this](db::Query& q) {
        q.Close();
        q.ParamByName("CODIGO_EQUIPAMENTO").SetAsInteger(vCodigoVeiculo);
        q.Open();
    };
    abre(Q_TipoVeiculo);
    // The type is sent only while it has no provider id, and a failure stops the pass before the
    // vehicle is read.
    if (Texto(Q_TipoVeiculo, "ID_INTEGRACAO_RAVEX").empty() &&
        !enviarTipoVeiculo(AIdAPI, "enviarTipoVeiculo"))
        return {};
    // Opened after the type step, which may just have stored a new type id in the database.
    abre(Q_Veiculo);
    // Cleared here because a vehicle without an owner document skips the lookup and would
    // otherwise keep the answer of an earlier run.
    vExisteTransportadora = false;
    if (!Texto(Q_Veiculo, "CNPJ_CPF").empty()) {
        if (!localizarTransportadora(AIdAPI, "localizarTransportadora"))
            return {};
        // A true answer from the lookup means only that the call went through; whether the carrier
        // exists is told by the flag.
        if (!vExisteTransportadora)
            exibirLog("Transportadora não localizada", kDestaque);
    }
    if (!vExisteTransportadora && Texto(Q_Veiculo, "EQUIPAMENTOID").empty())
        enviarVeiculoRavex(AIdAPI, "enviarVeiculo");
    return {};
}

std::string TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorCancelaPedidos(
    double /*AIdAPI*/, const std::string& /*AIntegracao*/) {
    return {};
}

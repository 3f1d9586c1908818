// Ravex as route planner, the routes back: each route of the window from
// the resource's pointer becomes a load (VELTA_VEN.ROMANEIO, released, of
// transport kind "PR") with its return row and the route's orders linked,
// in one transaction per route, committed when its stops are handled; a
// failure rolls back that route only. Inconsistency and log rows are
// written apart from it. The pointer moves only after a complete import.
// And the cancellation of a route and its orders at the planner.

#include <nlohmann/json.hpp>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "integrations/monitoramento/CamposJson.h"
#include "integrations/monitoramento/ConsultasRoteirizador.h"
#include "integrations/monitoramento/FusoHorario.h"
#include "integrations/monitoramento/U_IntegracaoMonitoramentoViagens.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/net/JsonText.h"
#include "platform/net/Url.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;
namespace monitoramento = velta::integrations::monitoramento;

namespace {

std::string Numero(double numero) {
    return rtl::FloatToStr(numero);
}

// A reply text as a JSON value; null when it is not JSON.
nlohmann::json Json(const std::string& texto) {
    return net::ParseJsonOrDiscarded(texto);
}

// The member "data" of a reply as an array; raises when it is not one.
const nlohmann::json& Dados(const nlohmann::json& resposta) {
    if (!resposta.is_object() || !resposta.contains("data") || !resposta["data"].is_array())
        throw rtl::Exception("resposta sem a lista \"data\"");
    return resposta["data"];
}

constexpr const char* kNomeArquivo = "Retorno Integração RAVEX";

}  // namespace

// ---- look-ups of the import -----------------------------------------------------------

int TF_IntegracaoMonitoramentoViagens::BuscaVeiculoPlaca(const std::string& placa, double empresa,
                                                         double romaneio) {
    std::string limpa;
    for (char c : placa)
        if (c != '-' && c != ' ')
            limpa += c;
    db::Params p;
    p.CreateParam("PLACA").SetAsString(limpa);
    if (const auto veiculo = framework::FirstRow(monitoramento::SqlVeiculoPlaca(), p))
        return static_cast<int>(veiculo->Field("CODIGO_EQUIPAMENTO").AsFloat());
    // The inconsistency stays although the import stops.
    db::Params i;
    i.CreateParam("ROMANEIO").SetAsFloat(romaneio);
    i.CreateParam("EMPRESA").SetAsFloat(empresa);
    i.CreateParam("PLACA").SetAsString(placa);
    i.CreateParam("DATA").SetAsDateTime(DataHoraServidor());
    framework::DataBase().RunAutonomous(
        "INSERT /*PRG#9038*/ INTO VELTA_VEN.RETORNO_ROTEIRIZADOR_INCONSIS (ID_INCONSISTENCIA, "
        "SEQUENCIAL_ROMANEIO, DESCRICAO_INCONSISTENCIA, CODIGO_EMPRESA, DATA_IMPORTACAO, "
        "SEQUENCIAL_PEDIDO, PLACA) VALUES (VELTA_VEN.SQ_RETORNO_ROTEIRIZADOR_INCON.NEXTVAL, "
        ":ROMANEIO, 'Veículo não cadastrado.', :EMPRESA, :DATA, 0, :PLACA)",
        i);
    exibirLog("Atenção! Veículo não cadastrado, verifique no console de integração", kVermelho);
    rtl::Abort();
}

namespace {

std::optional<framework::Row> PedidoDaEmpresa(double pedido, double empresa) {
    db::Params p;
    p.CreateParam("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
    p.CreateParam("CODIGO_EMPRESA").SetAsFloat(empresa);
    return framework::FirstRow(monitoramento::SqlPedidoRota(), p);
}

}  // namespace

bool TF_IntegracaoMonitoramentoViagens::PedidoForaDaEmpresa(const framework::Row* pedido) {
    if (pedido)
        return false;
    exibirLog("Pedido não é da empresa corrente", kVermelho);
    return true;
}

bool TF_IntegracaoMonitoramentoViagens::PedidoVinculadoRomaneio(const framework::Row* pedido) {
    if (!pedido || pedido->Field("NO_ROMANEIO").AsFloat() == 0)
        return false;
    exibirLog("Pedido já está vinculado a um romaneio", kVermelho);
    return true;
}

bool TF_IntegracaoMonitoramentoViagens::PedidoCancelado(const framework::Row* pedido, double numero,
                                                        double romaneio) {
    const std::string situacao = pedido ? rtl::VarToStr(pedido->Field("SITUACAO")) : std::string();
    if (situacao != "C" && situacao != "R")
        return false;
    exibirLog("O Pedido " + Numero(numero) + " está cancelado e não será vinculado ao Romaneio " +
                  Numero(romaneio),
              kVermelho);
    return true;
}

// ---- the import ---------------------------------------------------------------------

std::string TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorRetorno(
    double AIdAPI, const std::string& AIntegracao) {
    vErro = false;
    if (ValidaParametrizacao(AIdAPI, AIntegracao) && Autenticacao(AIdAPI, "Authenticate"))
        obterRotas(AIdAPI, "obterRotas");
    return {};
}

bool TF_IntegracaoMonitoramentoViagens::obterRotas(double AIdAPI, const std::string& ARecurso) {
    exibirLog("Localizando Rotas", kPreto);
    AbreRecurso(AIdAPI, ARecurso, ARecurso);
    const double idRecurso = Q_ParametrosIntegracao.FieldByName("ID_INTEGRACAO_RECURSO").AsFloat();
    const std::string ponteiroTexto = rtl::Trim(Texto(Q_ParametrosIntegracao, "DATAINICIAL"));
    rtl::TDateTime inicio = 0;
    if (ponteiroTexto.empty() || !rtl::TryStrToDateTime(ponteiroTexto, inicio)) {
        // The window needs its start: nothing is asked without one.
        vStatusCode = 999;
        vRecurso = ARecurso;
        vJsonEnvio.clear();
        vIdentificador = "Atualização de Rotas Pendente";
        exibirLog("Atenção! Ponteiro de integração do recurso " + ARecurso +
                      " não informado, verifique no console de Integração.",
                  kVermelho);
        rtl::Abort();
    }
    const int fuso = integrations::monitoramento::DeslocamentoEmpresa(vCodigoEmpresa, inicio);
    const std::string endereco =
        EnderecoRecurso() +
        "pDataInicial=" + integrations::monitoramento::DataHoraUtc(inicio, fuso) +
        "&pDataFinal=" + integrations::monitoramento::DataHoraUtc(inicio + 1, fuso);
    int statusLista = 0;
    try {
        const Resposta r = Executa("GET", endereco, "{}", false);
        statusLista = r.status;
        const nlohmann::json resposta = Json(r.texto);
        const std::string primeiroId = monitoramento::CampoJson(resposta, "id");
        if (r.status != 200 || monitoramento::CampoJson(resposta, "success") != "true") {
            GravaLogIntegracao(ARecurso, 0, "Rotas Pendente", r.texto, "{}", primeiroId, r.status,
                               AIdAPI);
            rtl::Abort();
        }
        vStatusCode = r.status;
        const nlohmann::json& rotas = Dados(resposta);
        std::string resumo;
        if (rotas.empty()) {
            exibirLog("Nenhuma Roteirização Disponível...", kDestaque);
            resumo = "Roteirização id: " + vIdRota + " concluída...";
        } else {
            exibirLog("Rotas Localizadas", kPreto);
        }
        db::Database& base = framework::DataBase();
        for (const nlohmann::json& rota : rotas) {
            exibirLog("Iniciando Roteirização", kPreto);
            const std::string frete = vFretePadrao.empty() ? std::string("0") : vFretePadrao;
            vSequencialRomaneio = Sequence("VELTA_VEN.SQ_ROMANEIO");
            const std::string placa = rota.is_object() && rota.contains("veiculo")
                                          ? monitoramento::CampoJson(rota["veiculo"], "Placa")
                                          : std::string();
            const nlohmann::json& metros = rota.at("distanciaAjustadaemMetros");
            if (!metros.is_number())
                throw rtl::Exception("distanciaAjustadaemMetros não numérica");
            const double km = metros.get<double>() / 1000.0;
            const int veiculo = BuscaVeiculoPlaca(placa, vCodigoEmpresa, vSequencialRomaneio);
            vIdRota = monitoramento::CampoJson(rota, "id");

            // The route's rows stand or fall together.
            db::Database::Savepoint transacao(base);
            const double idRetorno = Sequence("VELTA_VEN.SQ_RETORNO_ROTEIRIZADOR");
            const rtl::TDateTime agora = DataHoraServidor();
            db::Params p;
            p.CreateParam("ID").SetAsFloat(idRetorno);
            p.CreateParam("EMPRESA").SetAsInteger(vCodigoEmpresa);
            p.CreateParam("DATA").SetAsDateTime(agora);
            p.CreateParam("ARQUIVO").SetAsString(kNomeArquivo);
            framework::Execute(
                "INSERT /*PRG#9038*/ INTO VELTA_VEN.RETORNO_ROTEIRIZADOR (ID_RETORNO_ROTEIRIZADOR, "
                "CODIGO_EMPRESA, DATA_IMPORTACAO, NOME_ARQUIVO, SITUACAO) "
                "VALUES (:ID, :EMPRESA, :DATA, :ARQUIVO, 'F')",
                p);
            db::Params l;
            l.CreateParam("ROTA").SetAsString(vIdRota);
            l.CreateParam("RETORNO").SetAsFloat(idRetorno);
            l.CreateParam("ROMANEIO").SetAsFloat(vSequencialRomaneio);
            l.CreateParam("EMPRESA").SetAsInteger(vCodigoEmpresa);
            l.CreateParam("FRETE").SetAsString(frete);
            l.CreateParam("DATA").SetAsDateTime(agora);
            l.CreateParam("KM").SetAsFloat(km);
            l.CreateParam("USUARIO").SetAsString(UsuarioBanco());
            l.CreateParam("VEICULO").SetAsInteger(veiculo);
            framework::Execute(
                "INSERT /*PRG#9038*/ INTO VELTA_VEN.ROMANEIO (ID_INTEGRACAO_RAVEX, "
                "ID_RETORNO_ROTEIRIZADOR, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, EXPORTACAO, "
                "EXPEDIDO, VALOR_FRETE, POSSUI_ROMANEIO_TRANSBORDO, KM_INICIAL, VALE, SOBRA, "
                "EM_EXPEDICAO, IMPRESSO_FATURAMENTO, IMPRESSO_ESTOQUE, NAO_POSSUI_BO, "
                "NAO_POSSUI_CHEQUE, PAGAR_DESCARGA, PAGAR_ENTREGA, DESPESA_ADICIONAL_FRETE, "
                "EXPEDICAO_PALM, VALOR_PEDAGIO, LIBERADO, TIPO_TRANSPORTE, LOCAL_EXPEDICAO, FRETE, "
                "CODIGO_MODALIDADE_FRETE, DATA, DATA_SAIDA, KM_FINAL, "
                "KM_TOTAL_VIAGEM_ROTEIRIZACAO, "
                "USUARIO_VISTO, CODIGO_VEICULO) VALUES (:ROTA, :RETORNO, :ROMANEIO, :EMPRESA, 0, "
                "0, "
                "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 'PR', 'L', 'E', :FRETE, :DATA, "
                ":DATA, :KM, :KM, :USUARIO, :VEICULO)",
                l);
            const bool completa = obterItensRota(AIdAPI, "obterItensRota", placa, idRetorno);
            transacao.Keep();
            if (!completa)
                return true;
            resumo = "Roteirização id: " + vIdRota + " concluída...";
            exibirLog(resumo, kVerde);
        }
        GravaLogIntegracao(ARecurso, 0, resumo, r.texto, "{}", primeiroId, r.status, AIdAPI);
        db::Params ponteiro;
        ponteiro.CreateParam("PONTEIRO")
            .SetAsString(rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", rtl::Now()));
        ponteiro.CreateParam("ID").SetAsFloat(idRecurso);
        base.RunAutonomous(
            "UPDATE /*PRG#9038*/ VELTA_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = :PONTEIRO "
            "WHERE ID_INTEGRACAO_RECURSO = :ID",
            ponteiro);
        return true;
    } catch (const std::exception&) {
        vStatusCode = statusLista;
        vRecurso = ARecurso;
        vJsonEnvio = "{}";
        vIdentificador = "Atualização de Rotas Pendente";
        exibirLog("Atenção! Falha na Atualização de Rotas", kVermelho);
        rtl::Abort();
    }
}

bool TF_IntegracaoMonitoramentoViagens::obterItensRota(double AIdAPI, const std::string& ARecurso,
                                                       const std::string& placa, double idRetorno) {
    exibirLog("Localizando Ítens Rotas...", kPreto);
    AbreRecurso(AIdAPI, ARecurso, ARecurso);
    const std::string endereco = rtl::StringReplace(EnderecoRecurso(), ":id_rota",
                                                    net::PercentEncode(vIdRota), rtl::rfReplaceAll);
    try {
        const Resposta r = Executa("GET", endereco, "{}", false);
        const nlohmann::json resposta = Json(r.texto);
        if (r.status != 200 || monitoramento::CampoJson(resposta, "success") != "true")
            rtl::Abort();
        vStatusCode = r.status;
        const std::string primeiroId = monitoramento::CampoJson(resposta, "id");
        const std::string usuario = UsuarioBanco();
        // The route's orders join its load at the time of its stops' reading.
        const rtl::TDateTime inclusao = DataHoraServidor();
        // The log's resource, read once for the route's stops.
        const std::optional<double> recursoLog = IdRecursoLog(ARecurso, AIdAPI);
        bool completa = true;
        double ordem = 0;
        for (const nlohmann::json& parada : Dados(resposta)) {
            const nlohmann::json& pedido = parada.at("pedido");
            const nlohmann::json& numero = pedido.at("numero");
            if (!numero.is_number())
                throw rtl::Exception("número de pedido não numérico");
            const double sequencial = numero.get<double>();
            const auto carga = pedido.find("ordemCarregamento");
            if (carga != pedido.end() && carga->is_number())
                ordem = carga->get<double>();
            // One read of the order serves the three checks.
            const std::optional<framework::Row> linha = PedidoDaEmpresa(sequencial, vCodigoEmpresa);
            const framework::Row* doPedido = linha ? &*linha : nullptr;
            if (PedidoForaDaEmpresa(doPedido) || PedidoVinculadoRomaneio(doPedido)) {
                completa = false;
                GravaLogIntegracao(recursoLog, ARecurso, 0, "Atualização de Ítens Rotas Pendente",
                                   r.texto, "{}", primeiroId, r.status, AIdAPI);
                continue;
            }
            if (PedidoCancelado(doPedido, sequencial, vSequencialRomaneio)) {
                GravaLogIntegracao(recursoLog, ARecurso, 0,
                                   "O Pedido " + Numero(sequencial) +
                                       " está cancelado e não será vinculado ao Romaneio " +
                                       Numero(vSequencialRomaneio),
                                   r.texto, "{}", primeiroId, r.status, AIdAPI);
                continue;
            }
            db::Params p;
            p.CreateParam("ID").SetAsFloat(Sequence("VELTA_VEN.SQ_RETORNO_ROTEIRIZADOR_PEDIDO"));
            p.CreateParam("RETORNO").SetAsFloat(idRetorno);
            p.CreateParam("EMPRESA").SetAsInteger(vCodigoEmpresa);
            p.CreateParam("PLACA").SetAsString(placa);
            p.CreateParam("ORDEM").SetAsFloat(ordem);
            p.CreateParam("PEDIDO").SetAsFloat(sequencial);
            framework::Execute(
                "INSERT /*PRG#9038*/ INTO VELTA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO "
                "(ID_RETORNO_ROTEIRIZADOR_PEDIDO, ID_RETORNO_ROTEIRIZADOR, CODIGO_EMPRESA, PLACA, "
                "ORDEM_CARREGAMENTO, SEQUENCIAL_PEDIDO) "
                "VALUES (:ID, :RETORNO, :EMPRESA, :PLACA, :ORDEM, :PEDIDO)",
                p);
            db::Params u;
            u.CreateParam("ROMANEIO").SetAsFloat(vSequencialRomaneio);
            u.CreateParam("USUARIO").SetAsString(usuario);
            u.CreateParam("DATA").SetAsDateTime(inclusao);
            u.CreateParam("PEDIDO").SetAsFloat(sequencial);
            framework::Execute(
                "UPDATE /*PRG#9038*/ VELTA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = :ROMANEIO, "
                "USUARIO_INCLUSAO_ROMANEIO = :USUARIO, DATA_INCLUSAO_ROMANEIO = :DATA "
                "WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
                u);
            GravaLogIntegracao(recursoLog, ARecurso, 0, "Atualização de Ítens Rotas Concluído",
                               r.texto, "{}", primeiroId, r.status, AIdAPI);
        }
        return completa;
    } catch (const std::exception&) {
        exibirLog("Atenção! Falha na Atualização de Ítens Rotas - " + ultimaResposta_ +
                      ", verifique no console de integração",
                  kVermelho);
        rtl::Abort();
    }
}

// ---- cancelling a route ---------------------------------------------------------------

std::string TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorCancelaRotas(
    double AIdAPI, const std::string& AIntegracao) {
    vErro = false;
    if (ValidaParametrizacao(AIdAPI, AIntegracao) && Autenticacao(AIdAPI, "Authenticate"))
        cancelarRota(AIdAPI, "cancelarRota");
    return {};
}

bool TF_IntegracaoMonitoramentoViagens::cancelarRota(double AIdAPI, const std::string& ARecurso) {
    exibirLog("Cancelando Rota...", kPreto);
    AbreRecurso(AIdAPI, ARecurso, ARecurso);
    const std::string rota = Numero(vidRetornoRoteirizador);
    ChamadaRavex c{"PUT", rtl::StringReplace(EnderecoRecurso(), ":roteiro_integracao_ravex",
                                             net::PercentEncode(rota), rtl::rfReplaceAll)};
    c.falha = "Atenção! Falha no Cancelamento da Roteirização - ";
    c.pendente = "Cancelamento da Roteirização Pendente";
    c.abortaDeNovo = true;
    return ChamaRavex(c, ARecurso, SeNaoAtendido::Falha, [&](const Resposta& r) {
        // The orders' cancellation fails with its own line and aborts,
        // which takes this operation's failure path.
        const std::string resposta = r.texto;
        const int status = r.status;
        if (cancelarPedido(AIdAPI, "cancelarPedido"))
            GravaLogIntegracao(ARecurso, 0, getCamposJsonString(resposta, "data"), resposta,
                               c.corpo, rota, status, AIdAPI);
    });
}

bool TF_IntegracaoMonitoramentoViagens::cancelarPedido(double AIdAPI, const std::string& ARecurso) {
    exibirLog("Cancelando Pedidos...", kPreto);
    AbreRecurso(AIdAPI, ARecurso, ARecurso);
    const std::string rota = Numero(vidRetornoRoteirizador);
    ChamadaRavex c{"PUT", rtl::StringReplace(EnderecoRecurso(), ":roteiro_integracao_ravex",
                                             net::PercentEncode(rota), rtl::rfReplaceAll)};
    c.falha = "Atenção! Falha no Cancelamento dos Pedidos da Roteirização - ";
    c.pendente = "Cancelamento da Roteirização Pendente";
    c.abortaDeNovo = true;
    return ChamaRavex(c, ARecurso, SeNaoAtendido::Falha, [&](const Resposta& r) {
        exibirLog("Roteirização Cancelada com sucesso...", kVerde);
        GravaLogIntegracao(ARecurso, 0, getCamposJsonString(r.texto, "data"), r.texto, c.corpo,
                           rota, r.status, AIdAPI);
    });
}

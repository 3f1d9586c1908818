// Trafegus trip: its insertion with the load's stops and freight documents,
// its confirmation and its cancellation; the load's monitoring status.

#include <nlohmann/json.hpp>

#include "framework/global/DataBaseAccess.h"
#include "integrations/monitoramento/FusoHorario.h"
#include "integrations/monitoramento/U_IntegracaoMonitoramentoViagens.h"
#include "integrations/monitoramento/ViagemTrafegus.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/net/JsonText.h"
#include "platform/net/Url.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

using namespace velta;

// Writes straight to the table, so a Q_Romaneio that is already open keeps the old status until it
// is reopened. MudaStatusViagem passes "2" for a confirmed trip and "3" for a cancelled one;
// InserirViagem writes '1' in a statement of its own.
void TF_IntegracaoMonitoramentoViagens::GravaStatusMonitoramento(const std::string& status) {
    db::Params p;
    p.CreateParam("STATUS").SetAsString(status);
    p.CreateParam("SEQUENCIAL_ROMANEIO").SetAsFloat(vSequencialRomaneio);
    framework::DataBase().RunAutonomous(
        "UPDATE /*PRG#9038*/ VELTA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = :STATUS "
        "WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
        p);
}

// Builds the whole trip, posts it and takes cod_viagem in the reply as proof of success. A refusal
// returns true with vErro set; an exception is rethrown. The body is built before the try, so an
// error there reaches the caller without the v* fields describing it.
bool TF_IntegracaoMonitoramentoViagens::InserirViagem(double AIdAPI, const std::string& ARecurso) {
    exibirLog("Enviando Viagem", kPreto);
    AbreRecurso(AIdAPI, ARecurso, "InserirViagem");
    // One reading of the clock serves both the trip and the company's offset, so the two cannot
    // fall on different sides of a change of offset.
    const rtl::TDateTime agora = rtl::Now();
    const std::string corpo =
        integrations::monitoramento::ViagemTrafegus(
            framework::DataBase(), vCodigoEmpresa, vSequencialRomaneio,
            Texto(Q_Romaneio, "POLYLINE_ROTEIRIZADOR"), agora,
            integrations::monitoramento::DeslocamentoEmpresa(vCodigoEmpresa, agora))
            .dump(2);
    vMsgRetorno.clear();
    const std::string identificador = "InserirViagem Romaneio: " + Chave();
    // Kept outside the try for the catch, where it is still empty if the request failed before a
    // reply was read.
    std::string mensagens;
    try {
        const Resposta r = Executa("POST", EnderecoRecurso(), corpo, true);
        ValidaStatusCode(r.status);
        const auto resposta =
            net::ParseJson<nlohmann::ordered_json>(r.texto, "Resposta JSON inválida");
        if (!resposta.is_object())
            throw rtl::Exception("Resposta JSON inválida: a resposta não é um objeto");
        // "mensagem" wins over "error" when both are present. dump() keeps the JSON form, so a
        // text is shown with its quotes.
        if (resposta.contains("mensagem"))
            mensagens = resposta["mensagem"].dump();
        else if (resposta.contains("error"))
            mensagens = resposta["error"].dump();
        const std::string codigo = getCamposJsonString(r.texto, "cod_viagem");
        // Without a code the load's status and trip id stay as they were, and the log row carries
        // 999 instead of the HTTP status.
        if (codigo.empty()) {
            exibirLog(mensagens, kVermelho);
            vErro = true;
            vMsgRetorno = "Falha";
            GravaLogIntegracao(ARecurso, 0, identificador, r.texto, corpo, Chave(), 999, AIdAPI);
            return true;
        }
        vStatusCode = r.status;
        db::Params p;
        p.CreateParam("ID_VIAGEM_TRAFEGUS").SetAsString(codigo);
        p.CreateParam("SEQUENCIAL_ROMANEIO").SetAsFloat(vSequencialRomaneio);
        // Status and trip id go in one statement, so the load cannot end up with status '1' from
        // here and no id.
        framework::DataBase().RunAutonomous(
            "UPDATE /*PRG#9038*/ VELTA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '1', "
            "ID_VIAGEM_TRAFEGUS = :ID_VIAGEM_TRAFEGUS WHERE SEQUENCIAL_ROMANEIO = "
            ":SEQUENCIAL_ROMANEIO",
            p);
        // Remembered for MudaStatusViagem, which falls back on it when the reloaded row shows no
        // trip id.
        viagemInserida_ = codigo;
        exibirLog("Viagem enviado com sucesso!", kVerde);
        vMsgRetorno = "Sucesso";
        vViagemFaturada = true;
        GravaLogIntegracao(ARecurso, 0, identificador, r.texto, corpo, Chave(), r.status, AIdAPI);
        return true;
    } catch (const std::exception&) {
        // The UPDATE and the log row are inside the try as well, so this can run after the
        // provider has already created a trip code.
        vStatusCode = ultimoStatus_;
        vRecurso = "InserirViagem";
        vJsonEnvio = corpo;
        vIdentificador = identificador;
        vMsgRetorno = "Falha";
        exibirLog("Atenção! Falha no Envio de Viagem - " + mensagens, kVermelho);
        throw;
    }
}

// Confirms or cancels the trip with the same PUT. A refusal returns true in both cases, but an
// exception differs: cancelling returns false, confirming aborts the caller.
bool TF_IntegracaoMonitoramentoViagens::MudaStatusViagem(bool cancelar, double AIdAPI,
                                                         const std::string& ARecurso) {
    const char* rotulo = cancelar ? "CancelarViagem" : "AtualizarViagem";
    exibirLog(cancelar ? "CancelarViagem" : "Efetivando Viagem", kPreto);
    AbreRecurso(AIdAPI, ARecurso, rotulo);
    // The trip id as stored, seen again (an insertion of this press included).
    Q_Romaneio.Close();
    Q_Romaneio.ParamByName("CODIGO_EMPRESA").SetAsInteger(vCodigoEmpresa);
    Q_Romaneio.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(vSequencialRomaneio);
    Q_Romaneio.Open();
    std::string viagem = Texto(Q_Romaneio, "ID_VIAGEM_TRAFEGUS");
    // A stored "0" counts as no id. With "0" in the row and 8123 remembered, 8123 is used; with
    // both empty the request goes out with "0".
    if ((viagem.empty() || viagem == "0") && !viagemInserida_.empty())
        viagem = viagemInserida_;
    if (viagem.empty())
        viagem = "0";
    const std::string endereco = rtl::StringReplace(EnderecoRecurso(), ":id_viagem",
                                                    net::PercentEncode(viagem), rtl::rfReplaceAll);
    nlohmann::ordered_json corpoJson;
    // Confirming sends {"status_viagem":{"id_novo_status":1}} and cancelling sends 2. These are
    // the provider's numbers; the local status becomes "2" or "3", so the two must not be mixed
    // up.
    corpoJson["status_viagem"]["id_novo_status"] = cancelar ? 2 : 1;
    const std::string corpo = " " + corpoJson.dump();
    const char* identificador = cancelar ? "Cancelamento viagem" : "Efetivando viagem";
    // Cancelling leaves vMsgRetorno alone on every path of this method.
    if (!cancelar)
        vMsgRetorno.clear();
    try {
        const Resposta r = Executa("PUT", endereco, corpo, true);
        // Only 201 is success. A refused cancellation is shown on screen but gets no log row,
        // unlike a refused confirmation.
        if (r.status != 201) {
            exibirLog(r.texto, kVermelho);
            if (!cancelar) {
                vMsgRetorno = "Falha";
                GravaLogIntegracao(ARecurso, 0, identificador, r.texto, corpo, Chave(), r.status,
                                   AIdAPI);
            }
            return true;
        }
        // Written only after the provider's 201, so a refused change keeps the load's previous
        // status.
        GravaStatusMonitoramento(cancelar ? "3" : "2");
        exibirLog(cancelar ? "Viagem Cancelada com sucesso!" : "Viagem Efetivada com sucesso!",
                  kVerde);
        if (!cancelar)
            vMsgRetorno = "Sucesso";
        GravaLogIntegracao(ARecurso, 0, identificador, r.texto, corpo, Chave(), r.status, AIdAPI);
        return true;
    } catch (const std::exception&) {
        vStatusCode = ultimoStatus_;
        vRecurso = rotulo;
        vJsonEnvio = corpo;
        vIdentificador = std::string(identificador) + " Pendente";
        if (cancelar) {
            exibirLog("Atenção! Falha no cancelamento da viagem - " + ultimaResposta_ +
                          ", verique no console de integração",
                      kVermelho);
            // Returning here keeps the cancellation from reaching the Abort below; the caller has
            // to check the result.
            return false;
        }
        vMsgRetorno = "Falha";
        exibirLog("Atenção! Falha na efetivação da viagem - " + ultimaResposta_, kVermelho);
        rtl::Abort();
    }
}

// The false selects confirmation. Despite the method's name, only the trip's status is sent, not
// its stops or documents.
bool TF_IntegracaoMonitoramentoViagens::AtualizarViagem(double AIdAPI,
                                                        const std::string& ARecurso) {
    return MudaStatusViagem(false, AIdAPI, ARecurso);
}

bool TF_IntegracaoMonitoramentoViagens::CancelarViagem(double AIdAPI, const std::string& ARecurso) {
    return MudaStatusViagem(true, AIdAPI, ARecurso);
}

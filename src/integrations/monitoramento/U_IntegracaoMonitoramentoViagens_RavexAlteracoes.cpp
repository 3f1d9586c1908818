// Ravex updates of registrations made earlier: a vehicle (its type, fleet
// number, capacities and tare) and a client as a reference point. A
// refusal or failure writes its red line and ends with the silent abort.

#include <nlohmann/json.hpp>

#include "integrations/monitoramento/U_IntegracaoMonitoramentoViagens.h"
#include "platform/net/Url.h"

using namespace velta;

bool TF_IntegracaoMonitoramentoViagens::alterarVeiculoRavex(double AIdAPI,
                                                            const std::string& ARecurso) {
    exibirLog("Enviando Atualização Veículo...", kPreto);
    AbreRecurso(AIdAPI, ARecurso, ARecurso);
    auto t = [&](const char* campo) { return Texto(Q_Veiculo, campo); };
    nlohmann::ordered_json corpo;
    // The vehicle is addressed by its own provider id and carries its
    // type's id (the owner's id names a carrier, not a vehicle).
    corpo["tipoVeiculoId"] = t("TIPOVEICULOID");
    corpo["frota"] = t("FROTA");
    corpo["peso"] = t("PESO");
    corpo["cubagem"] = t("CUBAGEM");
    corpo["tara"] = t("TARA");
    corpo["spot"] = true;
    ChamadaRavex c{"PUT", EnderecoRecurso() + net::PercentEncode(t("EQUIPAMENTOID")), corpo.dump()};
    c.falha = "Atenção! Falha na Atualização do Veículo - ";
    c.pendente = "Atualização de Veículo Pendente";
    return ChamaVeiculoRavex(c, ARecurso, AIdAPI);
}

bool TF_IntegracaoMonitoramentoViagens::alterarPontoReferencia(double AIdAPI,
                                                               const std::string& ARecurso) {
    exibirLog("Alterando Ponto de Referência...", kPreto);
    AbreRecurso(AIdAPI, ARecurso, ARecurso);
    ChamadaRavex c{"PUT", EnderecoRecurso() + net::PercentEncode(IdsPedido("PONTOREFERENCIAID")),
                   CorpoPontoReferencia(false)};
    c.falha = "Atenção! Falha na Alteração do Ponto de Referência - ";
    c.cauda.clear();
    c.pendente = Chave();
    c.abortaDeNovo = true;
    return ChamaRavex(c, ARecurso, SeNaoAtendido::Falha, [&](const Resposta& r) {
        const std::string id = getCamposJsonString(r.texto, "id");
        ExecutaSql(
            "UPDATE /*PRG#9038*/ VELTA_FIN.CLIENTE SET ID_INTEGRACAO_RAVEX = :ID "
            "WHERE CODIGO_CLIENTE = :CLIENTE",
            {{"ID", id}, {"CLIENTE", vCodigoCliente}});
        exibirLog("Ponto de Referência alterado com sucesso...", kVerde);
        GravaLogIntegracao(ARecurso, 0, "Update de Ponto de Referência Concluído", r.texto, c.corpo,
                           id, r.status, AIdAPI);
    });
}

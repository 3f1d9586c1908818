// PathFind: the loading confirmation of the load's orders on their route,
// the release request, its consultation and its reversal.

#include <nlohmann/json.hpp>

#include "integrations/monitoramento/U_IntegracaoMonitoramentoViagens.h"
#include "platform/net/JsonText.h"
#include "platform/net/Url.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;

namespace {

// Runs the four PathFind operations through one routine, OperaPathFind, driven by a table row per
// operation. Each public method passes its row index; the row gives the HTTP verb, the test that
// decides success, the status to store and the texts to show. The values of Teste choose that
// test: two look at the HTTP code, two at the "status" text of the JSON reply. A met test stores
// the new status and logs the exchange, while an exception fills the form's error fields and then
// aborts or returns false.
enum class Teste { Status200, Status202, Concluido, Revertido };

struct OperacaoPathFind {
    const char* inicio;
    const char* metodo;
    Teste teste;
    // Stored only when the test is met. Along the normal path the load goes "1", "2", "3", and a
    // reversal puts it back to "0".
    const char* statusGravado;
    const char* sucesso;
    int corSucesso;
    // Goes into the integration log on success; its counterpart for failures is pendente, which
    // goes into vIdentificador.
    const char* identificador;
    const char* rotulo;
    const char* pendente;
    const char* falha;
    // True makes a failure abort the whole button action; false, used by the reversal alone, makes
    // the method return false instead.
    bool relancaAbort;
};

// The position is the key: the methods at the end pass 0 to 3, and row 0 is also the one that gets
// a JSON body built. Reordering the rows would send the wrong request.
const OperacaoPathFind kOperacoes[] = {
    {"Enviando Carregamento dos Pedidos", "POST", Teste::Status200, "1",
     "Carregamento de Pedidos confirmado", TF_IntegracaoMonitoramentoViagens::kVerde,
     "Confirmação de Careregamento Concluído", "confirmarCarregamento",
     "Confirmação de Careregamento Pendente",
     "Atenção! Falha na Confirmação do Carregamento de Pedidos - ", true},
    {"Enviando Liberação de Viagem", "POST", Teste::Status202, "2",
     "Liberação de Viagem enviada, utilize o botão Resolve para verificar se a Viagem foi "
     "Liberada pelo sistema de monitoramento",
     TF_IntegracaoMonitoramentoViagens::kDestaque, "Liberação de Viagem Concluído", "liberarViagem",
     "Liberação de Viagem Pendente", "Atenção! Falha na Liberação da Viagem - ", true},
    {"Consultando Liberação de Viagem", "GET", Teste::Concluido, "3",
     "Processo de Liberação de Viagem Concluído", TF_IntegracaoMonitoramentoViagens::kVerde,
     "Processo de Liberação de Viagem Concluído", "ConsultarLiberacaoViagem",
     "Processo de Liberação de Viagem Pendente", "Atenção! Falha na Liberação da Viagem - ", true},
    {"Cancelando Liberação de Viagem", "POST", Teste::Revertido, "0",
     "Liberação de Viagem Cancelada", TF_IntegracaoMonitoramentoViagens::kVerde,
     "Processo de Cancelamento da Liberação de Viagem Concluído", "ReverterLiberacaoViagem",
     "Processo de Cancelamento da Liberação de Viagem Pendente",
     "Atenção! Falha no Cancelamento da Liberação da Viagem - ", false},
};

// The member "status" of a top-level reply object; raises when there is none.
std::string StatusDaResposta(const std::string& texto) {
    // Only a text value is accepted: {"status":"DONE"} gives DONE, while {"status":1} or an array
    // raises and ends in the failure branch of OperaPathFind.
    const nlohmann::json objeto = net::ParseJson(texto, "Resposta JSON inválida");
    if (!objeto.is_object() || !objeto.contains("status") || !objeto["status"].is_string())
        throw rtl::Exception("resposta sem status");
    return objeto["status"].get<std::string>();
}

}  // namespace

// Expects qual from 0 to 3. For row 0 it also needs Q_ValidaRotaMonitoramentoPOI open with rows,
// as ValidaParametrizacao leaves it; for the others Q_Romaneio must hold the load's route id.
bool TF_IntegracaoMonitoramentoViagens::OperaPathFind(int qual, double AIdAPI,
                                                      const std::string& ARecurso) {
    const OperacaoPathFind& op = kOperacoes[qual];
    const bool confirmacao = qual == 0;
    exibirLog(op.inicio, kPreto);
    // Stands outside the try, so an abort raised here reaches the caller directly, without the
    // error fields set in the catch.
    AbreRecurso(AIdAPI, ARecurso, op.rotulo);

    std::string endereco = EnderecoRecurso();
    std::string corpo = "{}";
    if (confirmacao) {
        nlohmann::ordered_json rota;
        nlohmann::ordered_json pois = nlohmann::ordered_json::array();
        Q_ValidaRotaMonitoramentoPOI.First();
        // The route id comes from the first row and stands for the whole load, while every row
        // adds a point of interest. Rows 7/A and 7/B give [{"idRoute":"7","pois":["A","B"]}].
        rota["idRoute"] = Texto(Q_ValidaRotaMonitoramentoPOI, "ROTA_MONITORAMENTO_ID");
        for (; !Q_ValidaRotaMonitoramentoPOI.Eof(); Q_ValidaRotaMonitoramentoPOI.Next())
            pois.push_back(
                Q_ValidaRotaMonitoramentoPOI.FieldByName("ROTA_MONITORAMENTO_POI").AsString());
        rota["pois"] = pois;
        corpo = "[" + rota.dump() + "]";
    } else {
        // The other three operations name the route in the address and send only "{}", which is
        // why the address, not the body, is what gets logged for them.
        endereco = rtl::StringReplace(
            endereco, ":idRoute", net::PercentEncode(Texto(Q_Romaneio, "ROTA_MONITORAMENTO_ID")),
            rtl::rfReplaceAll);
    }
    const std::string enviadoNoLog = confirmacao ? corpo : endereco;
    try {
        const Resposta r = Executa(op.metodo, endereco, corpo, false);
        bool atendido = false;
        switch (op.teste) {
            case Teste::Status200:
                atendido = r.status == 200;
                break;
            case Teste::Status202:
                atendido = r.status == 202;
                break;
            // The HTTP code is not looked at in the two JSON tests; only the reply's text decides.
            case Teste::Concluido:
                atendido = StatusDaResposta(r.texto) == "DONE";
                break;
            case Teste::Revertido:
                atendido = StatusDaResposta(r.texto) == "REVERTED";
                break;
        }
        if (!atendido) {
            // Not yet released is a normal answer, not a failure: nothing is stored, the load
            // stays at "2" and Resolve can be used again.
            if (op.teste == Teste::Concluido) {
                exibirLog("Processo de Liberação Viagem pendente no Pathfind", kDestaque);
                return true;
            }
            // A refused reversal is shown but keeps status "3", so Cancela stays available. The
            // true returned here means answered, not reverted.
            if (op.teste == Teste::Revertido) {
                exibirLog("statuscode: " + std::to_string(r.status) + " error: " + r.texto,
                          kVermelho);
                return true;
            }
            // For the two HTTP-code tests any other code is a failure; leaving here keeps the
            // status from being stored.
            rtl::Abort();
        }
        GravaStatusMonitoramento(op.statusGravado);
        if (confirmacao) {
            GravaLogIntegracao(ARecurso, 0, op.identificador, r.texto, enviadoNoLog, Chave(),
                               r.status, AIdAPI);
            exibirLog(op.sucesso, op.corSucesso);
        } else {
            exibirLog(op.sucesso, op.corSucesso);
            GravaLogIntegracao(ARecurso, 0, op.identificador, r.texto, enviadoNoLog, Chave(),
                               r.status, AIdAPI);
        }
        return true;
    } catch (const std::exception&) {
        // The reply object is out of scope here, so code and text come from the members holding
        // the last call. An exception from storing the status or the log also lands here, not only
        // one from the request.
        vStatusCode = ultimoStatus_;
        vRecurso = op.rotulo;
        vJsonEnvio = confirmacao ? corpo : "Apenas url: " + endereco;
        vIdentificador = op.pendente;
        exibirLog(std::string(op.falha) + ultimaResposta_ +
                      (confirmacao ? ", verique no console de integração" : ""),
                  kVermelho);
        // With the abort, OperacaoEnvia never goes on to the release after a failed confirmation.
        if (op.relancaAbort)
            rtl::Abort();
        return false;
    }
}

bool TF_IntegracaoMonitoramentoViagens::ConfirmarCarregamento(double AIdAPI,
                                                              const std::string& ARecurso) {
    return OperaPathFind(0, AIdAPI, ARecurso);
}

bool TF_IntegracaoMonitoramentoViagens::LiberarViagem(double AIdAPI, const std::string& ARecurso) {
    // Used by Envia right after the confirmation and by Resolve when the load stopped at status
    // "1".
    return OperaPathFind(1, AIdAPI, ARecurso);
}

bool TF_IntegracaoMonitoramentoViagens::ConsultarLiberacaoViagem(double AIdAPI,
                                                                 const std::string& ARecurso) {
    return OperaPathFind(2, AIdAPI, ARecurso);
}

bool TF_IntegracaoMonitoramentoViagens::ReverterLiberacaoViagem(double AIdAPI,
                                                                const std::string& ARecurso) {
    return OperaPathFind(3, AIdAPI, ARecurso);
}

#pragma once

// The integration console's JSON client: the outside APIs and resources of
// VELTA_MAT.INTEGRACAO_API / INTEGRACAO_RECURSO, a JSON post to one of them,
// and the log of every call in VELTA_MAT.INTEGRACAO_LOG.
//
// The log rows and the resource updates are written as autonomous work of
// the shared connection (Database::RunAutonomous): they are committed apart
// from the caller's transaction, survive its rollback and never wait on it.
// With a transaction open they are written as soon as it ends.

#include <chrono>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/ui/Component.h"

class TConexao : public velta::ui::Component {
    VELTA_UI_CLASS("TConexao")
public:
    explicit TConexao(velta::ui::Component* owner = nullptr, std::string name = "Conexao");

    // Time-outs of a call (settings: VELTA_WEBHOOK_CONNECT_TIMEOUT_MS and
    // VELTA_WEBHOOK_TIMEOUT_MS, 10 s and 30 s by default), so that the
    // interface thread never hangs on a silent server.
    std::chrono::milliseconds TempoConexao{10000};
    std::chrono::milliseconds TempoTotal{30000};

    // A resource of that name (any case) of an API whose name contains
    // ANomeApi (any case) and whose URL is set.
    bool RecursoHabilitado(std::string_view ANomeApi, std::string_view ANomeRecurso);
    // The resource's STORED_PROCEDURE (same conditions); ANomeRecurso when none.
    std::string RetornaNomeServico(std::string_view ANomeApi, std::string_view ANomeRecurso);
    // "delete" for "D...", "insert" for "I...", "update" for anything else.
    static std::string RetornaOperacao(std::string_view AOperacao);
    // {"documento":..., "operacao":..., "id_integracao": <number>}.
    static nlohmann::ordered_json RetornaHeadJson(std::string_view ADocumento,
                                                  std::string_view AOperacao,
                                                  std::string_view Aid_integracao);

    // Sends AJson to the API named ANomeApi (exact name, any case) at the
    // service path AServico with the verb of AOperacao, logs the call under
    // the word of AMetodoLog and the key Aid_integracao, and returns the
    // reply; with AJsonRetorno "N", "OK" for a reply whose "status" is "OK".
    std::string RequestJson(std::string_view ANomeApi, std::string_view AOperacao,
                            std::string_view AServico, std::string_view Aid_integracao,
                            const nlohmann::ordered_json& AJson, int& AStatusCode,
                            std::string_view AMetodoLog, std::string_view AJsonRetorno);

    // The operation code of an operation text: 0 "I", 1 "U", 2 "G", 3 "D", 4 any other.
    static int CodigoOperacao(std::string_view texto);

private:
    static std::string RetornaJsonErro(const std::string& texto);
    std::string RetornaNomeRecurso(std::string_view ANomeApi, std::string_view AServico);
    void GravaLogIntegracao(const std::string& servico, int codigoOperacao, int statusCode,
                            const std::string& chave, const std::string& jsonEnvio,
                            const std::string& jsonRetorno, const std::string& identificador,
                            const std::string& nomeApi, const std::string& mensagem);
};

#pragma once

// The card checkout's connection to the integration console: the console
// API found by its id, its resources, a JSON call with basic or bearer
// authentication over any verb, and the log of every call.
//
// It opens a connection of its own on the shared connection's database
// (same file, user and after-connect steps), so that what an operation
// writes (the order's card columns, the history, the token, the log) is
// committed on its own, apart from any work of the calling screen. Call it
// with no write of the screen under way: the database has one writer.

#include <chrono>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "framework/global/DataBaseAccess.h"

namespace velta::db {
class Database;
class Params;
}  // namespace velta::db

enum class TAutenticacao {
    BASIC,   // USUARIO and SENHA of the API (RFC 7617)
    OAUTH2,  // TOKEN of the API as bearer token (RFC 6750)
};

class TTavoroniCheckoutConn {
public:
    // Connects at once; "Não foi possível conectar ao banco de dados." when
    // the library has no shared connection to take the database from.
    TTavoroniCheckoutConn();
    ~TTavoroniCheckoutConn();
    TTavoroniCheckoutConn(const TTavoroniCheckoutConn&) = delete;
    TTavoroniCheckoutConn& operator=(const TTavoroniCheckoutConn&) = delete;

    // Time-outs of a call (settings VELTA_CHECKOUT_CONNECT_TIMEOUT_MS and
    // VELTA_CHECKOUT_TIMEOUT_MS; 10 s and 30 s by default).
    std::chrono::milliseconds TempoConexao{10000};
    std::chrono::milliseconds TempoTotal{30000};

    velta::db::Database& FDConnection() { return *conexao_; }
    // The first row of a query on this connection; none when it has no row.
    std::optional<velta::framework::Row> Linha(std::string_view sql,
                                               const velta::db::Params& params);
    void Executa(std::string_view sql, velta::db::Params& params);

    // The API of that id has a URL and a resource of that name (any case).
    bool RecursoHabilitado(std::string_view AIdAPI, std::string_view ANomeRecurso);
    // The resource's STORED_PROCEDURE (its service path); ANomeRecurso when none.
    std::string RetornaNomeServico(std::string_view AIdAPI, std::string_view ANomeRecurso);

    // Calls the API with the verb of AOperacao ("I" POST, "U" PUT, "G" GET,
    // "D" DELETE, other PATCH) at AServico, or AServico + "/" + AParametro
    // (the caller encodes what it puts into AParametro). Never raises: "OK",
    // or the error object {"errorCode","status","message"} as text. The
    // reply body goes to AJsonRetorno, the HTTP status to AStatusCode. A
    // payments query (AVerificaVigencia) answered 404 with an empty body
    // while the authorisation is no longer valid reads as an expired payment.
    std::string RequestJson(std::string_view AIdAPI, std::string_view AOperacao,
                            std::string_view AServico, std::string_view ARecurso,
                            std::string_view Aid_integracao, const nlohmann::ordered_json& AJson,
                            std::string_view AParametro, int& AStatusCode,
                            std::string& AJsonRetorno, std::string_view AMetodoLog,
                            TAutenticacao AAutenticacao, bool AVerificaVigencia, bool ADataVigente);

    // The payments reply that stands for an expired payment.
    static std::string RetornaJsonPagamentoExpirado();
    static std::string RetornaJsonErro(const std::string& texto);

private:
    void GravaLogIntegracao(std::string_view idApi, std::string_view recurso,
                            const std::string& retorno, const std::string& envio,
                            std::string_view chave, int statusCode, int codigoOperacao);
    std::unique_ptr<velta::db::Database> conexao_;
};

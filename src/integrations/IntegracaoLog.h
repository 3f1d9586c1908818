#pragma once

// The one writer of VELTA_MAT.INTEGRACAO_LOG: the integration store's JSON
// client, the card checkout's connection and the trip-monitoring console
// each describe their row and their options, and one autonomous block finds
// the resource, draws the id, resolves earlier pending rows when asked,
// inserts the row and moves the resource's pointer. The block is committed
// apart from any transaction of the caller (Database::RunAutonomous): with
// one open it runs right after it ends, and survives its rollback.

#include <cstddef>
#include <optional>
#include <string>

namespace velta::db {
class Database;
}

namespace velta::integrations {

struct LinhaLogIntegracao {
    // The resource: NOME_RECURSO (any case) of API `idApi`, or, without an
    // API, of any API whose STORED_PROCEDURE contains `servico` (upper case).
    std::string nomeRecurso;
    std::optional<double> idApi;
    std::string servico;
    // The resource's ID_INTEGRACAO_RECURSO when the caller has read it
    // already: the block then neither looks it up nor checks it exists.
    std::optional<double> idRecurso;

    // The row.
    std::optional<double> idLog;  // drawn from VELTA_MAT.SQ_INTEGRACAO_LOG when empty
    std::string identificador;
    std::string chave;
    std::string situacao;
    int pendente = 1;  // RESOLVE_INTEGRACAO
    std::string jsonEnvio;
    std::string jsonRetorno;
    std::string mensagemRetorno;

    // Options.
    // Earlier pending rows of the same resource, identifier and key are
    // marked resolved by this one; the resource's pointer and summary then
    // move only when none was.
    bool resolvePendentes = false;
    // JSON_RETORNO and MENSAGEM_RETORNO cut to this many characters (0: whole).
    std::size_t limiteTexto = 0;
    // PONTEIRO_INTEGRACAO moves to the time of the row.
    bool atualizaPonteiro = true;
    // ULTIMA_MENSAGEM of the resource; empty: left as it is.
    std::string resumo;
};

// Writes the row on `base` (nothing when the resource does not exist).
void GravaLinhaLogIntegracao(db::Database& base, const LinhaLogIntegracao& linha);

// The first `limite` characters (not bytes) of a UTF-8 text.
std::string PrimeirosCaracteres(const std::string& texto, std::size_t limite);

}  // namespace velta::integrations

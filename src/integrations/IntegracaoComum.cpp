/*
 * Fixed translation tables from operation codes and statuses to the words used in log rows and
 * requests, plus the reading of time-outs from the environment. The functions keep no state, and
 * the texts they return are string literals, so callers may hold the pointers.
 */
#include "integrations/IntegracaoComum.h"

#include <cstdlib>

namespace velta::integrations {

std::chrono::milliseconds TempoConfigurado(const char* nome, std::chrono::milliseconds padrao) {
    const char* text = std::getenv(nome);
    if (!text || !*text)
        return padrao;
    // Text without a leading number gives 0 and so the fallback, as do zero and negative values;
    // "1500ms" is read as 1500.
    const long value = std::strtol(text, nullptr, 10);
    return value > 0 ? std::chrono::milliseconds(value) : padrao;
}

const char* PalavraOperacao(int codigo) {
    switch (codigo) {
        case 0:
            return "INCLUSÃO";
        case 1:
            return "ALTERAÇÃO";
        case 2:
            return "CONSULTA";
        case 3:
            return "EXCLUSÃO";
        default:
            return "PATCH";
    }
}

// The ranges leave gaps: 429 or 0, for example, reaches the last line and stays pending. 10061 is
// no HTTP status but the Windows sockets code for a refused connection.
SituacaoLog SituacaoDoStatus(int status) {
    if (status >= 200 && status <= 299)
        return {"Integração Concluida", "Integração OK", 0};
    if (status >= 300 && status <= 414)
        return {"Integração Pendente (Cliente)", "Integração com pendências", 1};
    if (status >= 500 && status <= 511)
        return {"Integração Pendente (Servidor)", "Integração com pendências", 1};
    if (status == 10061)
        return {"Conexão Recusada (Servidor não está online)", "Não Houve Integração", 1};
    return {"ERRO DESCONHECIDO", "Integração com pendências", 1};
}

SituacaoLog SituacaoDoStatusMonitoramento(int status) {
    if (status == 999)
        return {"Integração Pendente (Falha)", "Integração com pendências", 1};
    // Must be caught before delegating, since SituacaoDoStatus would give 10061 its own text.
    if (status == 10061)
        return {"ERRO DESCONHECIDO", "Integração com pendências", 1};
    return SituacaoDoStatus(status);
}

const char* VerboHttp(int codigo) {
    switch (codigo) {
        case 0:
            return "POST";
        case 1:
            return "PUT";
        case 2:
            return "GET";
        case 3:
            return "DELETE";
        default:
            return "PATCH";
    }
}

}  // namespace velta::integrations

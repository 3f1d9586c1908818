#pragma once

// What the integration console's clients share: the word of an operation
// and the situation of an HTTP status in a log row, the verb of an
// operation code (0 "I", 1 "U", 2 "G", 3 "D", 4 any other), and the
// time-outs of a call taken from the settings.

#include <chrono>

namespace velta::integrations {

// The setting (milliseconds, from the environment) or the fallback.
std::chrono::milliseconds TempoConfigurado(const char* nome, std::chrono::milliseconds padrao);

// "INCLUSÃO", "ALTERAÇÃO", "CONSULTA", "EXCLUSÃO", "PATCH".
const char* PalavraOperacao(int codigo);

struct SituacaoLog {
    const char* situacao;  // SITUACAO of the log row
    const char* resumo;    // ULTIMA_MENSAGEM of the resource
    int pendente;          // RESOLVE_INTEGRACAO
};
SituacaoLog SituacaoDoStatus(int status);
// The trip-monitoring console's reading: 999 (a refusal made without a
// call) is "Integração Pendente (Falha)", and a refused connection is not
// told apart.
SituacaoLog SituacaoDoStatusMonitoramento(int status);

// POST, PUT, GET, DELETE, PATCH.
const char* VerboHttp(int codigo);

}  // namespace velta::integrations

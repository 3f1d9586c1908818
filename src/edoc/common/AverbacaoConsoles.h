#pragma once

// The cargo-insurance endorsement of CT-e at the insurer, as both
// electronic-document consoles run it after a CT-e send, resolve or
// cancellation and from "Averbar Seguro": each CT-e of the list endorsed
// (a cancelled one gets the endorsement's cancellation), then the cancelled
// CT-e whose cancellation is still pending at an insurer that retries
// within its days; each answer recorded on the CT-e's insurance rows, its
// trip orders' insurance and the insurance of the MDF-e carrying it, in a
// transaction of its own, so that an accepted protocol survives a later
// failure. The user's marks are restored after the run.

#include <functional>
#include <string>

#include "edoc/common/IntegracoesPagamento.h"

namespace velta::db {
class Dataset;
class Query;
}  // namespace velta::db
struct TXMLAverbacao;

struct ConsultasAverbacao {
    // The pending cancellations (SqlCtePendenteAverbacaoSeguro).
    velta::db::Query& pendentes;
    // The console's selected-CT-e query (the CT-e under key 1).
    velta::db::Query& cteSelecionado;
    LogIntegracao log;
    // The console's list marked again from the selected-CT-e query.
    std::function<void(velta::db::Query&)> remarcar;
};

// ID_CTE of the cancelled CT-e with a pending insurance row (responsible 4,
// an earlier answer) at an insurer that resends within NUMERO_DIA_ENVIO days.
std::string SqlCtePendenteAverbacaoSeguro();
// The run over `query` (ID_CTE, SITUACAO, NUMERO_DOCUMENTO) and the pending
// cancellations; errors logged in red, never raised.
void ProcessarAverbacaoCTe(ConsultasAverbacao& c, velta::db::Query& query);
void AverbarDocumentosCTe(ConsultasAverbacao& c, velta::db::Dataset& query);
// Key 1 := the pending cancellations; the selected-CT-e query opened on them.
velta::db::Query* SelecionarCTeAverbacaoPendente(ConsultasAverbacao& c);
// One answer on the CT-e's rows ("P" unless accepted: "A", or "C" for a
// cancellation).
void GravarRetornoAverbacao(const TXMLAverbacao& retorno, bool cancelamento, double id_cte);

#pragma once

// The carrier's e-mail of a load, as both electronic-document consoles
// queue it after a send: for the loads of the authorised invoices whose
// carrier asks for it, one notification per carrier address and message,
// a message listing at most ten invoices of one load ("CONTINUE..." when
// the load goes on in the next), from the carrier's e-mail template with
// the load's plate and number, the company's and the carrier's names. A
// missing template or address is logged and the next message follows.

#include <functional>
#include <string>
#include <vector>

#include "edoc/common/IntegracoesPagamento.h"
#include "edoc/expedition/ExpedicaoNotificacao.h"

namespace velta::db {
class Dataset;
class Query;
}  // namespace velta::db

struct ConsultasTransportadora {
    velta::db::Query& transportadora;
    velta::db::Query& autoTexto;
    velta::db::Query& dadosEmail;
    LogIntegracao log;
};

// The files to attach to one message of these access keys (written by the
// console, deleted after the message is queued); raising queues nothing of
// that message. None: messages without files.
using AnexosTransportadora = std::function<void(const std::vector<std::string>& chaves,
                                                std::vector<velta::edoc::TAnexoFila>& anexos)>;

// The run over the invoices of `query` (SITUACAO, ID_NOTA_FISCAL).
void EnviarEmailTransportadora(ConsultasTransportadora& c, velta::db::Dataset& query,
                               const AnexosTransportadora& anexar = {});

#pragma once

// A queued e-mail of the console (VELTA.NOTIFICACAO) with its files
// (VELTA.NOTIFICACAO_ANEXO), stored together or not at all: the files are
// read first, then the notification and its attachments are written in one
// transaction (a savepoint inside the caller's), so that no e-mail is queued
// without its files.

#include <string>
#include <vector>

#include "platform/rtl/Variant.h"

namespace velta::db {
class Database;
}

namespace velta::edoc {

struct TNotificacaoFila {
    rtl::Variant idProcesso;
    std::string remetente;
    std::string destinatario;
    std::string assunto;
    std::string mensagem;
    std::string tabela;
    std::string chave;
    double codigoEmpresa = 0;
    // DATA_CRIACAO the day without its time (the carrier's e-mail).
    bool somenteData = false;
};

// A file to attach: its path and the name it is stored under.
struct TAnexoFila {
    std::string caminho;
    std::string nome;
};

// Queues the notification (its id from VELTA.SQ_NOTIFICACAO) and its files;
// raises with nothing stored when a file cannot be read or a write fails.
double gravarNotificacaoFila(db::Database& db, const TNotificacaoFila& n,
                             const std::vector<TAnexoFila>& anexos);

}  // namespace velta::edoc

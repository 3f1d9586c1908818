#pragma once

// Sending the queued e-mails (VELTA.NOTIFICACAO) through the company's mail
// server (SERVIDOR_SMTP and PORTA_SMTP of VELTA_NFE.PARAMETROS, the account
// of USUARIO_AUT_SMTP and SENHA_EMAIL, its EMAIL_REMETENTE the sender of a
// row without one): a row the server accepted is marked sent (ENVIADO 1,
// DATA_ENVIO); a row it did not keeps ENVIADO 0 and the reason in
// ERRO_ENVIO, so that a message saying an e-mail was sent is true.
//
// An e-mail goes out only once the rows that queue it are committed: a
// transaction rolled back has sent nothing.

#include <functional>
#include <string>
#include <vector>

namespace velta::db {
class Database;
}

namespace velta::framework {

// Sends the queued notification `id` with its attachments now; "" when the
// server accepted it, else the reason (also stored on the row). A row
// already sent is not sent again.
std::string enviarNotificacaoFila(db::Database& db, double id);

// True when the company keeps a mail server the library sends through.
bool empresaEnviaEmail(db::Database& db, double codigoEmpresa);

// What became of one notification: "" sent, else why not.
using TAvisoEnvio = std::function<void(double id, const std::string& erro)>;

// Sends the notifications `ids` once what queued them is committed: at once
// when no transaction is open; otherwise right after the caller's Commit
// (Database::AfterCommit); a rollback drops the sending and `aviso` hears
// nothing. `aviso` hears the outcome of each one sent or refused; it may run
// after the transaction, so it must capture values, not references to
// locals.
void enviarNotificacoesConfirmadas(db::Database& db, const std::vector<double>& ids,
                                   const TAvisoEnvio& aviso);

}  // namespace velta::framework

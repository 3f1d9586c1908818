#pragma once

// Sending the queued e-mails (VELTA.NOTIFICACAO) through the company's mail
// server (SERVIDOR_SMTP and PORTA_SMTP of VELTA_NFE.PARAMETROS, the account
// of USUARIO_AUT_SMTP and SENHA_EMAIL, its EMAIL_REMETENTE the sender of a
// row without one): a row the server accepted is marked
// sent (ENVIADO 1, DATA_ENVIO); a row it did not keeps ENVIADO 0 and the
// reason in ERRO_ENVIO, so that a message saying an e-mail was sent is true.

#include <string>

namespace velta::db {
class Database;
}

namespace velta::edoc {

// Sends the queued notification `id` with its attachments; "" when the
// server accepted it, else the reason (also stored on the row). A row
// already sent is not sent again.
std::string enviarNotificacaoFila(db::Database& db, double id);

}  // namespace velta::edoc

#pragma once

// What both consoles do for a point-of-sale coupon (VELTA_PDV.CUPOM) before
// and around a document-server operation: the server parameters of a
// company's point of sale, the coupon's operation log, the reading of the
// NFC-e status reply, the contingency reasons, the coupon's situation writes
// and its look-ups.

#include <string>

namespace velta::db {
class Database;
class Dataset;
class Query;
}  // namespace velta::db

namespace velta::ui {
class ComboBox;
class RichEdit;
}  // namespace velta::ui

enum class TTipoConexao;
enum class TOrigemEnvio_Log;
struct TParametrosManager;
struct TRetornoManager;
struct TStatusNFCe;

// The connection of the coupon's statements for the kind given: the point of
// sale's (tcDBE) or the system's (tcBDE).
velta::db::Database& conexaoCupom(TTipoConexao tipo);

// The document-server parameters of a company's point of sale (one terminal,
// or any when the terminal is 0): :CODIGO_EMPRESA, :SEQUENCIAL_PDV.
void sqlParametrosPDV(velta::db::Query& q);

// Opens the point-of-sale parameters of the company and terminal.
void abrirParametrosPDV(velta::db::Query& q, int empresa, double sequencialPdv);

// The server's account from the current row of a parameter query.
TParametrosManager lerParametrosManager(velta::db::Dataset& q);

// One entry of the coupon's operation log. The database part runs for the
// point of sale and the background sender, or on "Gravar": nothing for
// coupon 0; with a progress control its lines go to LOG_OPERACAO_VENDA
// (after the coupon's stored log on the console's "Gravar"), without one
// the text goes to LOG_OPERACAO_ENVIO. Then "   " + the text is appended to
// the control (not on "Gravar"): the stored log never holds the call's own
// line.
void registrarLogCupom(TOrigemEnvio_Log origem, TTipoConexao conexao, const std::string& ocorrencia,
                       velta::ui::RichEdit* fita, double idCupom);

// The NFC-e service status reply: environment, mode (Normal 0, FSDA or FS
// 1, DPEC 2, SCAN 3, any other text keeps `modo`), SCAN and SEFAZ
// situations.
TStatusNFCe lerStatusNFCe(const std::string& retorno, int modo = 0);

// Appends each non-blank reason of the ";"-separated list, trimmed, to the
// combo (emptied first when `limpar`) and leaves it without a selection.
void carregarMotivosContingencia(const std::string& motivos, velta::ui::ComboBox& combo,
                                 bool limpar);

// The coupon's situation set to "P", "D" or "G" on the point-of-sale
// connection; a failure raises the situation's own text and the database's
// message.
void gravarSituacaoCupom(double idCupom, const std::string& situacao);

// "A" with the reply's protocol, authorisation date (now when empty) and key
// (the stored one when the reply has none), for the reply's coupon.
void marcarCupomAutorizado(const TRetornoManager& retorno);

// The cancellation protocol of the coupon.
void gravarProtocoloCancelamentoCupom(const std::string& protocolo, double idCupom);

// VELTA_PDV.DESCRICAO_SITUACAO of the letter, at most 100 characters; a
// failure shows a warning and answers "".
std::string descricaoSituacaoCupom(const std::string& situacao);

// The coupon's company (0 when there is no such coupon).
double empresaDoCupom(double idCupom);

#pragma once

// A received document (an NF-e or CT-e imported by the inbound-invoice
// screen) on either electronic-document console: its stored XML saved where
// the person chooses, and its official PDF fetched from the document server
// and opened, or printed on the server's printer.

#include <functional>
#include <string>

class TManagerEdoc;

namespace velta::db {
class Query;
}
namespace velta::ui {
class Component;
}

namespace velta::edoc {

// The log line of a console: its text and colour.
using LogRecebido = std::function<void(const std::string& texto, int cor)>;
inline constexpr int kCorRecebidoErro = 255;
inline constexpr int kCorRecebidoSucesso = 32768;
inline constexpr int kCorRecebidoProgresso = 0;

// The stored XML of a key (:CHAVE) in the received-document register.
void sqlXmlRecebido(db::Query& q);

// "Exportar": without a stored XML the Sefaz line in red; with one, the save
// dialog on "<file name>.xml" and, when confirmed, the XML written as stored.
void ExportaXmlRecebido(ui::Component* dono, db::Query& xml, const std::string& chave,
                        const LogRecebido& log);

// "Visualizar" (the server's PDF merged and opened) or "Imprimir" (the
// server prints it) of the key: an NF-e (`nfe`, printed on `impressora`) or
// a CT-e. A server answer with "EXCEPTION" is logged in red and aborts.
void DocumentoRecebidoServidor(TManagerEdoc& servidor, const std::string& tipo, bool nfe,
                               const std::string& chave, const std::string& impressora,
                               const LogRecebido& log);

}  // namespace velta::edoc

#pragma once

// Re-invoicing of returned goods: the routines that put a re-invoicing
// order into the load of its return report (VELTA_VEN.ROMANEIO), link them
// (VELTA_VEN.BOLETIM_PEDIDO_REFATURADO) and undo such an order.
//
// The return report screens open the order with origin "BO" and hand over
// what they hold: the report, the vehicle of the return, the report row and
// a slot that receives the order header. Here that is
// TBoletimRefaturamento, reached through the global BoletimRefaturamento
// (set by the report screen, or by a test, while the order is open).

#include <string>

#include "platform/rtl/Variant.h"

namespace velta::db {
class Database;
class Query;
}  // namespace velta::db

struct TBoletimRefaturamento {
    double id_boletim_ocorrencia_dev = 0;
    // The vehicle of the return.
    std::string uf_placa, placa_veiculo, placa_carreta, placa_carreta2, numero_lacre;
    velta::rtl::Variant codigo_veiculo, sequencial_transportadora;
    // The report row as the report screen shows it.
    double pendente_refaturamento = 0;
    std::string desc_rafaturamento;
    // The report screen keeps the report pending when a re-invoicing order
    // is undone.
    bool mantemPendente = false;
    // The order header, handed over after each save of the header.
    velta::db::Query* cabecalho = nullptr;
};

extern TBoletimRefaturamento* BoletimRefaturamento;

// A plate of 7 characters (old "ABC1234" and Mercosur "ABC1D23") as stored
// with the blank after the letters; other plates as typed, empty as "".
std::string FormataPlaca(const std::string& placa);

// The load of the report's first re-invoicing order that is neither
// invoiced nor has a cancelled outbound invoice; 0 when none.
double RomaneioAbertoBoletim(velta::db::Database& db, double boletim);

// Puts order `pedido` into the report's open load, creating the load from
// the order (company, issue date, region) and the report's vehicle when
// there is none; links them and closes the order. One transaction; raises
// "Problemas ao Gerar o Romaneio! \r" or "Problemas ao Relacionar ..."
// followed by the database's text.
void GerarRomaneioRefaturamento(velta::db::Database& db, const TBoletimRefaturamento& boletim,
                                double pedido);

// Links the load and the order to the report (updates the row or inserts
// it).
void RelacionaPedidoBoletim(velta::db::Database& db, double romaneio, double pedido,
                            double boletim);

// Undoes a re-invoicing order in one transaction: the report's pending flag
// cleared (unless the report screen keeps it), the links, the items and the
// order deleted; then the report row is refreshed.
void DesfazerRefaturamento(velta::db::Database& db, TBoletimRefaturamento& boletim, double pedido);

// The report's pending flag and its text ("SIM" when nothing is pending of a
// re-invoiced report, else "NÃO").
void AtualizaSituacaoRefaturamentoBoletim(velta::db::Database& db, TBoletimRefaturamento& boletim);

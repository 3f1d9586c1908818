#pragma once

// Cuts of order items, without a screen: cutting a quantity off an item,
// and discarding or reclaiming pending cuts into an order. The dialogs
// "Cortar Produto do Pedido" and "Lista de Cortes de Produtos" call these.
//
// A cut is pending while it is not discarded and its whole boxes
// (QTDE_CORTE) exceed what was reclaimed (QUANTIDADE_RESGATADA, in boxes).
// A recovery takes at most the pending boxes and the boxes available for
// production today; the order receives that share (boxes of a unit item,
// the matching share of the cut's kilos for a weight item) and
// QUANTIDADE_RESGATADA grows by the boxes taken.

#include <string>
#include <vector>

namespace velta::db {
class Database;
}

namespace velta::orders::cortes {

// Cut measures as the lists show them (whole boxes rounded up, kilos).
extern const char* const kQtdeCorte;  // SQL expression over I (item) and PR (product)
extern const char* const kPesoCorte;

// "code - description" of the item's product when the item has expedited
// lots (it cannot be cut); empty when it can.
std::string ProdutoEmExpedicao(db::Database& db, double item);

// The refusal of a cut of `quantidade` with `justificativa` of an item whose
// original quantity is `original` and already cut `cortado`; empty when the
// cut may go on.
std::string RecusaCorte(double quantidade, const std::string& justificativa, double original,
                        double cortado);

// Cuts `quantidade` off the item in one transaction (the cut columns in
// replication mode); the item keeps max(0, QUANTIDADE - quantidade), and is
// marked shipped when nothing is left. Re-checks the refusal on the stored
// item inside the transaction and raises its text.
void CortaItem(db::Database& db, double item, double quantidade, const std::string& justificativa);

// Marks the cuts of `itens` discarded (date and database user), one
// transaction.
void DescartaCortes(db::Database& db, const std::vector<double>& itens);

struct Recuperado {
    double item = 0;        // the cut item
    double caixas = 0;      // boxes reclaimed
    double quantidade = 0;  // what the order received, in the unit of the order's item
};

// Reclaims the pending cuts of `itens` into order `pedido` in one
// transaction (see above); cuts without available boxes are left as they
// are. Returns what each reclaimed cut gave.
std::vector<Recuperado> RecuperaCortes(db::Database& db, double pedido,
                                       const std::vector<double>& itens);

}  // namespace velta::orders::cortes

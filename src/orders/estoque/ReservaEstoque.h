#pragma once

// Reservations of cold-store boxes and pallets for an order item, without a
// screen: the selection queries of the boxes and pallets still available
// for sale, and the reservation of the chosen ones.
//
// A box is available for product :SEQUENCIAL_PRODUTO (a main product) when
// it has been labelled at least the product's incubation time ago, lies on a
// pallet closed or in stock ('C', 'I') whose address (the pallet's, else the
// box's) is in a warehouse of a company with sales parameters, in a chamber
// for sale that is not the company's separation chamber, is neither shipped
// nor cancelled, and neither it nor its pallet is reserved or being
// separated. A pallet is offered with the count (or, for products moved by
// quantity, the summed quantity) of its available boxes.
//
// Each reservation is one transaction: every chosen box or pallet is
// checked again inside it as still free; one taken meanwhile refuses the
// whole reservation with a message naming it, and nothing is reserved.

#include <string>
#include <vector>

namespace velta::db {
class Database;
}

namespace velta::orders::estoque {

// The selection queries: the original text, the search filter line for a
// typed text (bound as :PESQUISA, '%' + text + '%'; empty text, no line),
// and the order line. Columns: SELECIONADO (0), ID_LOTE_ENTRADA,
// NUMERO_CAIXA, ID_PALLET, CAMARA, ENDERECO, DATA_PRODUCAO, DATA_VALIDADE,
// QUANTIDADE (boxes); ID_PALLET, CAMARA, ENDERECO, DATA_PRODUCAO,
// DATA_VALIDADE, QUANTIDADE (pallets).
std::string SqlCaixas();
std::string FiltroCaixas();
std::string SqlPallets();
std::string FiltroPallets();
extern const char* const kOrdemSelecao;

// Reserves the boxes (ID_LOTE_ENTRADA) for the item.
void ReservaCaixas(db::Database& db, double item, const std::vector<double>& caixas);

struct PalletEscolhido {
    double pallet = 0;
    double quantidade = 0;  // what the selection showed available
};

// Reserves pallets for the item in their order while units are missing:
// each takes its available quantity or what is still missing, whichever is
// smaller. `faltam` = the item's units less those already reserved. Returns
// the number of pallet reservations written.
int ReservaPallets(db::Database& db, double item, double faltam,
                   const std::vector<PalletEscolhido>& pallets);

// Units reserved for the item: the pallets' reserved quantities plus its
// reserved boxes.
double QuantidadeReservada(db::Database& db, double item);

}  // namespace velta::orders::estoque

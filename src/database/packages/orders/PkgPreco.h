#pragma once

// The price packages of sales orders: the price list of an order item
// (VELTA_VEN.PKG_TABELA_PRECO), the item total, the items awaiting a price
// release and the average weight (VELTA_VEN.PKG_ITEM_PEDIDO), the sold-unit
// factor (VELTA_VEN.PKG_ITEM_PRECO) and the gross weight of a product
// (VELTA_VEN.PESO_BRUTO_PRODUTO).

#include <string>

#include "platform/rtl/Currency.h"
#include "platform/rtl/Variant.h"

namespace velta::db {
class Database;
}

namespace velta::database {

void RegisterPkgTabelaPreco();
void RegisterPkgItemPedido();
void RegisterPkgItemPreco();

// What the price list of an item is computed for (the fifteen arguments of
// PPL_TABELA_PRECO; Null arguments count as 0).
struct EntradaPreco {
    double tabela = 0;
    double produto = 0;
    double empresa = 0;
    double cliente = 0;
    double condicao = 0;
    double data = 0;  // date and time; the day counts
    double linha = 0;
    double regiao = 0;
    double representante = 0;
    double especie = 0;
    double secao = 0;
    double peso = 0;
    double quantidadePrevista = 0;
    double itemPedido = 0;
    double campanhaFifo = 0;
};

// The row of the price list. `encontrado` is false when the product has no
// price in the table (the function then yields no row).
struct LinhaPreco {
    bool encontrado = false;
    double vendaLiberada = 0;
    rtl::Currency precoFifo;
    rtl::Currency precoTabela;
    rtl::Currency precoLiberado;
    rtl::Currency precoAcordo;
    rtl::Currency precoPromocao;
    rtl::Currency precoBase;
    rtl::Currency precoMinimo;
    rtl::Currency precoMinimoTabela;
    rtl::Currency precoMaximo;
    rtl::Currency precoCusto;
    double pesoMinimoNegociado = 0;
    double sequencialTabelaPrecoBase = 0;  // the base table's key (0: none)
    rtl::Variant sequencialProdutoBase = rtl::Variant::Null();
    rtl::Variant numeroTabelaBase = rtl::Variant::Null();
};

// A price list row without a maximum price imposes this ceiling.
inline constexpr rtl::Currency kPrecoMaximoSemTeto = rtl::Currency::FromRaw(9'999'999'999'999);

LinhaPreco CalculaPrecoItem(db::Database& database, const EntradaPreco& entrada);

}  // namespace velta::database

namespace velta::db {
class Params;
}

namespace velta::database {

// The first column of the first row of `sql` (Null when there is none).
rtl::Variant PrimeiroValor(db::Database& database, const std::string& sql,
                           const db::Params& params);
// A number argument or column: Null (and Unassigned) as 0.
double Numero(const rtl::Variant& valor);

}  // namespace velta::database

#pragma once

// The price-list price of the products of a note's items, as the Velunor
// family of forms prints it (products whose price-list price is above their
// unit price): the screen's price query prepared once and rebound per item
// row.

#include <optional>

#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Variant.h"

namespace velta::db {
class Database;
class Query;
}  // namespace velta::db

namespace velta::printing {

class PautaFiscal {
public:
    // `consulta` holds the price query's text; `tabela` is the price list
    // (CONFIG_VELTA.TABELA_PAUTA, Null for none).
    PautaFiscal(db::Database& base, const db::Query& consulta, const rtl::Variant& tabela);
    PautaFiscal(const PautaFiscal&) = delete;
    PautaFiscal& operator=(const PautaFiscal&) = delete;

    // The product's price on the list; none when the list has no price
    // above zero for it.
    std::optional<rtl::Currency> Preco(const rtl::Variant& produto);

private:
    db::Statement pauta_;
    db::Params params_;
    db::Param* produto_;
};

}  // namespace velta::printing

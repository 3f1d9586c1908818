// VELTA_VEN.PKG_ITEM_PRECO.CALCULA_FATOR: the number of sold units a
// quantity of a product counts for in a price table (the table item's
// FATOR; 1 when it has none).
#include "database/packages/orders/PkgPreco.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Routines.h"

namespace velta::database {

namespace {

rtl::Variant CalculaFator(db::RoutineCall& call) {
    const double quantidade = Numero(call.Arg("P_QUANTIDADE"));
    db::Params p;
    p.CreateParam("TABELA").SetAsFloat(Numero(call.Arg("P_SEQUENCIAL_TABELA_PRECO")));
    p.CreateParam("PRODUTO").SetAsFloat(Numero(call.Arg("P_SEQUENCIAL_PRODUTO")));
    const double fator = Numero(PrimeiroValor(
        call.Db(),
        "SELECT FATOR FROM VELTA_VEN.ITEM_PRECO WHERE SEQUENCIAL_TABELA_PRECO = :TABELA AND "
        "SEQUENCIAL_PRODUTO = :PRODUTO ORDER BY SEQUENCIAL_ITEM_PRECO",
        p));
    return fator > 0 ? quantidade / fator : quantidade;
}

db::RoutineParam In(const char* name) {
    return {name, db::ParamDirection::Input, rtl::Variant::Null()};
}

}  // namespace

void RegisterPkgItemPreco() {
    db::RoutineRegistry::Instance().Register(
        {"VELTA_VEN.PKG_ITEM_PRECO.CALCULA_FATOR",
         {In("P_SEQUENCIAL_TABELA_PRECO"), In("P_SEQUENCIAL_PRODUTO"), In("P_QUANTIDADE")},
         true,
         CalculaFator});
}

}  // namespace velta::database

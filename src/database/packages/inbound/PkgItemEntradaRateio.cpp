// The database routines behind the re-apportionment of an inbound invoice's
// discount and expenses over its items:
// - VELTA_MAT.PKG_ITEM_ENTRADA.ATUALIZAR_DISTRIBUICAO_FINANC (item, old
//   discount share, old expense share, new discount share, new expense
//   share): the item's cost distribution follows its net value: the change
//   (expenses up, discount down) goes to its last distribution row; an item
//   without distribution rows is left as it is.
// - VELTA_MAT.CALCULA_VALOR_UNITARIO (invoice, material, discount, products
//   total): the net value of the invoice's items of that material (goods,
//   expense share and freight less the discount share), which the header
//   divides by the stock quantity for the average unit cost.

#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Variant.h"

namespace velta::database {

namespace {

using db::RoutineCall;
using rtl::Variant;

db::RoutineParam Entrada(const char* name) {
    return {name, db::ParamDirection::Input, std::nullopt};
}

double Numero(const Variant& v) {
    return v.IsNullOrEmpty() ? 0 : v.AsFloat();
}

Variant AtualizarDistribuicaoFinanc(RoutineCall& call) {
    const double diferenca =
        (Numero(call.Arg("P_NEW_DESPESAS_ACESSORIAS")) -
         Numero(call.Arg("P_OLD_DESPESAS_ACESSORIAS"))) -
        (Numero(call.Arg("P_NEW_DESCONTO_NOTA")) - Numero(call.Arg("P_OLD_DESCONTO_NOTA")));
    if (diferenca == 0)
        return Variant::Null();
    db::Params p;
    p.CreateParam("ITEM").SetValue(call.Arg("P_SEQUENCIAL_ITEM_ENTRADA"));
    p.CreateParam("DIFERENCA").SetAsFloat(diferenca);
    call.Db().ExecSQL(
        "UPDATE VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET VALOR = ROUND(NVL(VALOR, 0) + :DIFERENCA, "
        "2)"
        " WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = (SELECT MAX(O.ID_OBJETO_CUSTO_ITEM_ENTRADA)"
        " FROM VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O JOIN VELTA_MAT.ITEM_ENTRADA I"
        " ON I.SEQUENCIAL_NOTA_ENTRADA = O.SEQUENCIAL_NOTA_ENTRADA"
        " AND I.CODIGO_MATERIAL = O.CODIGO_MATERIAL"
        " AND I.CODIGO_ALMOXARIFADO = O.CODIGO_ALMOXARIFADO"
        " WHERE I.SEQUENCIAL_ITEM_ENTRADA = :ITEM)",
        p);
    return Variant::Null();
}

Variant CalculaValorUnitario(RoutineCall& call) {
    db::Params p;
    p.CreateParam("NOTA").SetValue(call.Arg("P_SEQUENCIAL_NOTA_ENTRADA"));
    p.CreateParam("MATERIAL").SetValue(call.Arg("P_CODIGO_MATERIAL"));
    db::Statement s = call.Db().Prepare(
        "SELECT NVL(SUM(NVL(I.VALOR_MERCADORIA, 0) + NVL(I.DESPESAS_ACESSORIAS, 0) +"
        " NVL(I.VALOR_FRETE, 0) - NVL(I.DESCONTO_NOTA, 0)), 0) FROM VELTA_MAT.ITEM_ENTRADA I"
        " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND I.CODIGO_MATERIAL = :MATERIAL");
    s.Bind(p);
    const Variant v = s.Step() ? s.Value(0) : Variant(0.0);
    s.Reset();
    return v;
}

}  // namespace

void RegisterInboundApportionmentPackages() {
    auto& r = db::RoutineRegistry::Instance();
    r.Register({"VELTA_MAT.PKG_ITEM_ENTRADA.ATUALIZAR_DISTRIBUICAO_FINANC",
                {Entrada("P_SEQUENCIAL_ITEM_ENTRADA"), Entrada("P_OLD_DESCONTO_NOTA"),
                 Entrada("P_OLD_DESPESAS_ACESSORIAS"), Entrada("P_NEW_DESCONTO_NOTA"),
                 Entrada("P_NEW_DESPESAS_ACESSORIAS")},
                false,
                AtualizarDistribuicaoFinanc});
    r.Register({"VELTA_MAT.CALCULA_VALOR_UNITARIO",
                {Entrada("P_SEQUENCIAL_NOTA_ENTRADA"), Entrada("P_CODIGO_MATERIAL"),
                 Entrada("P_DESCONTO_NOTA"), Entrada("P_TOTAL_PRODUTOS")},
                true,
                CalculaValorUnitario});
}

}  // namespace velta::database

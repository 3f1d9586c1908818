// VELTA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO: a box that
// moved to another order leaves the reception-consistency rows of its former
// order; VELTA_MAT.COMPOSICAO_VIRTUAL: whether a material is sold as a
// composition of other products (1) or not (0).
#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Variant.h"

namespace velta::database {

namespace {

using db::RoutineCall;
using rtl::Variant;

db::RoutineParam In(const char* name) {
    return {name, db::ParamDirection::Input, std::nullopt};
}

void Bind(db::Params& p, const char* nome, const Variant& valor) {
    p.CreateParam(nome).SetValue(valor);
    p.ParamByName(nome).bound = true;
}

// Keeps the rows whose order is the one the box's item belongs to now: if that is order 7, rows of
// order 5 or with no order go and those of 7 stay. NVL to -1 is needed on both sides because <>
// against null is never true in SQL. When the subquery finds no order, it too becomes -1, so each
// row that names an order is deleted and those without one stay.
Variant AtualizaConsistItemRecepcao(RoutineCall& call) {
    db::Params p;
    Bind(p, "ID", call.Arg("P_ID_ITEM_PEDIDO_LOTE"));
    call.Db().ExecSQL(
        "DELETE FROM VELTA_VEN.CONSISTENCIA_ITEM_RECEPCAO WHERE ID_ITEM_PEDIDO_LOTE = :ID"
        " AND NVL(SEQUENCIAL_PEDIDO, -1) <> NVL((SELECT I.SEQUENCIAL_PEDIDO"
        " FROM VELTA_VEN.ITEM_PEDIDO_LOTE L JOIN VELTA_VEN.ITEM_PEDIDO I"
        " ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO"
        " WHERE L.ID_ITEM_PEDIDO_LOTE = :ID), -1)",
        p);
    return Variant();
}

// The count runs over all products of the material, so one product with components is enough:
// three component rows give 1, none gives 0. A null material answers 0 without a query.
Variant ComposicaoVirtual(RoutineCall& call) {
    const Variant& material = call.Arg("P_CODIGO_MATERIAL");
    if (material.IsNull())
        return Variant(0.0);
    db::Params p;
    Bind(p, "MATERIAL", material);
    db::Statement s = call.Db().Prepare(
        "SELECT COUNT(*) FROM VELTA_VEN.PRODUTO PR JOIN VELTA_VEN.COMPOSICAO C"
        " ON C.SEQUENCIAL_PRODUTO_PAI = PR.SEQUENCIAL_PRODUTO"
        " WHERE PR.CODIGO_MATERIAL = :MATERIAL");
    s.Bind(p);
    const bool composto = s.Step() && s.Value(0).AsInteger() > 0;
    s.Reset();
    return Variant(composto ? 1.0 : 0.0);
}

}  // namespace

// The parameter names here must match those the handlers pass to Arg. Only the second routine is
// registered with true, being the one that returns a value.
void RegisterPkgItemPedidoLote() {
    auto& registry = db::RoutineRegistry::Instance();
    registry.Register({"VELTA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO",
                       {In("P_ID_ITEM_PEDIDO_LOTE")},
                       false,
                       AtualizaConsistItemRecepcao});
    registry.Register(
        {"VELTA_MAT.COMPOSICAO_VIRTUAL", {In("P_CODIGO_MATERIAL")}, true, ComposicaoVirtual});
}

}  // namespace velta::database

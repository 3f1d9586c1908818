// The purchase orders an inbound invoice delivers:
// - VELTA_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA with an order (invoice,
//   year, order number): one item per ordered item still to be received
//   (approved, received less than ordered), with the quantity still due, the
//   ordered unit price and their product as total, in the first warehouse of
//   the invoice's company. An ordered material the invoice already holds is
//   not generated again, so linking the same order twice adds nothing.
//   Without an order the routine keeps its NF-e rule (PkgItemEntrada.cpp).
// - VELTA_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO (order number,
//   year): the payment terms written on the order itself (FORMA_PAGAMENTO),
//   Null without them.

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

Variant FormaPagamento(RoutineCall& call) {
    db::Params p;
    p.CreateParam("NUMERO").SetValue(call.Arg("P_NUMERO_ORDEM_COMPRA"));
    p.CreateParam("ANO").SetValue(call.Arg("P_ANO_ORDEM_COMPRA"));
    db::Statement s = call.Db().Prepare(
        "SELECT O.FORMA_PAGAMENTO FROM VELTA_MAT.ORDEM_COMPRA O"
        " WHERE O.NUMERO_ORDEM_COMPRA = :NUMERO AND O.ANO_ORDEM_COMPRA = :ANO");
    s.Bind(p);
    Variant v = s.Step() ? s.Value(0) : Variant::Null();
    s.Reset();
    return v;
}

}  // namespace

void GeraItemEntradaDaOrdem(RoutineCall& call) {
    db::Params p;
    p.CreateParam("NOTA").SetValue(call.Arg("P_SEQUENCIAL_NOTA_ENTRADA"));
    p.CreateParam("ANO").SetValue(call.Arg("P_ANO_ORDEM_COMPRA"));
    p.CreateParam("ORDEM").SetValue(call.Arg("P_NUMERO_ORDEM_COMPRA"));
    call.Db().ExecSQL(
        "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
        " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, QUANTIDADE, QUANTIDADE_CONVERSAO,"
        " VALOR_UNITARIO_ITEM, VALOR_UNITARIO, VALOR_MERCADORIA, VALOR_TOTAL)"
        " SELECT VELTA_MAT.SQ_ITEM_ENTRADA.NEXTVAL, N.SEQUENCIAL_NOTA_ENTRADA, I.CODIGO_MATERIAL,"
        " (SELECT MIN(A.CODIGO_ALMOXARIFADO) FROM VELTA_MAT.ALMOXARIFADO A"
        "   WHERE A.CODIGO_EMPRESA = N.CODIGO_EMPRESA),"
        " I.QUANTIDADE - NVL(I.QUANTIDADE_RECEBIDA, 0), I.QUANTIDADE - NVL(I.QUANTIDADE_RECEBIDA, "
        "0),"
        " NVL(I.VALOR_UNITARIO, 0), NVL(I.VALOR_UNITARIO, 0),"
        " ROUND((I.QUANTIDADE - NVL(I.QUANTIDADE_RECEBIDA, 0)) * NVL(I.VALOR_UNITARIO, 0), 2),"
        " ROUND((I.QUANTIDADE - NVL(I.QUANTIDADE_RECEBIDA, 0)) * NVL(I.VALOR_UNITARIO, 0), 2)"
        " FROM VELTA_MAT.NOTA_ENTRADA N"
        " JOIN VELTA_MAT.ITEM_COMPRA I ON I.ANO_ORDEM_COMPRA = :ANO"
        "  AND I.NUMERO_ORDEM_COMPRA = :ORDEM"
        " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND I.APROVADO = 1"
        "   AND NVL(I.QUANTIDADE_RECEBIDA, 0) < NVL(I.QUANTIDADE, 0)"
        "   AND NOT EXISTS (SELECT 1 FROM VELTA_MAT.ITEM_ENTRADA E"
        "                    WHERE E.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA"
        "                      AND E.CODIGO_MATERIAL = I.CODIGO_MATERIAL)"
        " ORDER BY I.CODIGO_MATERIAL",
        p);
}

void RegisterInboundOrderPackages() {
    db::RoutineRegistry::Instance().Register(
        {"VELTA_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO",
         {In("P_NUMERO_ORDEM_COMPRA"), In("P_ANO_ORDEM_COMPRA")},
         true,
         FormaPagamento});
}

}  // namespace velta::database

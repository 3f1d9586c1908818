// The purchase orders an inbound invoice delivers:
// VELTA_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA with an order (invoice,
//   year, order number): one item per ordered item still to be received
//   (approved, received less than ordered), with the quantity still due, the
//   ordered unit price and their product as total, in the first warehouse of
//   the invoice's company. An ordered material the invoice already holds is
//   not generated again, so linking the same order twice adds nothing.
//   Without an order the routine keeps its NF-e rule (PkgItemEntrada.cpp).

#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Routines.h"

namespace velta::database {

void GeraItemEntradaDaOrdem(db::RoutineCall& call) {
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

}  // namespace velta::database

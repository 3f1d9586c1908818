// The routines the XML import's save calls inside its transaction:
// - VELTA_MAT.PKG_NOTA_ENTRADA.ATUALIZAORDEMCOMPRA (invoice): the purchase
//   orders the invoice delivered and not closed yet are closed on its entry
//   date.
// - VELTA_PCP.PKG_ORDEM_TRANSFERENCIA.ATUALIZA_QTDE_CX_NOTA_ENTRADA
//   (invoice): a transfer between the group's companies arrives as the
//   sender's NF-e; the transfer orders of the sales order that NF-e billed
//   take the boxes the invoice's items received.

#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Routines.h"
#include "platform/rtl/Variant.h"

namespace velta::database {

namespace {

using db::RoutineCall;
using rtl::Variant;

db::Params Nota(RoutineCall& call) {
    db::Params p;
    p.CreateParam("NOTA").SetValue(call.ArgAt(0));
    p.ParamByName("NOTA").bound = true;
    return p;
}

Variant AtualizaOrdemCompra(RoutineCall& call) {
    db::Params p = Nota(call);
    call.Db().ExecSQL(
        "UPDATE VELTA_MAT.ORDEM_COMPRA SET DATA_BAIXA ="
        " (SELECT TRUNC(N.DATA_ENTRADA) FROM VELTA_MAT.NOTA_ENTRADA N"
        "   WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA)"
        " WHERE DATA_BAIXA IS NULL"
        "   AND EXISTS (SELECT 1 FROM VELTA_MAT.ORDEM_COMPRA_ENTREGUE E"
        "        WHERE E.SEQUENCIAL_NOTA_ENTRADA = :NOTA"
        "          AND E.ANO_ORDEM_COMPRA = ORDEM_COMPRA.ANO_ORDEM_COMPRA"
        "          AND E.NUMERO_ORDEM_COMPRA = ORDEM_COMPRA.NUMERO_ORDEM_COMPRA)",
        p);
    return Variant::Null();
}

Variant AtualizaQtdeCxNotaEntrada(RoutineCall& call) {
    db::Params p = Nota(call);
    call.Db().ExecSQL(
        "UPDATE VELTA_PCP.ORDEM_TRANSFERENCIA SET QUANTIDADE_CAIXA_ENTRADA ="
        " (SELECT NVL(SUM(I.QUANTIDADE_CAIXA), 0) FROM VELTA_MAT.ITEM_ENTRADA I"
        "   WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA)"
        " WHERE TRANSF_SEQUENCIAL_PEDIDO IN (SELECT S.SEQUENCIAL_PEDIDO"
        "        FROM VELTA_MAT.NOTA_ENTRADA N"
        "        JOIN VELTA_NFE.NOTA_FISCAL F ON F.CHAVE_ACESSO = N.CHAVE_ACESSO_NFE"
        "        JOIN VELTA_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = F.ID_NOTA_FISCAL"
        "       WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA)",
        p);
    return Variant::Null();
}

}  // namespace

void RegisterInboundImportSavePackages() {
    auto& r = db::RoutineRegistry::Instance();
    const db::RoutineParam nota{"P_SEQUENCIAL_NOTA_ENTRADA", db::ParamDirection::Input,
                                std::nullopt};
    r.Register(
        {"VELTA_MAT.PKG_NOTA_ENTRADA.ATUALIZAORDEMCOMPRA", {nota}, false, AtualizaOrdemCompra});
    r.Register({"VELTA_PCP.PKG_ORDEM_TRANSFERENCIA.ATUALIZA_QTDE_CX_NOTA_ENTRADA",
                {nota},
                false,
                AtualizaQtdeCxNotaEntrada});
}

}  // namespace velta::database

// The inbound invoice's validation routines the header's close calls:
// - VELTA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA (invoice): the invoice's
//   divergences against the purchase orders delivered with it, written anew
//   in VELTA_MAT.NOTA_ENTRADA_DIVERGENCIA (pending rows "P" are replaced; a
//   divergence resolved "R" stays and is not written again):
//   "O" (mandatory) for an item whose quantity exceeds what its orders ask
//   for, and for an item without an order when the category makes orders
//   mandatory; "A" (warning) for an item whose unit price differs from the
//   ordered price by more than half a cent. An invoice without delivered
//   orders whose category does not ask for one has no divergence.
// - VELTA_FIN.PKG_TITULO_PAGAR.CONCATENA_ITENS_OBS_TITULO (invoice): the
//   names of the invoice's materials written on its payable titles
//   (OBSERVACAO_ITENS_NOTA); APAGAR_ITENS_OBS_TITULO removes them.

#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/rtl/Variant.h"

namespace velta::database {

namespace {

using db::RoutineCall;
using rtl::Variant;

db::Params Nota(RoutineCall& call, const char* nome) {
    db::Params p;
    p.CreateParam("NOTA").SetValue(call.Arg(nome));
    return p;
}

// One kind of divergence: the items it finds (description, A and B values)
// written as rows of `tipo` unless a resolved row says the same.
void Grava(db::Database& base, db::Params& p, const char* tipo, const std::string& itens) {
    base.ExecSQL(
        "INSERT INTO VELTA_MAT.NOTA_ENTRADA_DIVERGENCIA (ID_NOTA_ENTRADA_DIVERGENCIA,"
        " SEQUENCIAL_NOTA_ENTRADA, DESCRICAO, VALOR_A, VALOR_B, TIPO, SITUACAO)"
        " SELECT VELTA_MAT.SQ_NOTA_ENTRADA_DIVERGENCIA.NEXTVAL, :NOTA, X.DESCRICAO, X.VALOR_A,"
        " X.VALOR_B, '" +
            std::string(tipo) + "', 'P' FROM (" + itens +
            ") X WHERE NOT EXISTS (SELECT 1 FROM VELTA_MAT.NOTA_ENTRADA_DIVERGENCIA R"
            " WHERE R.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND R.SITUACAO = 'R'"
            " AND R.DESCRICAO = X.DESCRICAO)",
        p);
}

// The invoice's items with the quantity and price their delivered orders
// ask for (no row of ITEM_COMPRA: no order for the material).
const char* const kItensPedidos =
    "SELECT I.CODIGO_MATERIAL, M.NOME_MATERIAL, SUM(NVL(I.QUANTIDADE, 0)) QUANTIDADE,"
    " MAX(NVL(I.VALOR_UNITARIO_ITEM, 0)) PRECO,"
    " (SELECT SUM(NVL(C.QUANTIDADE, 0)) FROM VELTA_MAT.ORDEM_COMPRA_ENTREGUE O"
    "   JOIN VELTA_MAT.ITEM_COMPRA C ON C.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA"
    "    AND C.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA AND C.CODIGO_MATERIAL = I.CODIGO_MATERIAL"
    "  WHERE O.SEQUENCIAL_NOTA_ENTRADA = :NOTA) PEDIDA,"
    " (SELECT MAX(C.VALOR_UNITARIO) FROM VELTA_MAT.ORDEM_COMPRA_ENTREGUE O"
    "   JOIN VELTA_MAT.ITEM_COMPRA C ON C.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA"
    "    AND C.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA AND C.CODIGO_MATERIAL = I.CODIGO_MATERIAL"
    "  WHERE O.SEQUENCIAL_NOTA_ENTRADA = :NOTA) PRECO_PEDIDO"
    " FROM VELTA_MAT.ITEM_ENTRADA I"
    " JOIN VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL"
    " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA"
    " GROUP BY I.CODIGO_MATERIAL, M.NOME_MATERIAL";

Variant ValidarNota(RoutineCall& call) {
    db::Database& base = call.Db();
    db::Params p = Nota(call, "P_SEQUENCIAL_NOTA");
    base.ExecSQL(
        "DELETE FROM VELTA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"
        " AND NVL(SITUACAO, 'P') <> 'R'",
        p);
    Grava(base, p, "O",
          "SELECT 'Quantidade da nota maior que a da ordem de compra: ' || P.NOME_MATERIAL"
          " DESCRICAO, TO_CHAR(P.QUANTIDADE) VALOR_A, TO_CHAR(P.PEDIDA) VALOR_B FROM (" +
              std::string(kItensPedidos) +
              ") P WHERE P.PEDIDA IS NOT NULL AND P.QUANTIDADE > P.PEDIDA");
    Grava(
        base, p, "O",
        "SELECT 'Material sem ordem de compra: ' || P.NOME_MATERIAL DESCRICAO,"
        " TO_CHAR(P.QUANTIDADE) VALOR_A, NULL VALOR_B FROM (" +
            std::string(kItensPedidos) +
            ") P WHERE P.PEDIDA IS NULL AND EXISTS (SELECT 1 FROM VELTA_MAT.NOTA_ENTRADA N"
            " JOIN VELTA_MAT.CATEGORIA_NOTA_ENTRADA C"
            " ON C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA"
            " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND NVL(C.OBRIGATORIO_ORDEM_COMPRA, 0) = 1)");
    Grava(base, p, "A",
          "SELECT 'Preço unitário diferente da ordem de compra: ' || P.NOME_MATERIAL DESCRICAO,"
          " TO_CHAR(P.PRECO) VALOR_A, TO_CHAR(P.PRECO_PEDIDO) VALOR_B FROM (" +
              std::string(kItensPedidos) +
              ") P WHERE P.PRECO_PEDIDO IS NOT NULL AND ABS(P.PRECO - P.PRECO_PEDIDO) > 0.005");
    return Variant::Null();
}

Variant ConcatenaItensObsTitulo(RoutineCall& call) {
    db::Params p = Nota(call, "P_SEQUENCIAL_NOTA");
    call.Db().ExecSQL(
        "UPDATE VELTA_FIN.TITULO_PAGAR SET OBSERVACAO_ITENS_NOTA = (SELECT SUBSTR('Itens: ' ||"
        " GROUP_CONCAT(M.NOME_MATERIAL, ', '), 1, 4000) FROM VELTA_MAT.ITEM_ENTRADA I"
        " JOIN VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL"
        " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA)"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA",
        p);
    return Variant::Null();
}

Variant ApagarItensObsTitulo(RoutineCall& call) {
    db::Params p = Nota(call, "P_SEQUENCIAL_NOTA");
    call.Db().ExecSQL(
        "UPDATE VELTA_FIN.TITULO_PAGAR SET OBSERVACAO_ITENS_NOTA = NULL"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA",
        p);
    return Variant::Null();
}

}  // namespace

void RegisterInboundValidationPackages() {
    auto& r = db::RoutineRegistry::Instance();
    const db::RoutineParam nota{"P_SEQUENCIAL_NOTA", db::ParamDirection::Input, std::nullopt};
    r.Register({"VELTA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA", {nota}, false, ValidarNota});
    r.Register({"VELTA_FIN.PKG_TITULO_PAGAR.CONCATENA_ITENS_OBS_TITULO",
                {nota},
                false,
                ConcatenaItensObsTitulo});
    r.Register({"VELTA_FIN.PKG_TITULO_PAGAR.APAGAR_ITENS_OBS_TITULO",
                {nota},
                false,
                ApagarItensObsTitulo});
    RegisterInboundOccurrencePackages();
    RegisterStockAccountPackages();
    RegisterInboundReceptionPackages();
    RegisterInboundCostTablePackages();
    RegisterInboundListPackages();
}

}  // namespace velta::database

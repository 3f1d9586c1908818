// VELTA_AGR.PKG_EMISSAO_RECEITUARIO: the agronomic prescriptions of an
// invoice, one per outbound item whose product has a prescription rule for
// the crop of its order item, signed under the agronomist's open
// registration (ART), numbered on from the highest prescription.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"

namespace velta::database {

namespace {

using db::RoutineCall;
using rtl::Variant;

// Takes the first column of the first row. Null means either no row or a null value, and callers
// can't tell the two apart.
Variant Primeiro(db::Database& base, const std::string& sql, const db::Params& params) {
    db::Statement s = base.Prepare(sql);
    s.Bind(params);
    Variant v = s.Step() ? s.Value(0) : Variant::Null();
    s.Reset();
    return v;
}

// Finds the open ART first, so a missing one stops the call before anything is written, then lists
// the invoice's items still without a prescription and inserts one for each.
Variant ImprimeReceituario(RoutineCall& call) {
    db::Database& base = call.Db();
    db::Params agronomo;
    agronomo.CreateParam("AGRONOMO").SetValue(call.Arg("P_ID_AGRONOMO"));
    const Variant art = Primeiro(base,
                                 "SELECT MAX(A.ID_AGRONOMO_ART) FROM VELTA_AGR.AGRONOMO_ART A"
                                 " WHERE A.ID_AGRONOMO = :AGRONOMO AND NVL(A.ENCERRADO, 0) = 0",
                                 agronomo);
    // MAX without matching rows still yields one row holding null, so an agronomist with no open
    // ART is caught here rather than by a missing row.
    if (art.IsNullOrEmpty())
        throw rtl::EDatabaseError("ORA-20130: O agrônomo não possui ART em aberto.");
    db::Params p;
    p.CreateParam("NOTA").SetValue(call.Arg("P_SEQUENCIAL_NOTA_SAIDA"));
    p.CreateParam("ART").SetValue(art);
    // The order item and the rule are looked up on PP, the product of the same material and unit
    // with a box quantity of 1 (null counts as 1), not on the invoiced product itself. Grouping by
    // item with MIN keeps one rule, the lowest id, when several rows match: rules 7 and 9 give 7.
    // NOT EXISTS leaves out items already prescribed, so a repeated call adds nothing for them.
    db::Statement itens = base.Prepare(
        "SELECT I.SEQUENCIAL_ITEM_SAIDA_PRODUTO, MIN(R.ID_RECEITUARIO)"
        " FROM VELTA_VEN.ITEM_SAIDA_PRODUTO I"
        " JOIN VELTA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA"
        " JOIN VELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
        " JOIN VELTA_VEN.PRODUTO PP ON PP.CODIGO_MATERIAL = P.CODIGO_MATERIAL"
        " AND NVL(PP.UNIDADE, ' ') = NVL(P.UNIDADE, ' ') AND NVL(PP.QUANTIDADE_CAIXA, 1) = 1"
        " JOIN VELTA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO"
        " AND IP.SEQUENCIAL_PRODUTO = PP.SEQUENCIAL_PRODUTO"
        " JOIN VELTA_AGR.RECEITUARIO R ON R.SEQUENCIAL_PRODUTO = PP.SEQUENCIAL_PRODUTO"
        " AND R.ID_CULTURA = IP.ID_CULTURA"
        " WHERE I.SEQUENCIAL_NOTA_SAIDA = :NOTA AND NOT EXISTS (SELECT 1 FROM"
        " VELTA_AGR.EMISSAO_RECEITUARIO E WHERE E.SEQUENCIAL_ITEM_SAIDA_PRODUTO ="
        " I.SEQUENCIAL_ITEM_SAIDA_PRODUTO)"
        " GROUP BY I.SEQUENCIAL_ITEM_SAIDA_PRODUTO ORDER BY I.SEQUENCIAL_ITEM_SAIDA_PRODUTO");
    itens.Bind(p);
    // The rows are read in full before the first insert, because the query reads the same table
    // that the inserts write to.
    std::vector<std::pair<Variant, Variant>> lista;
    while (itens.Step())
        lista.emplace_back(itens.Value(0), itens.Value(1));
    itens.Reset();
    for (const auto& [item, regra] : lista) {
        db::Params e;
        e.CreateParam("ITEM").SetValue(item);
        e.CreateParam("REGRA").SetValue(regra);
        e.CreateParam("ART").SetValue(art);
        // The aggregate without GROUP BY yields exactly one row, even on an empty table, where the
        // number starts at 1. Each insert sees the one before it, so with 41 as the highest, two
        // items get 42 and 43 in item order.
        base.ExecSQL(
            "INSERT INTO VELTA_AGR.EMISSAO_RECEITUARIO (ID_EMISSAO_RECEITUARIO, NUMERO_RECEITA,"
            " SEQUENCIAL_ITEM_SAIDA_PRODUTO, ID_RECEITUARIO, ID_AGRONOMO_ART, DATA_EMISSAO)"
            " SELECT VELTA_AGR.SQ_EMISSAO_RECEITUARIO.NEXTVAL, NVL(MAX(E.NUMERO_RECEITA), 0) + 1,"
            " :ITEM, :REGRA, :ART, TRUNC(SYSDATE) FROM VELTA_AGR.EMISSAO_RECEITUARIO E",
            e);
    }
    return Variant::Null();
}

}  // namespace

void RegisterPrescriptionPackages() {
    // ImprimeReceituario fetches its arguments by these names, so a name changed here must change
    // there too.
    db::RoutineRegistry::Instance().Register(
        {"VELTA_AGR.PKG_EMISSAO_RECEITUARIO.IMPRIME_RECEITUARIO",
         {{"P_ID_AGRONOMO", db::ParamDirection::Input, std::nullopt},
          {"P_SEQUENCIAL_NOTA_SAIDA", db::ParamDirection::Input, std::nullopt}},
         false,
         ImprimeReceituario});
}

}  // namespace velta::database

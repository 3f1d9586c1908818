// Database functions of the return-note forms: the inbound note's ICMS rate
// and IPI total; the lot numbers of a returned item.

#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Variant.h"

#include <string>

namespace velta::database {

namespace {

// The first value of a statement on the inbound note; 0 without any row.
rtl::Variant ValorDaNotaEntrada(db::RoutineCall& call, const char* sql) {
    db::Params p;
    p.CreateParam("NOTA").SetValue(call.Arg("P_SEQUENCIAL_NOTA_ENTRADA"));
    db::Statement s = call.Db().Prepare(sql);
    s.Bind(p);
    rtl::Variant v = s.Step() ? s.Value(0) : rtl::Variant(0.0);
    s.Reset();
    return v;
}

db::Routine FuncaoDaNotaEntrada(const char* nome, const char* sql) {
    return {nome,
            {{"P_SEQUENCIAL_NOTA_ENTRADA", db::ParamDirection::Input, std::nullopt}},
            true,
            [sql](db::RoutineCall& call) { return ValorDaNotaEntrada(call, sql); }};
}

// The lot numbers of the returned item, in the order of its lots, joined
// by ", "; Null when it has none.
rtl::Variant NumeroLote(db::RoutineCall& call) {
    db::Params p;
    p.CreateParam("ITEM").SetValue(call.Arg("P_ID_DEVOLUCAO_CLIENTE_ITEM"));
    db::Statement s = call.Db().Prepare(
        "SELECT NUMERO_LOTE FROM VELTA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE"
        " WHERE ID_DEVOLUCAO_CLIENTE_ITEM = :ITEM AND NUMERO_LOTE IS NOT NULL"
        " ORDER BY ID_DEVOLUCAO_CLIENTE_ITEM_LOTE");
    s.Bind(p);
    std::string lotes;
    while (s.Step())
        lotes += (lotes.empty() ? "" : ", ") + s.Value(0).AsString();
    s.Reset();
    return lotes.empty() ? rtl::Variant::Null() : rtl::Variant(lotes);
}

}  // namespace

void RegisterNotaDevolucaoFunctions() {
    auto& registry = db::RoutineRegistry::Instance();
    // The highest rate of the note's ICMS lines (tax type 1).
    registry.Register(
        FuncaoDaNotaEntrada("VELTA_MAT.F_ALIQUOTA_ICMS",
                            "SELECT NVL(MAX(ALIQUOTA), 0) FROM VELTA_MAT.TRIBUTACAO_ENTRADA"
                            " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND TIPO_IMPOSTO = 1"));
    // The note's IPI: the sum of its IPI lines (tax type 2), else the total
    // stored on the note.
    registry.Register(FuncaoDaNotaEntrada(
        "VELTA_MAT.F_VALOR_IPI",
        "SELECT NVL((SELECT SUM(T.VALOR_IMPOSTO) FROM VELTA_MAT.TRIBUTACAO_ENTRADA T"
        "             WHERE T.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA"
        "               AND T.TIPO_IMPOSTO = 2), NVL(N.VALOR_IPI, 0))"
        "  FROM VELTA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA"));
    registry.Register({"VELTA_VEN.PKG_DEVOLUCAO_CLIENTE_ITEM.NUMERO_LOTE",
                       {{"P_ID_DEVOLUCAO_CLIENTE_ITEM", db::ParamDirection::Input, std::nullopt}},
                       true,
                       NumeroLote});
}

}  // namespace velta::database

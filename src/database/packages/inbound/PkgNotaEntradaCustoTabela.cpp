// VELTA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_NOTA_ENTRADA_CUSTO (table,
// invoice): what the invoice still has to distribute (its total less its
// cost-distribution rows) spread over the table's rows, one
// VELTA_MAT.NOTA_ENTRADA_CUSTO row each with its commitment and cost object
// (origin "M", so it can be changed and removed like a typed one). A table
// without rows (ORA-20181) or an invoice with nothing left to distribute
// (ORA-20182) is refused and nothing is written.

#include "database/packages/Packages.h"
#include "database/packages/inbound/TabelaRateio.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Variant.h"

namespace velta::database {

namespace {

rtl::Variant IncluirNotaEntradaCusto(db::RoutineCall& call) {
    db::Database& base = call.Db();
    db::Params nota;
    nota.CreateParam("NOTA").SetValue(call.Arg("P_SEQUENCIAL_NOTA_ENTRADA"));
    db::Statement saldo = base.Prepare(
        "SELECT NVL(N.VALOR_TOTAL, 0) - (SELECT NVL(SUM(C.VALOR), 0) FROM"
        " VELTA_MAT.NOTA_ENTRADA_CUSTO C WHERE C.SEQUENCIAL_NOTA_ENTRADA = "
        "N.SEQUENCIAL_NOTA_ENTRADA)"
        " FROM VELTA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA");
    saldo.Bind(nota);
    const rtl::Variant resto = saldo.Step() ? saldo.Value(0) : rtl::Variant::Null();
    saldo.Reset();
    const rtl::Currency disponivel =
        rtl::Currency::FromDouble(resto.IsNullOrEmpty() ? 0 : resto.AsFloat());
    for (const ParteRateio& parte :
         RateiaPorTabela(base, call.Arg("P_ID_TABELA_RATEIO"), disponivel,
                         "Não há saldo a ser distribuído para a nota.")) {
        db::Params p = nota;
        p.CreateParam("EMPENHO").SetValue(parte.empenho);
        p.CreateParam("OBJETO").SetValue(parte.objetoCusto);
        p.CreateParam("VALOR").SetAsFloat(parte.valor.ToDouble());
        base.ExecSQL(
            "INSERT INTO VELTA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, "
            "SEQUENCIAL_NOTA_ENTRADA,"
            " CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR, ORIGEM) VALUES"
            " (VELTA_MAT.SQ_NOTA_ENTRADA_CUSTO.NEXTVAL, :NOTA, :EMPENHO, :OBJETO, :VALOR, 'M')",
            p);
    }
    return rtl::Variant::Null();
}

}  // namespace

void RegisterInboundCostTablePackages() {
    db::RoutineRegistry::Instance().Register(
        {"VELTA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_NOTA_ENTRADA_CUSTO",
         {{"P_ID_TABELA_RATEIO", db::ParamDirection::Input, std::nullopt},
          {"P_SEQUENCIAL_NOTA_ENTRADA", db::ParamDirection::Input, std::nullopt}},
         false,
         IncluirNotaEntradaCusto});
}

}  // namespace velta::database

// The inbound invoice's database routines that the header calls:
// VELTA_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA, the items of an invoice that
// has none, taken from the NF-e the invoice names (with an order given, the
// order's items: PkgOrdemCompraEntrada.cpp) (one item per NF-e item
// whose product is a material of the company's first warehouse); and
// VELTA_MAT.PKG_NOTA_ENTRADA.VERIFICANOTAREFERENCIADA, 1 when another inbound
// invoice refers to this one as the invoice it complements, else 0.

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

db::RoutineParam In(const char* name) {
    return {name, db::ParamDirection::Input, std::nullopt};
}

Variant Valor(db::Database& base, const std::string& sql, const db::Params& p) {
    db::Statement s = base.Prepare(sql);
    s.Bind(p);
    Variant v = s.Step() ? s.Value(0) : Variant::Null();
    s.Reset();
    return v;
}

db::Params Nota(RoutineCall& call) {
    db::Params p;
    p.CreateParam("NOTA").SetValue(call.Arg("P_SEQUENCIAL_NOTA_ENTRADA"));
    return p;
}

// Once: an invoice that has items keeps them.
Variant GeraItemEntrada(RoutineCall& call) {
    if (!call.Arg("P_NUMERO_ORDEM_COMPRA").IsNull()) {
        GeraItemEntradaDaOrdem(call);
        return Variant::Null();
    }
    db::Database& base = call.Db();
    db::Params p = Nota(call);
    if (Valor(base,
              "SELECT COUNT(1) FROM VELTA_MAT.ITEM_ENTRADA I"
              " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA",
              p)
            .AsFloat() > 0)
        return Variant::Null();
    base.ExecSQL(
        "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
        " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, QUANTIDADE, QUANTIDADE_CONVERSAO,"
        " VALOR_UNITARIO_ITEM, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_NATUREZA_OPERACAO)"
        " SELECT VELTA_MAT.SQ_ITEM_ENTRADA.NEXTVAL, N.SEQUENCIAL_NOTA_ENTRADA, M.CODIGO_MATERIAL,"
        " (SELECT MIN(A.CODIGO_ALMOXARIFADO) FROM VELTA_MAT.ALMOXARIFADO A"
        "   WHERE A.CODIGO_EMPRESA = N.CODIGO_EMPRESA),"
        " NVL(I.QUANTIDADE, 0), NVL(I.QUANTIDADE, 0), NVL(I.VALOR_UNITARIO, 0),"
        " NVL(I.VALOR_UNITARIO, 0), NVL(I.VALOR_TOTAL, 0), I.CFOP"
        " FROM VELTA_MAT.NOTA_ENTRADA N"
        " JOIN VELTA_NFE.ITEM_NOTA I ON I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL"
        " JOIN VELTA_MAT.MATERIAL M ON M.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
        " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA"
        " ORDER BY I.ID_ITEM_NOTA",
        p);
    return Variant::Null();
}

Variant VerificaNotaReferenciada(RoutineCall& call) {
    db::Params p = Nota(call);
    return Valor(call.Db(),
                 "SELECT CASE WHEN COUNT(1) > 0 THEN 1 ELSE 0 END"
                 " FROM VELTA_MAT.NOTA_ENTRADA N, VELTA_MAT.NOTA_ENTRADA R"
                 " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA"
                 " AND R.SEQUENCIAL_NOTA_ENTRADA <> N.SEQUENCIAL_NOTA_ENTRADA"
                 " AND R.CODIGO_EMPRESA = N.CODIGO_EMPRESA"
                 " AND R.NOTA_COMPLEMENTO = N.NOTA_ENTRADA"
                 " AND NVL(R.SERIE_COMPLEMENTO, ' ') = NVL(N.SERIE, ' ')",
                 p);
}

}  // namespace

void RegisterInboundPackages() {
    auto& r = db::RoutineRegistry::Instance();
    const db::RoutineParam nota = In("P_SEQUENCIAL_NOTA_ENTRADA");
    // With an order (year and number) the items of that order.
    const db::RoutineParam semValor = {"", db::ParamDirection::Input, Variant::Null()};
    db::RoutineParam ano = semValor, ordem = semValor;
    ano.name = "P_ANO_ORDEM_COMPRA";
    ordem.name = "P_NUMERO_ORDEM_COMPRA";
    r.Register({"VELTA_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA",
                {nota, ano, ordem},
                false,
                GeraItemEntrada});
    r.Register({"VELTA_MAT.PKG_NOTA_ENTRADA.VERIFICANOTAREFERENCIADA",
                {nota},
                true,
                VerificaNotaReferenciada});
    RegisterInboundItemPackages();
    RegisterInboundTaxLinePackages();
    RegisterInboundValidationPackages();
    RegisterInboundApportionmentPackages();
    RegisterInboundAssetPackages();
    RegisterInboundLotPackages();
    RegisterInboundItemTabPackages();
    RegisterAcertoPrecocePackages();
    RegisterInboundXmlImportPackages();
    RegisterInboundReportFunctions();
    RegisterInboundImportSavePackages();
}

}  // namespace velta::database

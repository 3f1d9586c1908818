// VELTA_FIN.PKG_TITULO_PAGAR: releases of payable titles; the amount of an
// advance already offset (VALORCOMPENSACAOADIANTAMENTO: its settlements of
// the offset type "CP"); the due date of an inbound invoice's withheld-tax
// titles after its own titles changed (ATUALIZAIMPOSTOTITULODATAPGTO: the
// latest due date of the invoice's remaining own titles; none left, they
// keep theirs).
#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Currency.h"

namespace velta::database {

using db::ParamDirection;

void RegisterPkgTituloPagar() {
    // How many releases of the title's short due date exist for the user
    // (VELTA_FIN.LIBERACAO_VENCIMENTO_PAGAR); 0 when none.
    db::RoutineRegistry::Instance().Register(
        {"VELTA_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR",
         {{"P_CODIGO_EMPRESA", ParamDirection::Input, std::nullopt},
          {"P_CODIGO_FORNECEDOR", ParamDirection::Input, std::nullopt},
          {"P_NUMERO_TITULO", ParamDirection::Input, std::nullopt},
          {"P_USUARIO_LIBERADO", ParamDirection::Input, std::nullopt},
          {"P_DATA_VENCIMENTO", ParamDirection::Input, std::nullopt}},
         true,
         [](db::RoutineCall& call) {
             db::Params params;
             params.CreateParam("empresa").SetValue(call.Arg("P_CODIGO_EMPRESA"));
             params.CreateParam("fornecedor").SetValue(call.Arg("P_CODIGO_FORNECEDOR"));
             params.CreateParam("titulo").SetValue(call.Arg("P_NUMERO_TITULO"));
             params.CreateParam("usuario").SetValue(call.Arg("P_USUARIO_LIBERADO"));
             params.CreateParam("vencimento").SetValue(call.Arg("P_DATA_VENCIMENTO"));
             for (db::Param& param : params)
                 param.bound = true;
             db::Statement count = call.Db().Prepare(
                 "select count(*) from velta_fin.liberacao_vencimento_pagar l"
                 " where l.codigo_empresa = :empresa and l.codigo_fornecedor = :fornecedor"
                 "   and l.numero_titulo = :titulo and upper(l.usuario_liberado) = upper(:usuario)"
                 "   and trunc(l.data_vencimento) = trunc(:vencimento)");
             count.Bind(params);
             const double releases = count.Step() ? count.AsDouble(0) : 0;
             count.Reset();
             return rtl::Variant(releases);
         }});
    db::RoutineRegistry::Instance().Register(
        {"VELTA_FIN.PKG_TITULO_PAGAR.VALORCOMPENSACAOADIANTAMENTO",
         {{"P_SEQUENCIAL_TITULO_PAGAR", ParamDirection::Input, std::nullopt}},
         true,
         [](db::RoutineCall& call) {
             db::Params params;
             params.CreateParam("titulo").SetValue(call.ArgAt(0));
             db::Statement soma = call.Db().Prepare(
                 "SELECT NVL(SUM(VALOR_LIQUIDO), 0) FROM VELTA_FIN.PAGAMENTO_TITULO"
                 " WHERE SEQUENCIAL_TITULO_PAGAR = :titulo AND CODIGO_TIPO_BAIXA = 'CP'");
             soma.Bind(params);
             // The sum of the stored amounts, exact.
             const rtl::Currency valor =
                 soma.Step() ? rtl::Currency::FromDouble(soma.AsDouble(0)) : rtl::Currency();
             soma.Reset();
             return rtl::Variant(valor.ToDouble());
         }});
    db::RoutineRegistry::Instance().Register(
        {"VELTA_FIN.PKG_TITULO_PAGAR.ATUALIZAIMPOSTOTITULODATAPGTO",
         {{"P_SEQUENCIAL_NOTA_ENTRADA", ParamDirection::Input, std::nullopt},
          {"P_SEQ_TRIBUTACAO_ENTRADA", ParamDirection::Input, rtl::Variant::Null()},
          {"P_CODIGO_EMPRESA", ParamDirection::Input, rtl::Variant::Null()}},
         false,
         [](db::RoutineCall& call) {
             db::Params params;
             params.CreateParam("nota").SetValue(call.ArgAt(0));
             call.Db().ExecSQL(
                 "UPDATE VELTA_FIN.TITULO_PAGAR SET DATA_VENCIMENTO = (SELECT "
                 "MAX(P.DATA_VENCIMENTO)"
                 " FROM VELTA_FIN.TITULO_PAGAR P WHERE P.SEQUENCIAL_NOTA_ENTRADA = :nota"
                 " AND P.SEQUENCIAL_TRIBUTACAO_ENTRADA IS NULL AND P.ORIGEM = 'M')"
                 " WHERE SEQUENCIAL_NOTA_ENTRADA = :nota AND SEQUENCIAL_TRIBUTACAO_ENTRADA IS NOT "
                 "NULL"
                 " AND DATA_BAIXA IS NULL AND EXISTS (SELECT 1 FROM VELTA_FIN.TITULO_PAGAR P"
                 " WHERE P.SEQUENCIAL_NOTA_ENTRADA = :nota AND P.SEQUENCIAL_TRIBUTACAO_ENTRADA IS "
                 "NULL"
                 " AND P.ORIGEM = 'M')",
                 params);
             return rtl::Variant::Null();
         }});
    RegisterInboundFinancialPackages();
}

}  // namespace velta::database

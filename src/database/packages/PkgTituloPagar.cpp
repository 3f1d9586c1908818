// VELTA_FIN.PKG_TITULO_PAGAR: releases of payable titles.
#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"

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
}

}  // namespace velta::database

// VELTA_VEN.PKG_PRODUTO_ORIGEM_COMBUSTIVEL: fuel products.
#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/StrUtils.h"

namespace velta::database {

using db::ParamDirection;

void RegisterPkgProdutoOrigemCombustivel() {
    // Kind "P": 1 when the product's ANP code has single-phase (ad-rem)
    // taxation (VELTA_FIS.COMBUSTIVEIS_TRIB_MONOFASIC), else 0. Other kinds: 0.
    db::RoutineRegistry::Instance().Register(
        {"VELTA_VEN.PKG_PRODUTO_ORIGEM_COMBUSTIVEL.PRODUTO_TRIBUTACAO_MONOFASICA",
         {{"P_SEQUENCIAL_PRODUTO", ParamDirection::Input, std::nullopt},
          {"P_TIPO", ParamDirection::Input, std::nullopt}},
         true,
         [](db::RoutineCall& call) {
             if (!rtl::SameText(rtl::Trim(rtl::VarToStr(call.Arg("P_TIPO"))), "P"))
                 return rtl::Variant(0.0);
             db::Params params;
             params.CreateParam("produto").SetValue(call.Arg("P_SEQUENCIAL_PRODUTO"));
             params.ParamByName("produto").bound = true;
             db::Statement found = call.Db().Prepare(
                 "select 1 from velta_ven.produto p"
                 "  join velta_fis.combustiveis_trib_monofasic c"
                 "    on c.codigo_produto_anp = p.codigo_produto_anp"
                 " where p.sequencial_produto = :produto");
             found.Bind(params);
             const bool monofasico = found.Step();
             found.Reset();
             return rtl::Variant(monofasico ? 1.0 : 0.0);
         }});
}

}  // namespace velta::database

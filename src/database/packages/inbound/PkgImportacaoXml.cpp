// The routine the XML import's order lookup calls:
// - VELTA_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO (number, year): the
//   purchase order's written payment terms; empty when it has none.

#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Variant.h"

namespace velta::database {

namespace {

using db::RoutineCall;
using rtl::Variant;

db::RoutineParam Entrada(const char* nome) {
    return {nome, db::ParamDirection::Input, std::nullopt};
}

// The first column of the first row, with :A (and :B) bound.
Variant Escalar(db::Database& base, const char* sql, const Variant& a,
                const Variant& b = Variant::Null()) {
    db::Params p;
    p.CreateParam("A").SetValue(a);
    p.ParamByName("A").bound = true;
    if (std::string(sql).find(":B") != std::string::npos) {
        p.CreateParam("B").SetValue(b);
        p.ParamByName("B").bound = true;
    }
    db::Statement s = base.Prepare(sql);
    s.Bind(p);
    Variant v = s.Step() ? s.Value(0) : Variant::Null();
    s.Reset();
    return v;
}

Variant ConcatenaFormaPagamento(RoutineCall& call) {
    return Escalar(call.Db(),
                   "SELECT FORMA_PAGAMENTO FROM VELTA_MAT.ORDEM_COMPRA"
                   " WHERE NUMERO_ORDEM_COMPRA = :A AND ANO_ORDEM_COMPRA = :B",
                   call.ArgAt(0), call.ArgAt(1));
}

}  // namespace

void RegisterInboundXmlImportPackages() {
    auto& r = db::RoutineRegistry::Instance();
    r.Register({"VELTA_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO",
                {Entrada("P_NUMERO_ORDEM_COMPRA"), Entrada("P_ANO_ORDEM_COMPRA")},
                true,
                ConcatenaFormaPagamento});
}

}  // namespace velta::database

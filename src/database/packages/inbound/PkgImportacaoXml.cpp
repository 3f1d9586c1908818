// The routines the XML import's searches and advance list call:
// - VELTA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO (advance): what
//   the supplier is to pay back of an advance, the value of the receivable
//   titles tied to it (VELTA_FIN.ADIANTAMENTO_RESARCIMENTO); 0 without any.
// - VELTA_FIN.PKG_TITULO_PAGAR.VALORCOMPENSACAOADIANTAMENTO (title): the part
//   of an advance title already compensated by other payable titles, those
//   carrying the same advance (ID_ADIANTAMENTO_FORNECEDOR) that are not
//   advances themselves; 0 for a title without advance.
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

Variant ValorRessarcimento(RoutineCall& call) {
    const Variant v =
        Escalar(call.Db(),
                "SELECT NVL(SUM(T.VALOR), 0) FROM VELTA_FIN.ADIANTAMENTO_RESARCIMENTO R"
                "  JOIN VELTA_FIN.TITULO_RECEBER T"
                "    ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER"
                " WHERE R.ID_ADIANTAMENTO_FORNECEDOR = :A",
                call.ArgAt(0));
    return Variant(v.IsNullOrEmpty() ? 0.0 : v.AsFloat());
}

Variant ValorCompensacaoAdiantamento(RoutineCall& call) {
    const Variant v = Escalar(call.Db(),
                              "SELECT NVL(SUM(NVL(C.VALOR_PAGO, 0)), 0)"
                              "  FROM VELTA_FIN.TITULO_PAGAR T"
                              "  JOIN VELTA_FIN.TITULO_PAGAR C"
                              "    ON C.ID_ADIANTAMENTO_FORNECEDOR = T.ID_ADIANTAMENTO_FORNECEDOR"
                              "   AND C.SEQUENCIAL_TITULO_PAGAR <> T.SEQUENCIAL_TITULO_PAGAR"
                              "   AND NVL(C.ORIGEM, ' ') <> 'A'"
                              " WHERE T.SEQUENCIAL_TITULO_PAGAR = :A",
                              call.ArgAt(0));
    return Variant(v.IsNullOrEmpty() ? 0.0 : v.AsFloat());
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
    r.Register({"VELTA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO",
                {Entrada("P_ID_ADIANTAMENTO_FORNECEDOR")},
                true,
                ValorRessarcimento});
    r.Register({"VELTA_FIN.PKG_TITULO_PAGAR.VALORCOMPENSACAOADIANTAMENTO",
                {Entrada("P_SEQUENCIAL_TITULO_PAGAR")},
                true,
                ValorCompensacaoAdiantamento});
    r.Register({"VELTA_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO",
                {Entrada("P_NUMERO_ORDEM_COMPRA"), Entrada("P_ANO_ORDEM_COMPRA")},
                true,
                ConcatenaFormaPagamento});
}

}  // namespace velta::database

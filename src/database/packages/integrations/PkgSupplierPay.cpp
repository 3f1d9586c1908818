// VELTA_VEN.PKG_SUPPLIER_PAY: the steps of an invoice of a client whose
// credit Supplier Pay analyses (pre-authorisation revalidation, billing,
// bank-slip request, cancellation of the billing). The package checks the
// invoice and its order's transaction; no Supplier Pay service is set up in
// this installation, so each step raises a clear error and the invoice's
// Supplier Pay dates stay as they are.
#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

namespace velta::database {

namespace {

struct Passo {
    const char* nome;       // the procedure
    const char* descricao;  // what is reported
    bool exigeTransacao;    // the order must carry its transaction code
};

const Passo kPassos[] = {
    {"REVALIDARPREAUTORIZACAO", "a revalidação da pré-autorização", false},
    {"ENVIARFATURAMENTO", "o faturamento", true},
    {"SOLICITARBOLETOS", "a solicitação de boletos", true},
    {"CANCELARFATURAMENTO", "o cancelamento do faturamento", true},
};

void Executa(const Passo& passo, db::RoutineCall& call) {
    db::Database& base = call.Db();
    const rtl::Variant& id = call.Arg("P_ID_NOTA_FISCAL");
    db::Params p;
    p.CreateParam("ID").SetValue(id);
    p.ParamByName("ID").bound = true;
    db::Statement le = base.Prepare(
        "SELECT NF.ESPECIE || ' ' || NF.NUMERO_DOCUMENTO, P.SUPPLIER_CODIGO_TRANSACAO"
        "  FROM VELTA_NFE.NOTA_FISCAL NF"
        "  LEFT JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL"
        "  LEFT JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO"
        " WHERE NF.ID_NOTA_FISCAL = :ID");
    le.Bind(p);
    if (!le.Step())
        throw rtl::EDatabaseError("ORA-20401: Supplier Pay: nota fiscal " + rtl::VarToStr(id) +
                                  " não encontrada.");
    const std::string documento = rtl::VarToStr(le.Value(0));
    const bool temTransacao = !le.IsNull(1) && !rtl::VarToStr(le.Value(1)).empty();
    le.Reset();
    if (passo.exigeTransacao && !temTransacao)
        throw rtl::EDatabaseError("ORA-20402: Supplier Pay: o pedido da nota " + documento +
                                  " não possui transação de pré-autorização.");
    // The exchange with the service comes here; none is set up.
    throw rtl::EDatabaseError(std::string("ORA-20400: Supplier Pay não configurado: não há "
                                          "serviço para enviar ") +
                              passo.descricao + " da nota " + documento + ".");
}

}  // namespace

void RegisterPkgSupplierPay() {
    auto& registry = db::RoutineRegistry::Instance();
    for (const Passo& passo : kPassos)
        registry.Register({std::string("VELTA_VEN.PKG_SUPPLIER_PAY.") + passo.nome,
                           {{"P_ID_NOTA_FISCAL", db::ParamDirection::Input, std::nullopt}},
                           false,
                           [&passo](db::RoutineCall& call) {
                               Executa(passo, call);
                               return rtl::Variant::Null();
                           }});
}

}  // namespace velta::database

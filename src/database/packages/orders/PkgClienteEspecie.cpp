// VELTA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE: the name a company shows of a
// client; VELTA_FIN.PKG_CLIENTE.RETORNA_LOCAL_ENTREGA: one line naming a
// delivery place of a client; VELTA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA: whether
// a payment condition permits a collection species.
#include <string>

#include "database/packages/orders/OrdersPackages.h"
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

// The first column of the first row of `sql`, or `semLinha`.
Variant PrimeiroValor(RoutineCall& call, const char* sql, const db::Params& params,
                      const Variant& semLinha) {
    db::Statement s = call.Db().Prepare(sql);
    s.Bind(params);
    const Variant valor = s.Step() ? s.Value(0) : semLinha;
    s.Reset();
    return valor;
}

// The corporate name when the company's TIPO_NOME_CLIENTE is "R", else the
// fantasy name (the corporate name when the client has none).
Variant RetornaNomeCliente(RoutineCall& call) {
    db::Params params;
    params.CreateParam("CLIENTE").SetValue(call.Arg("P_CODIGO_CLIENTE"));
    params.CreateParam("EMPRESA").SetValue(call.Arg("P_CODIGO_EMPRESA"));
    return PrimeiroValor(call,
                         "SELECT DECODE(NVL((SELECT P.TIPO_NOME_CLIENTE FROM VELTA_VEN.PARAMETROS P"
                         "                    WHERE P.CODIGO_EMPRESA = :EMPRESA), 'F'),"
                         "              'R', C.RAZAO_SOCIAL, NVL(C.NOME_FANTAZIA, C.RAZAO_SOCIAL))"
                         "  FROM VELTA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :CLIENTE",
                         params, Variant::Null());
}

// "address, number - district - city/state" of the client's place (Null
// without the place, or when it is another client's).
Variant RetornaLocalEntrega(RoutineCall& call) {
    db::Params params;
    params.CreateParam("CLIENTE").SetValue(call.Arg("P_CODIGO_CLIENTE"));
    params.CreateParam("LOCAL").SetValue(call.Arg("P_SEQUENCIAL_LOCAL_ENTREGA"));
    return PrimeiroValor(
        call,
        "SELECT TRIM(L.ENDERECO ||"
        "            CASE WHEN L.NUMERO IS NULL THEN '' ELSE ', ' || L.NUMERO END ||"
        "            CASE WHEN L.BAIRRO IS NULL THEN '' ELSE ' - ' || L.BAIRRO END ||"
        "            CASE WHEN L.CIDADE IS NULL THEN '' ELSE ' - ' || L.CIDADE END ||"
        "            CASE WHEN L.UF IS NULL THEN '' ELSE '/' || L.UF END)"
        "  FROM VELTA_VEN.LOCAL_ENTREGA L"
        " WHERE L.SEQUENCIAL_LOCAL_ENTREGA = :LOCAL AND L.CODIGO_CLIENTE = :CLIENTE",
        params, Variant::Null());
}

// 1 when the condition lists the species among those it permits, or lists
// none; 0 otherwise (also for an unknown or inactive species).
Variant EspecieCobrancaPermitida(RoutineCall& call) {
    db::Params params;
    params.CreateParam("ESPECIE").SetValue(call.Arg("P_ID_ESPECIE_COBRANCA"));
    params.CreateParam("CONDICAO").SetValue(call.Arg("P_SEQUENCIAL_CONDICAO_PAGAMENTO"));
    return PrimeiroValor(
        call,
        "SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM VELTA_FIN.ESPECIE_COBRANCA E"
        "                              WHERE E.ID_ESPECIE_COBRANCA = :ESPECIE"
        "                                AND NVL(E.ATIVO, 1) = 1) THEN 0"
        "            WHEN NOT EXISTS (SELECT 1 FROM VELTA_FIN.CONDICAO_PAGAMENTO_ESPECIE CE"
        "                              WHERE CE.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO) THEN 1"
        "            WHEN EXISTS (SELECT 1 FROM VELTA_FIN.CONDICAO_PAGAMENTO_ESPECIE CE"
        "                          WHERE CE.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO"
        "                            AND CE.ID_ESPECIE_COBRANCA = :ESPECIE) THEN 1"
        "            ELSE 0 END FROM DUAL",
        params, Variant(0));
}

}  // namespace

void RegisterPkgClienteEspecie() {
    auto& registry = db::RoutineRegistry::Instance();
    registry.Register({"VELTA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE",
                       {In("P_CODIGO_CLIENTE"), In("P_CODIGO_EMPRESA")},
                       true,
                       RetornaNomeCliente});
    registry.Register({"VELTA_FIN.PKG_CLIENTE.RETORNA_LOCAL_ENTREGA",
                       {In("P_CODIGO_CLIENTE"), In("P_SEQUENCIAL_LOCAL_ENTREGA")},
                       true,
                       RetornaLocalEntrega});
    registry.Register({"VELTA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA",
                       {In("P_ID_ESPECIE_COBRANCA"), In("P_SEQUENCIAL_CONDICAO_PAGAMENTO")},
                       true,
                       EspecieCobrancaPermitida});
}

}  // namespace velta::database

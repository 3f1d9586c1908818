// VELTA_VEN.PKG_CONDICAO_DESCONTO: the discounts of the commercial agreement
// (VELTA_VEN.CONDICAO_DESCONTO) that applies to a company, agent, client,
// collection species and payment condition: the promotional, special and
// financial discount each with its ceiling (0 when no agreement applies or
// the agreement leaves the value empty).
//
// An agreement applies when each of its keys is empty (any) or equal to the
// order's and it names no commercial section; an agreement with INCLUIR_REDE
// 1 of the client's head office applies to the chain's stores. The most
// specific one wins: the client's own before the head office's, then the
// highest company, client, agent, species and condition.
#include <string>
#include <utility>
#include <vector>

#include "database/packages/orders/OrdersPackages.h"
#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Variant.h"

namespace velta::database {

namespace {

using db::RoutineCall;
using rtl::Variant;

// The agreement's column `coluna` (one of the fixed names registered below).
Variant ValorAcordo(RoutineCall& call, const char* coluna) {
    db::Params params;
    params.CreateParam("EMPRESA").SetValue(call.Arg("P_CODIGO_EMPRESA"));
    params.CreateParam("AGENTE").SetValue(call.Arg("P_CODIGO_REPRESENTANTE"));
    params.CreateParam("CLIENTE").SetValue(call.Arg("P_CODIGO_CLIENTE"));
    params.CreateParam("ESPECIE").SetValue(call.Arg("P_SEQ_ESPECIE_COBRANCA"));
    params.CreateParam("CONDICAO").SetValue(call.Arg("P_SEQ_CONDICAO_PAGAMENTO"));
    db::Statement s = call.Db().Prepare(
        std::string("SELECT NVL(A.") + coluna +
        ", 0) FROM VELTA_VEN.CONDICAO_DESCONTO A"
        " WHERE NVL(A.ID_SECAO_COMERCIAL, 0) = 0"
        "   AND (A.CODIGO_EMPRESA IS NULL OR A.CODIGO_EMPRESA = :EMPRESA)"
        "   AND (A.CODIGO_REPRESENTANTE IS NULL OR A.CODIGO_REPRESENTANTE = :AGENTE)"
        "   AND (A.SEQUENCIAL_ESPECIE_COBRANCA IS NULL"
        "        OR A.SEQUENCIAL_ESPECIE_COBRANCA = :ESPECIE)"
        "   AND (A.SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL"
        "        OR A.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO)"
        "   AND (A.CODIGO_CLIENTE IS NULL OR A.CODIGO_CLIENTE = :CLIENTE"
        "        OR (NVL(A.INCLUIR_REDE, 0) = 1"
        "            AND A.CODIGO_CLIENTE IN (SELECT M.CODIGO_CLIENTE"
        "                                       FROM VELTA_FIN.CLIENTE M, VELTA_FIN.CLIENTE L"
        "                                      WHERE L.CODIGO_CLIENTE = :CLIENTE"
        "                                        AND M.CGC = L.CGC_MATRIZ)))"
        " ORDER BY CASE WHEN A.CODIGO_CLIENTE IS NULL OR A.CODIGO_CLIENTE = :CLIENTE"
        "               THEN 0 ELSE 1 END,"
        "          NVL(A.CODIGO_EMPRESA, 0) DESC, NVL(A.CODIGO_CLIENTE, 0) DESC,"
        "          NVL(A.CODIGO_REPRESENTANTE, 0) DESC,"
        "          NVL(A.SEQUENCIAL_ESPECIE_COBRANCA, 0) DESC,"
        "          NVL(A.SEQUENCIAL_CONDICAO_PAGAMENTO, 0) DESC, A.ID_CONDICAO_DESCONTO");
    s.Bind(params);
    const Variant valor = s.Step() ? s.Value(0) : Variant(0);
    s.Reset();
    return valor;
}

}  // namespace

void RegisterPkgCondicaoDesconto() {
    const std::vector<db::RoutineParam> parametros = {
        {"P_CODIGO_EMPRESA", db::ParamDirection::Input, std::nullopt},
        {"P_CODIGO_REPRESENTANTE", db::ParamDirection::Input, std::nullopt},
        {"P_CODIGO_CLIENTE", db::ParamDirection::Input, std::nullopt},
        {"P_SEQ_ESPECIE_COBRANCA", db::ParamDirection::Input, std::nullopt},
        {"P_SEQ_CONDICAO_PAGAMENTO", db::ParamDirection::Input, std::nullopt}};
    // Each function returns the agreement's column of the same meaning.
    const std::pair<const char*, const char*> funcoes[] = {
        {"VALOR_DESCONTO_PROMOCIONAL", "DESCONTO_PROMOCIONAL"},
        {"DESCONTO_PROMOCIONAL_ATE", "DESCONTO_PROMOCIONAL_ATE"},
        {"VALOR_DESCONTO_ESPECIAL", "DESCONTO_ESPECIAL"},
        {"DESCONTO_ESPECIAL_ATE", "DESCONTO_ESPECIAL_ATE"},
        {"DESCONTO_FINANCEIRO", "DESCONTO_FINANCEIRO"},
        {"DESCONTO_FINANCEIRO_ATE", "DESCONTO_FINANCEIRO_ATE"}};
    for (const auto& [nome, coluna] : funcoes)
        db::RoutineRegistry::Instance().Register(
            {std::string("VELTA_VEN.PKG_CONDICAO_DESCONTO.") + nome, parametros, true,
             [coluna = coluna](RoutineCall& call) { return ValorAcordo(call, coluna); }});
}

}  // namespace velta::database

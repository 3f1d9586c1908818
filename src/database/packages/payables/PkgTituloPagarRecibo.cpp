// What the payment receipts of the payable titles read of the database:
// the texts of a creditor's selected titles (VELTA_FIN.PKG_TITULO_PAGAR
// concatena_*), the net amount of a title (VELTA_FIN.VALOR_LIQUIDO_PAGAR)
// and the CPF layout (VELTA.FORMATA_CPF).
#include <optional>
#include <string>
#include <vector>

#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/SysUtils.h"

namespace velta::database {

using db::ParamDirection;
using rtl::Variant;

namespace {

db::RoutineParam Entrada(const char* nome) {
    return {nome, ParamDirection::Input, std::nullopt};
}

db::RoutineParam Opcional(const char* nome) {
    return {nome, ParamDirection::Input, Variant::Null()};
}

// The selected titles (key 0 of the key list) of one creditor (the client
// of a client's title, else the supplier); with a day, only the titles
// paid on it; with a settled flag (1 or 0), only the settled or the open
// ones. Ordered by number.
const char* const kTitulosCredor =
    "SELECT T.NUMERO_TITULO, T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.OBSERVACAO"
    "  FROM VELTA_FIN.TITULO_PAGAR T"
    " WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE CHAVE = 0)"
    "   AND NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) = :CREDOR"
    "   AND (:DIA IS NULL OR EXISTS (SELECT 1 FROM VELTA_FIN.PAGAMENTO_TITULO P"
    "         WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"
    "           AND TRUNC(P.DATA) = TRUNC(:DIA)))"
    "   AND (:LIQUIDADA IS NULL"
    "        OR (CASE WHEN T.DATA_BAIXA IS NULL THEN 0 ELSE 1 END) = :LIQUIDADA)"
    " ORDER BY T.NUMERO_TITULO, T.SEQUENCIAL_TITULO_PAGAR";

enum class TextoTitulo { Numero, Emissao, Vencimento, Observacao };

// One text of the creditor's titles joined by `separador`; empty values
// are left out.
Variant TextosTitulos(db::RoutineCall& call, TextoTitulo texto, const std::string& separador) {
    db::Params params;
    const char* nomes[] = {"CREDOR", "DIA", "LIQUIDADA"};
    for (std::size_t i = 0; i < 3; ++i) {
        db::Param& p = params.CreateParam(nomes[i]);
        p.SetValue(call.ArgAt(i));
        p.bound = true;
    }
    db::Statement s = call.Db().Prepare(kTitulosCredor);
    s.Bind(params);
    std::string resultado;
    while (s.Step()) {
        const int coluna = static_cast<int>(texto);
        const Variant v = s.Value(coluna);
        if (v.IsNullOrEmpty())
            continue;
        std::string parte = texto == TextoTitulo::Emissao || texto == TextoTitulo::Vencimento
                                ? rtl::FormatDateTime("dd/mm/yyyy", v.AsFloat())
                                : rtl::Trim(rtl::VarToStr(v));
        if (parte.empty())
            continue;
        if (!resultado.empty())
            resultado += separador;
        resultado += parte;
    }
    s.Reset();
    return resultado.empty() ? Variant::Null() : Variant(resultado);
}

void RegistraTexto(db::RoutineRegistry& registry, const char* nome, TextoTitulo texto,
                   const char* separador) {
    registry.Register(
        {nome,
         {Entrada("P_CODIGO_FORNECEDOR"), Opcional("P_DATA"), Opcional("P_BAIXA_LIQUIDADA")},
         true,
         [texto, separador](db::RoutineCall& call) {
             return TextosTitulos(call, texto, separador);
         }});
}

// A settled title's net amount is what its payments paid; an open title's
// is what it costs today.
const char* const kValorLiquido =
    "SELECT CASE WHEN T.DATA_BAIXA IS NULL"
    "            THEN VELTA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR,"
    "                                                             TRUNC(SYSDATE))"
    "            ELSE (SELECT NVL(SUM(P.VALOR_LIQUIDO), 0) FROM VELTA_FIN.PAGAMENTO_TITULO P"
    "                   WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)"
    "               + (SELECT NVL(SUM(F.VALOR_LIQUIDO), 0) FROM VELTA_FIN.PAGAMENTO_FATURA F"
    "                   WHERE F.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR) END"
    "  FROM VELTA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :K";

Variant ValorLiquidoPagar(db::RoutineCall& call) {
    db::Params params;
    db::Param& k = params.CreateParam("K");
    k.SetValue(call.ArgAt(0));
    k.bound = true;
    db::Statement s = call.Db().Prepare(kValorLiquido);
    s.Bind(params);
    Variant valor = s.Step() ? s.Value(0) : Variant::Null();
    s.Reset();
    return valor;
}

// Eleven digits as "999.999.999-99"; any other text as it is.
Variant FormataCpf(db::RoutineCall& call) {
    const std::string texto = rtl::VarToStr(call.ArgAt(0));
    std::string d;
    for (char c : texto)
        if (c >= '0' && c <= '9')
            d += c;
    if (d.size() == 11)
        return d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" + d.substr(9, 2);
    return texto.empty() ? Variant::Null() : Variant(texto);
}

}  // namespace

void RegisterPkgTituloPagarRecibo() {
    db::RoutineRegistry& registry = db::RoutineRegistry::Instance();
    RegistraTexto(registry, "VELTA_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO",
                  TextoTitulo::Numero, ", ");
    RegistraTexto(registry, "VELTA_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_EMISSAO",
                  TextoTitulo::Emissao, ", ");
    RegistraTexto(registry, "VELTA_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_VENCIMENTO",
                  TextoTitulo::Vencimento, ", ");
    RegistraTexto(registry, "VELTA_FIN.PKG_TITULO_PAGAR.CONCATENA_OBS_TITULO_RECIBO",
                  TextoTitulo::Observacao, " / ");
    registry.Register({"VELTA_FIN.VALOR_LIQUIDO_PAGAR",
                       {Entrada("P_SEQUENCIAL_TITULO_PAGAR")},
                       true,
                       ValorLiquidoPagar});
    registry.Register({"VELTA.FORMATA_CPF", {Entrada("P_CPF")}, true, FormataCpf});
}

}  // namespace velta::database

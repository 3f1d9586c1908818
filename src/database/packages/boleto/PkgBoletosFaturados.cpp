// The database routines the slips of billed documents call: the instalment
// of a title (VELTA_FIN.PARCELA) and the beneficiary code as the bank's
// files write it (VELTA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE); for the trade bill the
// amount in words (VELTA.EXTENSO) and the formatted CNPJ (VELTA.FORMATA_CNPJ).
// A title's open and updated values are the receivables package's
// (VELTA_FIN.PKG_TITULO_RECEBER), one rule for every slip and screen.
#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/AmountInWords.h"
#include "platform/rtl/SysUtils.h"

namespace velta::database {

namespace {

using db::RoutineCall;
using rtl::Variant;

db::RoutineParam In(const char* name) {
    return {name, db::ParamDirection::Input, std::nullopt};
}

// The title's place among the titles of its invoice (by due date, then by
// sequence), three digits; "001" for a title of no invoice.
Variant Parcela(RoutineCall& call) {
    db::Params p;
    p.CreateParam("TITULO").SetValue(call.Arg("P_SEQUENCIAL_TITULO_RECEBER"));
    db::Statement s = call.Db().Prepare(
        "SELECT COUNT(1) FROM VELTA_FIN.TITULO_RECEBER O"
        "  JOIN VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RO"
        "    ON RO.SEQUENCIAL_TITULO_RECEBER = O.SEQUENCIAL_TITULO_RECEBER"
        "  JOIN VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT"
        "    ON RT.SEQUENCIAL_NOTA_SAIDA = RO.SEQUENCIAL_NOTA_SAIDA"
        "  JOIN VELTA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = "
        "RT.SEQUENCIAL_TITULO_RECEBER"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO"
        "   AND (O.DATA_VENCIMENTO < T.DATA_VENCIMENTO"
        "        OR (O.DATA_VENCIMENTO = T.DATA_VENCIMENTO"
        "            AND O.SEQUENCIAL_TITULO_RECEBER <= T.SEQUENCIAL_TITULO_RECEBER))");
    s.Bind(p);
    long n = s.Step() && !s.IsNull(0) ? static_cast<long>(s.AsDouble(0)) : 0;
    s.Reset();
    if (n <= 0)
        n = 1;
    std::string texto = std::to_string(n);
    while (texto.size() < 3)
        texto.insert(0, "0");
    return texto;
}

// The beneficiary code without blanks (the bank's files pad it themselves).
Variant FormataCodigoCedente(RoutineCall& call) {
    std::string codigo;
    for (char c : rtl::VarToStr(call.Arg("P_CODIGO_CEDENTE")))
        if (c != ' ')
            codigo += c;
    return codigo;
}

// An amount of money in words: "doze mil e oitocentos reais e cinquenta
// centavos"; "um milhão de reais".
Variant Extenso(RoutineCall& call) {
    const Variant v = call.Arg("P_VALOR");
    if (v.IsNullOrEmpty())
        return Variant::Null();
    return rtl::AmountInWords(rtl::CurrencyOf(v));
}

// A CNPJ of 14 digits as "99.999.999/9999-99", a CPF of 11 as
// "999.999.999-99"; any other text as it is.
Variant FormataCnpj(RoutineCall& call) {
    const std::string texto = rtl::VarToStr(call.Arg("P_CNPJ"));
    std::string d;
    for (char c : texto)
        if (c >= '0' && c <= '9')
            d += c;
    if (d.size() == 14)
        return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) +
               "-" + d.substr(12, 2);
    if (d.size() == 11)
        return d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" + d.substr(9, 2);
    return texto.empty() ? Variant::Null() : Variant(texto);
}

}  // namespace

void RegisterPkgBoletosFaturados() {
    auto& registry = db::RoutineRegistry::Instance();
    registry.Register({"VELTA_FIN.PARCELA", {In("P_SEQUENCIAL_TITULO_RECEBER")}, true, Parcela});
    registry.Register({"VELTA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE",
                       {In("P_CODIGO_BANCO"), In("P_CODIGO_CEDENTE")},
                       true,
                       FormataCodigoCedente});
    registry.Register({"VELTA.EXTENSO", {In("P_VALOR")}, true, Extenso});
    registry.Register({"VELTA.FORMATA_CNPJ", {In("P_CNPJ")}, true, FormataCnpj});
}

}  // namespace velta::database

// VELTA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM (invoice): the tax
// lines of origin "A" of an inbound invoice, made again from its items (the
// earlier "A" lines and lines without origin are removed; typed "M" lines
// stay). One line per tax, CFOP and rate:
// - ICMS (1) and IPI (2): the credited items with a tax value give a
//   "Tributado" (1) line of their base, rate and value; the other items an
//   "Outras" (3) line of their total value, without rate or tax;
// - PIS (3) and COFINS (4): only the credited items with a value, as
//   "Tributado" lines.
// Amounts are rounded to the cent. The caller commits.

#include <string>
#include <vector>

#include "database/packages/ArredondaOracle.h"
#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/Variant.h"

namespace velta::database {

namespace {

using db::RoutineCall;
using rtl::Variant;

struct Imposto {
    int codigo;
    const char* credita;
    const char* base;
    const char* aliquota;
    const char* valor;
    bool outras;
};

constexpr Imposto kImpostos[] = {
    {1, "CREDITA_ICMS", "BASE_CALCULO_ICMS", "ICMS", "VALOR_ICMS_NFE", true},
    {2, "CREDITA_IPI", "BASE_CALCULO_IPI", "IPI", "VALOR_IPI_NFE", true},
    {3, "CREDITA_PIS", "BASE_CALCULO_PIS", "ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", false},
    {4, "CREDITA_COFINS", "BASE_CALCULO_COFINS", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE",
     false},
};

struct Linha {
    Variant cfop;
    int tipo = 1;
    rtl::Currency base;
    double aliquota = 0;
    rtl::Currency valor;
};

double Numero(const Variant& v) {
    return v.IsNullOrEmpty() ? 0 : v.AsFloat();
}

// The lines of one tax: the credited ones and, for ICMS and IPI, the others.
std::vector<Linha> Linhas(db::Database& base, const Imposto& i, const db::Params& p) {
    const std::string credito =
        std::string("NVL(I.") + i.credita + ", 0) = 1 AND NVL(I." + i.valor + ", 0) > 0";
    std::string sql = std::string("SELECT I.CODIGO_NATUREZA_OPERACAO, 1, SUM(NVL(I.") + i.base +
                      ", 0)), NVL(I." + i.aliquota + ", 0), SUM(NVL(I." + i.valor +
                      ", 0)) FROM VELTA_MAT.ITEM_ENTRADA I"
                      " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND " +
                      credito + " GROUP BY I.CODIGO_NATUREZA_OPERACAO, NVL(I." + i.aliquota +
                      ", 0)";
    if (i.outras)
        sql +=
            " UNION ALL SELECT I.CODIGO_NATUREZA_OPERACAO, 3, SUM(NVL(I.VALOR_TOTAL, 0)), 0, 0"
            " FROM VELTA_MAT.ITEM_ENTRADA I WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND NOT (" +
            credito + ") GROUP BY I.CODIGO_NATUREZA_OPERACAO";
    std::vector<Linha> linhas;
    db::Statement s = base.Prepare(sql + " ORDER BY 1, 2");
    s.Bind(p);
    while (s.Step())
        linhas.push_back({s.Value(0), static_cast<int>(Numero(s.Value(1))),
                          ArredondaOracle(rtl::CurrencyOf(s.Value(2))), Numero(s.Value(3)),
                          ArredondaOracle(rtl::CurrencyOf(s.Value(4)))});
    s.Reset();
    return linhas;
}

Variant GeraTributacaoItem(RoutineCall& call) {
    db::Database& base = call.Db();
    db::Params p;
    p.CreateParam("NOTA").SetValue(call.Arg("P_SEQUENCIAL_NOTA_ENTRADA"));
    base.ExecSQL(
        "DELETE FROM VELTA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"
        " AND NVL(ORIGEM, 'A') = 'A'",
        p);
    for (const Imposto& i : kImpostos)
        for (const Linha& l : Linhas(base, i, p)) {
            db::Statement seq =
                base.Prepare("SELECT VELTA_MAT.SQ_TRIBUTACAO_ENTRADA.NEXTVAL FROM DUAL");
            seq.Bind(db::Params());
            const Variant chave = seq.Step() ? seq.Value(0) : Variant::Null();
            seq.Reset();
            db::Params v;
            v.CreateParam("CHAVE").SetValue(chave);
            v.CreateParam("NOTA").SetValue(call.Arg("P_SEQUENCIAL_NOTA_ENTRADA"));
            v.CreateParam("IMPOSTO").SetAsFloat(i.codigo);
            v.CreateParam("TIPO").SetAsFloat(l.tipo);
            v.CreateParam("CFOP").SetValue(l.cfop);
            v.CreateParam("BASE").SetAsFloat(l.base.ToDouble());
            v.CreateParam("ALIQUOTA").SetAsFloat(l.aliquota);
            v.CreateParam("VALOR").SetAsFloat(l.valor.ToDouble());
            base.ExecSQL(
                "INSERT INTO VELTA_MAT.TRIBUTACAO_ENTRADA ("
                "SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO,"
                " TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO,"
                " ALIQUOTA, IMPOSTO_CREDITADO, VALOR_IMPOSTO, ORIGEM) VALUES (:CHAVE,"
                " :NOTA, :IMPOSTO, :IMPOSTO, :TIPO, :CFOP, :BASE, :ALIQUOTA, :VALOR, :VALOR, 'A')",
                v);
        }
    return Variant::Null();
}

}  // namespace

void RegisterInboundTaxLinePackages() {
    db::RoutineRegistry::Instance().Register(
        {"VELTA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM",
         {{"P_SEQUENCIAL_NOTA_ENTRADA", db::ParamDirection::Input, std::nullopt}},
         false,
         GeraTributacaoItem});
}

}  // namespace velta::database

// The database side of an inbound item's lower tabs, each the smallest rule
// its screen relies on:
// - VELTA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_DISTRIBUICAO_ENTRADA (table,
//   warehouse, material, invoice): the item's balance (goods, expenses, IPI,
//   freight and ICMS ST of the invoice's first item of that material and
//   warehouse, less its lines) is split over the table's rows by their
//   percentage, each to the cent, the last row taking what is left of the
//   table's share; one distribution line per row with its commitment and
//   cost object. A table without rows (ORA-20181) or an item without balance
//   (ORA-20182) is refused and nothing is written.
// - VELTA_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA_BEM (item, quantity): the
//   item's asset units, one per whole unit of the quantity; units already
//   there are kept and the count made up or cut from the last.
// - VELTA_MAT.PKG_ITEM_ENTRADA.EXCLUIR_BEM (item): the item's assets are
//   removed and its units freed.
// - VELTA_MAT.PKG_ITEM_ENTRADA.INCLUIR_BEM (invoice, quantity, item, asset
//   data ..., initial code, ...): one asset per whole unit of the quantity,
//   coded from the initial code on, of the invoice's company, each taking
//   the item's data, the next free unit of the item linked to it.
// - VELTA_MAT.PKG_ITEM_ENTRADA.CALCULAR_IMPOSTOS_PREVIDENCIA (base, rate,
//   principal in out, three bases and rates, additional in out): the
//   principal is base x rate / 100 and the additional the sum of its three
//   bases x rates / 100, each to the cent (a half cent away from zero).

#include <cmath>
#include <cstdint>
#include <string>

#include "database/packages/Packages.h"
#include "database/packages/inbound/TabelaRateio.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"

namespace velta::database {

namespace {

using db::RoutineCall;
using rtl::Currency;
using rtl::Variant;

// Implements the asset, cost-distribution and social-security routines of an inbound item as
// functions that the database layer calls by their registered names. A handler reads its arguments
// by name from the RoutineCall, works through SQL on call.Db() and returns Null; the
// social-security one runs no SQL and answers through two in/out parameters. The handlers share no
// memory, and the asset ones meet in the ITEM_ENTRADA_BEM rows: one sets how many units an item
// has, another links assets to units whose ID_BEM is null, and a third clears those links again.
// So units have to exist before assets are included if the assets are to be linked.
db::RoutineParam Entra(const char* name) {
    return {name, db::ParamDirection::Input, std::nullopt};
}

// Describes an in/out parameter. It carries 0.0 in the field that input parameters leave empty.
db::RoutineParam EntraSai(const char* name) {
    return {name, db::ParamDirection::InputOutput, Variant(0.0)};
}

// Reads a number with null or empty as 0, so AsFloat is not called on a missing value. Use
// NumeroOuNulo where a missing value has to stay missing.
double Numero(const Variant& v) {
    return v.IsNullOrEmpty() ? 0 : v.AsFloat();
}

// Reads the open balance, has RateiaPorTabela split it and inserts one line per share. The range
// expression of the loop is evaluated once, before the first INSERT, so a refusal raised there
// leaves the table untouched, and the new lines do not change the balance being split.
Variant IncluirDistribuicaoEntrada(RoutineCall& call) {
    db::Database& base = call.Db();
    // These three keys serve the balance query and are then copied into the parameters of each
    // inserted line.
    db::Params item;
    item.CreateParam("NOTA").SetValue(call.Arg("P_SEQUENCIAL_NOTA_ENTRADA"));
    item.CreateParam("MATERIAL").SetValue(call.Arg("P_CODIGO_MATERIAL"));
    item.CreateParam("ALMOXARIFADO").SetValue(call.Arg("P_CODIGO_ALMOXARIFADO"));
    // Each amount has its own NVL because a single null would turn the whole sum null. Goods 100,
    // IPI 5 and freight 10 with 40 already distributed leave 75. Distribution lines are matched by
    // invoice, material and warehouse, and the ORDER BY decides which item is read when several
    // match, as a single row is fetched.
    db::Statement saldo = base.Prepare(
        "SELECT NVL(I.VALOR_MERCADORIA, 0) + NVL(I.DESPESAS_ACESSORIAS, 0) + NVL(I.VALOR_IPI, 0)"
        " + NVL(I.VALOR_FRETE, 0) + NVL(I.VALOR_ICMS_ST, 0)"
        " - (SELECT NVL(SUM(O.VALOR), 0) FROM VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O"
        "     WHERE O.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND O.CODIGO_MATERIAL = :MATERIAL"
        "       AND O.CODIGO_ALMOXARIFADO = :ALMOXARIFADO)"
        " FROM VELTA_MAT.ITEM_ENTRADA I WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA"
        "  AND I.CODIGO_MATERIAL = :MATERIAL AND I.CODIGO_ALMOXARIFADO = :ALMOXARIFADO"
        " ORDER BY I.SEQUENCIAL_ITEM_ENTRADA");
    saldo.Bind(item);
    // When no item matches, the balance becomes zero, so RateiaPorTabela gets the same amount as
    // for an item already fully distributed.
    const Currency disponivel =
        saldo.Step() ? Currency::FromDouble(Numero(saldo.Value(0))) : Currency();
    saldo.Reset();

    for (const ParteRateio& parte :
         RateiaPorTabela(base, call.Arg("P_ID_TABELA_RATEIO"), disponivel,
                         "Não há saldo a ser distribuído para o item.")) {
        // Each share starts from a fresh copy of the keys, so the parameters created below do not
        // pile up from one share to the next.
        db::Params p = item;
        p.CreateParam("EMPENHO").SetValue(parte.empenho);
        p.CreateParam("OBJETO").SetValue(parte.objetoCusto);
        p.CreateParam("VALOR").SetAsFloat(parte.valor.ToDouble());
        base.ExecSQL(
            "INSERT INTO VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA,"
            " SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_EMPENHO,"
            " CODIGO_OBJETO_CUSTO, VALOR) VALUES (VELTA_MAT.SQ_OBJETO_CUSTO_ITEM_ENTRADA.NEXTVAL,"
            " :NOTA, :MATERIAL, :ALMOXARIFADO, :EMPENHO, :OBJETO, :VALOR)",
            p);
    }
    return Variant::Null();
}

// Builds the :ITEM parameter shared by the unit and asset statements. The calling routine must
// declare P_SEQUENCIAL_ITEM_ENTRADA.
db::Params ItemDe(RoutineCall& call) {
    db::Params p;
    p.CreateParam("ITEM").SetValue(call.Arg("P_SEQUENCIAL_ITEM_ENTRADA"));
    return p;
}

// Returns the first column of the first row, or Null when the query gives no row; further rows are
// ignored. It serves counts, the company lookup and sequence numbers alike. The value is taken out
// before the statement is reset.
Variant ContaLinha(db::Database& base, const std::string& sql, const db::Params& p) {
    db::Statement s = base.Prepare(sql);
    s.Bind(p);
    Variant v = s.Step() ? s.Value(0) : Variant::Null();
    s.Reset();
    return v;
}

// Compares the number of unit rows with the wanted number and runs one of the two loops, or
// neither when they agree. With 5 rows and a quantity of 3.7 the target is 3 and two rows go; with
// 1 row, two are added. Calling it again with the same quantity changes nothing.
Variant GeraItemEntradaBem(RoutineCall& call) {
    db::Database& base = call.Db();
    db::Params item = ItemDe(call);
    // The floor drops a fraction of a unit, and a missing quantity counts as 0, which removes the
    // item's units.
    const auto quantidade =
        static_cast<std::int64_t>(std::floor(Numero(call.Arg("P_QUANTIDADE_NEW"))));
    auto existentes = static_cast<std::int64_t>(Numero(ContaLinha(
        base,
        "SELECT COUNT(1) FROM VELTA_MAT.ITEM_ENTRADA_BEM WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM",
        item)));
    // The lower limit of 0 ends the loop once no rows are left, even for a negative quantity. Each
    // pass deletes the row with the highest ID, while IncluirBem links from the lowest free ID up,
    // so spare units at the end go before the linked ones at the start.
    for (; existentes > std::max<std::int64_t>(quantidade, 0); --existentes)
        base.ExecSQL(
            "DELETE FROM VELTA_MAT.ITEM_ENTRADA_BEM WHERE ID_ITEM_ENTRADA_BEM = (SELECT"
            " MAX(ID_ITEM_ENTRADA_BEM) FROM VELTA_MAT.ITEM_ENTRADA_BEM WHERE"
            " SEQUENCIAL_ITEM_ENTRADA = :ITEM)",
            item);
    // The INSERT names no ID_BEM; a null there is what IncluirBem looks for as a free unit.
    for (; existentes < quantidade; ++existentes)
        base.ExecSQL(
            "INSERT INTO VELTA_MAT.ITEM_ENTRADA_BEM (ID_ITEM_ENTRADA_BEM, SEQUENCIAL_ITEM_ENTRADA)"
            " VALUES (VELTA_MAT.SQ_ITEM_ENTRADA_BEM.NEXTVAL, :ITEM)",
            item);
    return Variant::Null();
}

// Undoes IncluirBem for one item. The unit rows themselves stay, so the item keeps its unit count
// and new assets can be linked to them.
Variant ExcluirBem(RoutineCall& call) {
    db::Database& base = call.Db();
    db::Params item = ItemDe(call);
    // The links are cleared before the assets are deleted, so that no unit refers to an asset that
    // is gone.
    base.ExecSQL(
        "UPDATE VELTA_MAT.ITEM_ENTRADA_BEM SET ID_BEM = NULL WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM",
        item);
    // Assets are found by their own item column, not through the units, so an asset that never got
    // a unit is removed too.
    base.ExecSQL("DELETE FROM VELTA_FIS.BEM WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM", item);
    return Variant::Null();
}

// Keeps a missing number as Null instead of 0. An asset without a brand is thus stored with a null
// ID_MARCA_BEM, not with brand 0.
Variant NumeroOuNulo(const Variant& v) {
    if (v.IsNullOrEmpty())
        return Variant::Null();
    return Variant(v.AsFloat());
}

// Makes one pass per asset: draw an ID, insert the asset, link it to a unit. The next pass depends
// on the link just written, since it searches for the lowest unit that is still free.
Variant IncluirBem(RoutineCall& call) {
    db::Database& base = call.Db();
    db::Params nota;
    nota.CreateParam("NOTA").SetValue(call.Arg("P_SEQUENCIAL_NOTA_ENTRADA"));
    // Read once, because the assets of one call belong to the same invoice and so to the same
    // company.
    const Variant empresa = ContaLinha(
        base,
        "SELECT CODIGO_EMPRESA FROM VELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA",
        nota);
    // A quantity of 3.9 gives 3 assets; zero, a missing or a negative quantity gives none.
    const auto quantidade = static_cast<std::int64_t>(std::floor(Numero(call.Arg("P_QUANTIDADE"))));
    const double inicial = Numero(call.Arg("P_CODIGO_BEM_INICIAL"));
    for (std::int64_t n = 0; n < quantidade; ++n) {
        // The ID is drawn ahead of the INSERT because the UPDATE that links the unit needs the
        // same value.
        const double idBem =
            Numero(ContaLinha(base, "SELECT VELTA_FIS.SQ_BEM.NEXTVAL FROM DUAL", {}));
        db::Params p;
        p.CreateParam("ID").SetAsFloat(idBem);
        // Converting to a whole number first keeps decimals out of the code, since std::to_string
        // of a double would give "1000.000000". An initial code of 1000 with 3 assets gives 1000,
        // 1001 and 1002.
        p.CreateParam("CODIGO").SetAsString(
            std::to_string(static_cast<long long>(inicial) + static_cast<long long>(n)));
        p.CreateParam("EMPRESA").SetValue(empresa);
        p.CreateParam("ITEM").SetValue(call.Arg("P_SEQUENCIAL_ITEM_ENTRADA"));
        // One name serves twice: with the "P_" prefix it is the routine's argument, without it the
        // SQL parameter. A new field needs an entry here or in the numeric list, in the INSERT and
        // in the registration.
        for (const char* c :
             {"DESCRICAO_BEM", "COMPLEMENTO_BEM", "RESPONSAVEL_BEM", "OBSERVACAO_LOCAL_BEM"})
            p.CreateParam(c).SetValue(call.Arg(std::string("P_") + c));
        // Numeric fields pass through NumeroOuNulo, so blanks are stored as null. Amounts are
        // taken as passed and not divided by the quantity: a VALOR_TOTAL of 500 with 3 assets
        // stores 500 on each.
        for (const char* c :
             {"ID_CATEGORIA_BEM", "ID_MARCA_BEM", "ID_MODELO_BEM", "VALOR_TOTAL",
              "VALOR_BASE_DEPRECIACAO_BEM", "VIDA_UTIL_BEM", "TAXA_DEPRECIACAO_BEM",
              "VALOR_DEPRECIACAO_ACUMULADA", "CODIGO_OBJETO_CUSTO_BEM", "ID_LOCAL_BEM",
              "VALOR_BASE_CIAP", "CREDITA_PIS", "ALIQUOTA_PIS", "CREDITA_COFINS", "ALIQUOTA_COFINS",
              "ID_AGREGADO", "NUMERO_PARCELA_CIAP_BEM", "VALOR_ORIGINAL_CIAP_BEM"})
            p.CreateParam(c).SetValue(NumeroOuNulo(call.Arg(std::string("P_") + c)));
        // Several columns are named differently from their parameters, for instance
        // VALOR_AQUISICAO takes :VALOR_TOTAL. The pairing is by position, so both lists have to be
        // changed together.
        base.ExecSQL(
            "INSERT INTO VELTA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, "
            "SEQUENCIAL_ITEM_ENTRADA,"
            " DESCRICAO, COMPLEMENTO, ID_CATEGORIA, ID_MARCA_BEM, ID_MODELO_BEM, VALOR_AQUISICAO,"
            " VALOR_BASE_DEPRECIACAO, VIDA_UTIL, TAXA_DEPRECIACAO, VALOR_DEPRECIACAO_ACUMULADA,"
            " CODIGO_OBJETO_CUSTO, ID_LOCAL, RESPONSAVEL, OBSERVACAO_LOCAL, VALOR_BASE_CIAP,"
            " CREDITA_PIS, ALIQUOTA_PIS, CREDITA_COFINS, ALIQUOTA_COFINS, ID_AGREGADO,"
            " NUMERO_PARCELA_CIAP, VALOR_ORIGINAL_CIAP)"
            " VALUES (:ID, :CODIGO, :EMPRESA, :ITEM, :DESCRICAO_BEM, :COMPLEMENTO_BEM,"
            " :ID_CATEGORIA_BEM, :ID_MARCA_BEM, :ID_MODELO_BEM, :VALOR_TOTAL,"
            " :VALOR_BASE_DEPRECIACAO_BEM, :VIDA_UTIL_BEM, :TAXA_DEPRECIACAO_BEM,"
            " :VALOR_DEPRECIACAO_ACUMULADA, :CODIGO_OBJETO_CUSTO_BEM, :ID_LOCAL_BEM,"
            " :RESPONSAVEL_BEM, :OBSERVACAO_LOCAL_BEM, :VALOR_BASE_CIAP, :CREDITA_PIS,"
            " :ALIQUOTA_PIS, :CREDITA_COFINS, :ALIQUOTA_COFINS, :ID_AGREGADO,"
            " :NUMERO_PARCELA_CIAP_BEM, :VALOR_ORIGINAL_CIAP_BEM)",
            p);
        // With units 11, 12 and 13, of which 12 is linked, the first asset takes 11 and the second
        // 13. When no free unit is left the subquery gives null, no row is updated and the asset
        // stays without a unit.
        base.ExecSQL(
            "UPDATE VELTA_MAT.ITEM_ENTRADA_BEM SET ID_BEM = :ID WHERE ID_ITEM_ENTRADA_BEM = (SELECT"
            " MIN(ID_ITEM_ENTRADA_BEM) FROM VELTA_MAT.ITEM_ENTRADA_BEM WHERE"
            " SEQUENCIAL_ITEM_ENTRADA = :ITEM AND ID_BEM IS NULL)",
            p);
    }
    return Variant::Null();
}

// Both results are written over whatever the in/out parameters held on entry; their incoming
// values are not read.
Variant CalcularImpostosPrevidencia(RoutineCall& call) {
    // Computes one base x rate share, rounded to 2 decimals. A base of 10.50 at 11 percent is
    // 1.155 and becomes 1.16. A missing rate counts as 0.
    const auto parte = [&call](const char* base, const char* taxa) {
        return rtl::CurrencyOf(call.Arg(base))
            .PercentRoundedAway(Currency::FromDouble(Numero(call.Arg(taxa))), 2);
    };
    call.SetOut("P_VALOR_PRINCIPAL",
                Variant(parte("P_PREV_BASE_CALCULO", "P_PREV_ALIQUOTA").ToDouble()));
    // The shares are rounded before they are added, which can differ from rounding the sum: three
    // bases of 0.25 at 2 percent give 0.01 each and 0.03 in total, while 0.015 rounded once would
    // give 0.02.
    const Currency adicional = parte("P_PREV_BASE_15_ANOS", "P_PREV_ALIQUOTA_15_ANOS") +
                               parte("P_PREV_BASE_20_ANOS", "P_PREV_ALIQUOTA_20_ANOS") +
                               parte("P_PREV_BASE_25_ANOS", "P_PREV_ALIQUOTA_25_ANOS");
    call.SetOut("P_VALOR_ADICIONAL", Variant(adicional.ToDouble()));
    return Variant::Null();
}

}  // namespace

// Ties each routine name to its parameters and handler. The parameter names must match the strings
// the handlers pass to call.Arg. The flag is false for all five, whose handlers return Null.
void RegisterInboundItemTabPackages() {
    auto& r = db::RoutineRegistry::Instance();
    r.Register({"VELTA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_DISTRIBUICAO_ENTRADA",
                {Entra("P_ID_TABELA_RATEIO"), Entra("P_CODIGO_ALMOXARIFADO"),
                 Entra("P_CODIGO_MATERIAL"), Entra("P_SEQUENCIAL_NOTA_ENTRADA")},
                false,
                IncluirDistribuicaoEntrada});
    r.Register({"VELTA_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA_BEM",
                {Entra("P_SEQUENCIAL_ITEM_ENTRADA"), Entra("P_QUANTIDADE_NEW")},
                false,
                GeraItemEntradaBem});
    r.Register({"VELTA_MAT.PKG_ITEM_ENTRADA.EXCLUIR_BEM",
                {Entra("P_SEQUENCIAL_ITEM_ENTRADA")},
                false,
                ExcluirBem});
    std::vector<db::RoutineParam> inclusao;
    // IncluirBem builds most of these names at run time from "P_" and a field name, so a spelling
    // that differs between the two places is not caught by the compiler.
    for (const char* n : {"P_SEQUENCIAL_NOTA_ENTRADA",
                          "P_QUANTIDADE",
                          "P_SEQUENCIAL_ITEM_ENTRADA",
                          "P_DESCRICAO_BEM",
                          "P_COMPLEMENTO_BEM",
                          "P_ID_CATEGORIA_BEM",
                          "P_ID_MARCA_BEM",
                          "P_ID_MODELO_BEM",
                          "P_VALOR_TOTAL",
                          "P_VALOR_BASE_DEPRECIACAO_BEM",
                          "P_VIDA_UTIL_BEM",
                          "P_TAXA_DEPRECIACAO_BEM",
                          "P_VALOR_DEPRECIACAO_ACUMULADA",
                          "P_CODIGO_OBJETO_CUSTO_BEM",
                          "P_ID_LOCAL_BEM",
                          "P_RESPONSAVEL_BEM",
                          "P_ID_BEM",
                          "P_OBSERVACAO_LOCAL_BEM",
                          "P_CODIGO_BEM_INICIAL",
                          "P_VALOR_BASE_CIAP",
                          "P_CREDITA_PIS",
                          "P_ALIQUOTA_PIS",
                          "P_CREDITA_COFINS",
                          "P_ALIQUOTA_COFINS",
                          "P_ID_AGREGADO",
                          "P_NUMERO_PARCELA_CIAP_BEM",
                          "P_VALOR_ORIGINAL_CIAP_BEM"})
        inclusao.push_back(Entra(n));
    r.Register({"VELTA_MAT.PKG_ITEM_ENTRADA.INCLUIR_BEM", inclusao, false, IncluirBem});
    r.Register({"VELTA_MAT.PKG_ITEM_ENTRADA.CALCULAR_IMPOSTOS_PREVIDENCIA",
                {Entra("P_PREV_BASE_CALCULO"), Entra("P_PREV_ALIQUOTA"),
                 EntraSai("P_VALOR_PRINCIPAL"), Entra("P_PREV_BASE_15_ANOS"),
                 Entra("P_PREV_ALIQUOTA_15_ANOS"), Entra("P_PREV_BASE_20_ANOS"),
                 Entra("P_PREV_ALIQUOTA_20_ANOS"), Entra("P_PREV_BASE_25_ANOS"),
                 Entra("P_PREV_ALIQUOTA_25_ANOS"), EntraSai("P_VALOR_ADICIONAL")},
                false,
                CalcularImpostosPrevidencia});
}

}  // namespace velta::database

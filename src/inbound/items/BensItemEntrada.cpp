/*
 * Works on the rows of VELTA_FIS.BEM that one inbound item gives rise to, reading the item through
 * a callback that returns a column by name. Creation runs in a fixed order inside one savepoint:
 * units, removal of the item's earlier assets, choice of the initial code, then the new assets.
 * Later changes are copied onto the asset found by that initial code, and the location breakdown
 * hands its cost objects to the item's assets in key order. No state is kept between calls; what
 * they share is in the database, so a code is only as current as the query that read it. The
 * remaining functions answer checks or compute values for the item and write nothing.
 */
#include "inbound/items/BensItemEntrada.h"

#include <cmath>
#include <vector>

#include "framework/global/DataBaseAccess.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/rtl/FormatFloat.h"

using namespace velta;
using framework::FirstRow;
using rtl::Variant;

namespace {

// A Null or empty value becomes 0, so a caller cannot tell a missing number from a real 0 once it
// has passed through here.
double Num(const Variant& v) {
    return v.IsNullOrEmpty() ? 0 : v.AsFloat();
}

// For package arguments that are to receive 0 instead of Null when the item leaves them blank.
Variant NumeroOuZero(const Variant& v) {
    return Variant(Num(v));
}

// Reads the first column of every row in the order the query gives, so a caller that relies on
// position must put an ORDER BY in its SQL.
std::vector<double> Coluna(const std::string& sql, const db::Params& p) {
    db::Statement s = framework::DataBase().Prepare(sql);
    s.Bind(p);
    std::vector<double> v;
    while (s.Step())
        v.push_back(Num(s.Value(0)));
    return v;
}

}  // namespace

// TRANSLATE strips the digits, and a code with nothing left over is numeric and enters the MAX.
// With codes 7, 12 and "SC-01" the answer is 13; with only text codes the MAX is Null, counts as 0
// and gives 1.
double ProximoCodigoBem() {
    // The codes are numbers; one kept as a text (an equipment's "SC-01")
    // counts as 0, and is never read as a number.
    const auto linha = FirstRow(
        "SELECT /*PRG# 1757*/ DECODE(COUNT(CODIGO_BEM), 0, 1, NVL(MAX(CASE WHEN"
        " NVL(LENGTH(TRANSLATE(CODIGO_BEM, 'x0123456789', 'x')), 0) = 0 THEN"
        " TO_NUMBER(CODIGO_BEM) END), 0) + 1) PROXIMO FROM VELTA_FIS.BEM");
    return linha ? Num(linha->Field("PROXIMO")) : 1;
}

// An asset with no item counts as item -1, so its code is reported as taken too. The search stays
// within one company, while the check inside GerarBem looks at the codes of all companies.
bool CodigoBemDeOutroItem(const std::string& codigo, double sequencialItemEntrada,
                          double codigoEmpresa) {
    db::Params p;
    p.CreateParam("CODIGO_BEM").SetAsString(codigo);
    p.CreateParam("SEQUENCIAL_ITEM_ENTRADA").SetAsFloat(sequencialItemEntrada);
    p.CreateParam("CODIGO_EMPRESA").SetAsFloat(codigoEmpresa);
    const auto linha = FirstRow(
        "SELECT /*PRG# 1757*/ COUNT(1) QUANTIDADE FROM VELTA_FIS.BEM WHERE CODIGO_BEM = :CODIGO_BEM"
        " AND NVL(SEQUENCIAL_ITEM_ENTRADA, -1) <> :SEQUENCIAL_ITEM_ENTRADA"
        " AND CODIGO_EMPRESA = :CODIGO_EMPRESA",
        p);
    return linha && Num(linha->Field("QUANTIDADE")) > 0;
}

// CODIGO_BEM is compared as text, so the number is first written without decimals or leading
// zeros: 12 looks for "12" and does not find "0012". If several assets match, the one with the
// lowest ID_BEM is taken.
double retornaIdBem(double codigoBem, double codigoEmpresa) {
    db::Params p;
    p.CreateParam("CODIGO_EMPRESA").SetAsFloat(codigoEmpresa);
    p.CreateParam("CODIGO_BEM").SetAsString(rtl::FormatFloat("0", codigoBem));
    const auto linha = FirstRow(
        "SELECT /*PRG# 1757*/ ID_BEM FROM VELTA_FIS.BEM WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"
        " AND CODIGO_BEM = :CODIGO_BEM ORDER BY ID_BEM",
        p);
    return linha ? Num(linha->Field("ID_BEM")) : 0;
}

// The result may differ from `codBemNew`, so the caller has to take the returned code as the
// item's initial one. An empty result means that the database was not touched.
std::string GerarBem(const CampoItem& item, int controlePatrimonial, char operacao,
                     const std::string& codBemNew) {
    if (controlePatrimonial != 1 || (operacao != 'A' && operacao != 'T'))
        return {};
    const auto vazio = [&item](const char* c) { return item(c).IsNullOrEmpty(); };
    // One filled field is enough to go on, and so is GERAR_CIAP_BEM = 1 with all four fields
    // empty.
    if (vazio("DESCRICAO_BEM") && vazio("ID_CATEGORIA_BEM") && vazio("ID_MARCA_BEM") &&
        vazio("ID_MODELO_BEM") && Num(item("GERAR_CIAP_BEM")) != 1)
        return {};
    db::Database& base = framework::DataBase();
    // Covers the three package calls. Keep() is reached only after the last of them, so an
    // exception in any one leaves the function without it.
    db::Database::Savepoint ponto(base);
    // A named local, so that it lives until the function returns and spans every BEGIN block
    // below.
    db::Database::BlocksKeepTransaction mantem(base);
    db::Params unidades;
    unidades.CreateParam("SEQUENCIAL_ITEM_ENTRADA").SetValue(item("SEQUENCIAL_ITEM_ENTRADA"));
    // The same QUANTIDADE_UND is sent again to INCLUIR_BEM as its quantity; both must come from
    // one value or units and assets would differ in number.
    unidades.CreateParam("QUANTIDADE_NEW").SetValue(NumeroOuZero(item("QUANTIDADE_UND")));
    base.ExecSQL(
        "BEGIN /*PRG# 1757*/ VELTA_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA_BEM("
        ":SEQUENCIAL_ITEM_ENTRADA, :QUANTIDADE_NEW); END;",
        unidades);
    // The removal comes before the code is chosen. ProximoCodigoBem takes the highest code in the
    // table, and the item's own earlier assets would otherwise push it up: if they held 13 to 15,
    // the highest, the next free code is 13 again and not 16.
    db::Params remove;
    remove.CreateParam("SEQUENCIAL_ITEM_ENTRADA").SetValue(item("SEQUENCIAL_ITEM_ENTRADA"));
    base.ExecSQL(
        "BEGIN /*PRG# 1757*/ VELTA_MAT.PKG_ITEM_ENTRADA.EXCLUIR_BEM(:SEQUENCIAL_ITEM_ENTRADA);"
        " END;",
        remove);
    // A code another item holds gives way to the next free one; a free code
    // is kept, so that the item keeps its assets.
    std::string codigo = codBemNew;
    db::Params uso;
    uso.CreateParam("CODIGO_BEM").SetAsString(codigo);
    uso.CreateParam("SEQUENCIAL_ITEM_ENTRADA").SetValue(item("SEQUENCIAL_ITEM_ENTRADA"));
    // The empty test comes first, so the lookup runs only for a code that was given. If "40"
    // belongs to another item and the highest code is 57, the item gets "58"; the cast to a whole
    // number keeps decimals out of the text.
    if (codigo.empty() ||
        FirstRow("SELECT /*PRG# 1757*/ 1 FROM VELTA_FIS.BEM WHERE CODIGO_BEM = :CODIGO_BEM"
                 " AND NVL(SEQUENCIAL_ITEM_ENTRADA, -1) <> :SEQUENCIAL_ITEM_ENTRADA",
                 uso))
        codigo = std::to_string(static_cast<long long>(ProximoCodigoBem()));
    db::Params p;
    p.CreateParam("SEQUENCIAL_NOTA_ENTRADA").SetValue(item("SEQUENCIAL_NOTA_ENTRADA"));
    p.CreateParam("QUANTIDADE").SetValue(NumeroOuZero(item("QUANTIDADE_UND")));
    p.CreateParam("SEQUENCIAL_ITEM_ENTRADA").SetValue(item("SEQUENCIAL_ITEM_ENTRADA"));
    p.CreateParam("DESCRICAO_BEM").SetValue(item("DESCRICAO_BEM"));
    p.CreateParam("COMPLEMENTO_BEM").SetValue(item("COMPLEMENTO_BEM"));
    for (const char* c : {"ID_CATEGORIA_BEM", "ID_MARCA_BEM", "ID_MODELO_BEM"})
        p.CreateParam(c).SetValue(NumeroOuZero(item(c)));
    // The argument is called a total but receives the unit value, since each asset stands for one
    // unit.
    p.CreateParam("VALOR_TOTAL").SetValue(NumeroOuZero(item("VALOR_UNITARIO_ITEM")));
    for (const char* c : {"VALOR_BASE_DEPRECIACAO_BEM", "VIDA_UTIL_BEM", "TAXA_DEPRECIACAO_BEM",
                          "VALOR_DEPRECIACAO_ACUMULADA"})
        p.CreateParam(c).SetValue(NumeroOuZero(item(c)));
    // An empty cost object or location goes as Null and not as 0, unlike the category, brand and
    // model keys above, and a filled one goes as text.
    for (const char* c : {"CODIGO_OBJETO_CUSTO_BEM", "ID_LOCAL_BEM"}) {
        const Variant v = item(c);
        p.CreateParam(c).SetValue(v.IsNullOrEmpty() ? Variant::Null() : Variant(v.AsString()));
    }
    p.CreateParam("RESPONSAVEL_BEM").SetValue(item("RESPONSAVEL_BEM"));
    p.CreateParam("ID_BEM").SetValue(NumeroOuZero(item("ID_BEM")));
    p.CreateParam("OBSERVACAO_LOCAL_BEM").SetValue(item("OBSERVACAO_LOCAL_BEM"));
    p.CreateParam("CODIGO_BEM_INICIAL").SetAsString(codigo);
    p.CreateParam("VALOR_BASE_CIAP").SetValue(NumeroOuZero(item("VALOR_BASE_CIAP_BEM")));
    for (const char* c : {"CREDITA_PIS", "ALIQUOTA_PIS", "CREDITA_COFINS", "ALIQUOTA_COFINS"})
        p.CreateParam(c).SetValue(NumeroOuZero(item(c)));
    const Variant agregado = item("ID_AGREGADO");
    p.CreateParam("ID_AGREGADO")
        .SetValue(agregado.IsNullOrEmpty() ? Variant::Null() : Variant(agregado.AsString()));
    p.CreateParam("NUMERO_PARCELA_CIAP_BEM")
        .SetValue(NumeroOuZero(item("NUMERO_PARCELA_CIAP_BEM")));
    p.CreateParam("VALOR_ORIGINAL_CIAP_BEM")
        .SetValue(NumeroOuZero(item("VALOR_ORIGINAL_CIAP_BEM")));
    // Arguments are bound by name, so each placeholder needs its CreateParam above under exactly
    // the same name.
    base.ExecSQL(
        "BEGIN /*PRG# 1757*/ VELTA_MAT.PKG_ITEM_ENTRADA.INCLUIR_BEM(:SEQUENCIAL_NOTA_ENTRADA,"
        " :QUANTIDADE, :SEQUENCIAL_ITEM_ENTRADA, :DESCRICAO_BEM, :COMPLEMENTO_BEM,"
        " :ID_CATEGORIA_BEM, :ID_MARCA_BEM, :ID_MODELO_BEM, :VALOR_TOTAL,"
        " :VALOR_BASE_DEPRECIACAO_BEM, :VIDA_UTIL_BEM, :TAXA_DEPRECIACAO_BEM,"
        " :VALOR_DEPRECIACAO_ACUMULADA, :CODIGO_OBJETO_CUSTO_BEM, :ID_LOCAL_BEM,"
        " :RESPONSAVEL_BEM, :ID_BEM, :OBSERVACAO_LOCAL_BEM, :CODIGO_BEM_INICIAL,"
        " :VALOR_BASE_CIAP, :CREDITA_PIS, :ALIQUOTA_PIS, :CREDITA_COFINS, :ALIQUOTA_COFINS,"
        " :ID_AGREGADO, :NUMERO_PARCELA_CIAP_BEM, :VALOR_ORIGINAL_CIAP_BEM); END;",
        p);
    ponto.Keep();
    return codigo;
}

// Only the one asset found by the initial code is updated; the assets of the item's further units
// keep their data.
void atualizaDadosBemPatrimonio(const CampoItem& item) {
    const double idBem = retornaIdBem(Num(item("CODIGO_BEM_INICIAL")), Num(item("CODIGO_EMPRESA")));
    db::Params p;
    // The key is 0 when no asset has the code, and the UPDATE then matches no row.
    p.CreateParam("ID_BEM").SetAsFloat(idBem);
    // `bem` is the column of the asset; `item` is both the column read from the item and the
    // placeholder's name, so an `item` name may appear only once in the list.
    struct Par {
        const char* bem;
        const char* item;
    };
    std::string sets;
    for (const Par& par : {Par{"DESCRICAO", "DESCRICAO_BEM"},
                           Par{"COMPLEMENTO", "COMPLEMENTO_BEM"},
                           Par{"ID_CATEGORIA", "ID_CATEGORIA_BEM"},
                           Par{"ID_MARCA_BEM", "ID_MARCA_BEM"},
                           Par{"ID_MODELO_BEM", "ID_MODELO_BEM"},
                           Par{"VALOR_AQUISICAO", "VALOR_UNITARIO_ITEM"},
                           Par{"VALOR_BASE_DEPRECIACAO", "VALOR_BASE_DEPRECIACAO_BEM"},
                           Par{"VALOR_DEPRECIACAO_ACUMULADA", "VALOR_DEPRECIACAO_ACUMULADA"},
                           Par{"VIDA_UTIL", "VIDA_UTIL_BEM"},
                           Par{"TAXA_DEPRECIACAO", "TAXA_DEPRECIACAO_BEM"},
                           Par{"CODIGO_OBJETO_CUSTO", "CODIGO_OBJETO_CUSTO_BEM"},
                           Par{"ID_LOCAL", "ID_LOCAL_BEM"},
                           Par{"RESPONSAVEL", "RESPONSAVEL_BEM"},
                           Par{"OBSERVACAO_LOCAL", "OBSERVACAO_LOCAL_BEM"},
                           Par{"VALOR_BASE_CIAP", "VALOR_BASE_CIAP_BEM"},
                           Par{"CREDITA_PIS", "CREDITA_PIS"},
                           Par{"ALIQUOTA_PIS", "ALIQUOTA_PIS"},
                           Par{"CREDITA_COFINS", "CREDITA_COFINS"},
                           Par{"ALIQUOTA_COFINS", "ALIQUOTA_COFINS"},
                           Par{"NUMERO_PARCELA_CIAP", "NUMERO_PARCELA_CIAP_BEM"},
                           Par{"VALOR_ORIGINAL_CIAP", "VALOR_ORIGINAL_CIAP_BEM"}}) {
        // Builds " DESCRICAO = :DESCRICAO_BEM, COMPLEMENTO = :COMPLEMENTO_BEM" and so on. Only
        // names from the fixed list enter the SQL text; the values are bound.
        sets += std::string(sets.empty() ? " " : ", ") + par.bem + " = :" + par.item;
        // The value goes as the item holds it, so an emptied column writes Null onto the asset,
        // where GerarBem would send 0 for a number.
        p.CreateParam(par.item).SetValue(item(par.item));
    }
    framework::DataBase().ExecSQL(
        "UPDATE /*PRG# 1757*/ VELTA_FIS.BEM SET" + sets + " WHERE ID_BEM = :ID_BEM", p);
}

// With assets 10, 11 and 12 and breakdown rows of 2 for object X and 1 for object Y, assets 10 and
// 11 get X and 12 gets Y. Assets left over when the rows end keep the cost object they had. Both
// queries are ordered by key, so a repeated run on the same rows gives the same result.
void DistribuiObjetosCustoBens(double sequencialItemEntrada) {
    db::Params p;
    p.CreateParam("ITEM").SetAsFloat(sequencialItemEntrada);
    const std::vector<double> bens = Coluna(
        "SELECT ID_BEM FROM VELTA_FIS.BEM WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM ORDER BY ID_BEM",
        p);
    db::Statement linhas = framework::DataBase().Prepare(
        "SELECT CODIGO_OBJETO_CUSTO, QUANTIDADE FROM VELTA_FIS.LOCALIZACAO_BEM"
        " WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM ORDER BY ID_LOCALIZACAO_BEM");
    linhas.Bind(p);
    struct Localizacao {
        Variant objeto;
        long long quantidade;
    };
    std::vector<Localizacao> rateio;
    // The quantity is cut to whole units, 2.9 giving 2, because an asset cannot be split; llround
    // then only converts the type.
    while (linhas.Step())
        rateio.push_back({linhas.Value(0), std::llround(std::trunc(Num(linhas.Value(1))))});
    db::Database& base = framework::DataBase();
    // Keeps the updates together: Keep() comes after the last one, so a failure halfway does not
    // reach it.
    db::Database::Savepoint ponto(base);
    // Runs on across the breakdown rows and is not reset, so each row starts at the first asset
    // that the rows before it left.
    std::size_t proximo = 0;
    for (const Localizacao& l : rateio)
        for (long long n = 0; n < l.quantidade && proximo < bens.size(); ++n, ++proximo) {
            db::Params u;
            u.CreateParam("OBJETO").SetValue(l.objeto);
            u.CreateParam("BEM").SetAsFloat(bens[proximo]);
            base.ExecSQL(
                "UPDATE /*PRG #1757*/ VELTA_FIS.BEM SET CODIGO_OBJETO_CUSTO = :OBJETO"
                " WHERE ID_BEM = :BEM",
                u);
        }
    ponto.Keep();
}

// The sum keeps fractions, while DistribuiObjetosCustoBens cuts each row by itself: two rows of
// 1.5 total 3 here but reach only 2 assets there.
double TotalLocalizacaoBem(double sequencialItemEntrada) {
    db::Params p;
    p.CreateParam("ITEM").SetAsFloat(sequencialItemEntrada);
    const auto linha = FirstRow(
        "SELECT NVL(SUM(QUANTIDADE), 0) Q FROM VELTA_FIS.LOCALIZACAO_BEM"
        " WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM",
        p);
    return linha ? Num(linha->Field("Q")) : 0;
}

// The column aliases are the names the caller receives, so changing an alias changes which item
// column is filled. The outer joins keep an asset that lacks a category, brand, model, cost object
// or location, with Null descriptions. Of several assets with the code, the lowest ID_BEM is used.
ColunasItem BemParaItem(const std::string& codigoBem) {
    db::Params p;
    p.CreateParam("CODIGO_BEM").SetAsString(codigoBem);
    const auto linha = FirstRow(
        "SELECT /*PRG# 1757*/ B.DESCRICAO DESCRICAO_BEM, B.ID_BEM, B.COMPLEMENTO COMPLEMENTO_BEM,"
        " B.ID_CATEGORIA ID_CATEGORIA_BEM, B.ID_MARCA_BEM, B.ID_MODELO_BEM,"
        " B.NUMERO_SERIE NUMERO_SERIE_BEM, B.VALOR_BASE_DEPRECIACAO VALOR_BASE_DEPRECIACAO_BEM,"
        " B.VIDA_UTIL VIDA_UTIL_BEM, B.TAXA_DEPRECIACAO TAXA_DEPRECIACAO_BEM,"
        " B.VALOR_DEPRECIACAO_ACUMULADA, B.CODIGO_OBJETO_CUSTO CODIGO_OBJETO_CUSTO_BEM,"
        " B.ID_LOCAL ID_LOCAL_BEM, B.RESPONSAVEL RESPONSAVEL_BEM, C.DESCRICAO DESC_CATEGORIA,"
        " MB.CODIGO_MARCA_BEM, MB.DESCRICAO DESC_MARCA_BEM, MO.CODIGO_MODELO_BEM,"
        " MO.DESCRICAO DESC_MODELO_BEM, O.DESCRICAO DESC_OBJETO_CUSTO, L.DESCRICAO DESC_LOCAL"
        "  FROM VELTA_FIS.BEM B"
        "  LEFT JOIN VELTA_FIS.CATEGORIA C ON C.ID_CATEGORIA = B.ID_CATEGORIA"
        "  LEFT JOIN VELTA_FIS.MARCA_BEM MB ON MB.ID_MARCA_BEM = B.ID_MARCA_BEM"
        "  LEFT JOIN VELTA_FIS.MODELO_BEM MO ON MO.ID_MODELO_BEM = B.ID_MODELO_BEM"
        "  LEFT JOIN VELTA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = B.CODIGO_OBJETO_CUSTO"
        "  LEFT JOIN VELTA_FIS.LOCAL L ON L.ID_LOCAL = B.ID_LOCAL"
        " WHERE B.CODIGO_BEM = :CODIGO_BEM ORDER BY B.ID_BEM",
        p);
    ColunasItem colunas;
    if (linha)
        for (std::size_t i = 0; i < linha->names.size(); ++i)
            colunas.emplace_back(linha->names[i], linha->values[i]);
    return colunas;
}

// A base of 0 counts as not set and is computed even when nothing changed. An average cost of
// 1234.56789 with a CIAP credit of 100.00 gives 1234.5679 - 100.00 = 1134.5679. There is no floor,
// so a credit above the cost gives a negative base.
std::optional<rtl::Currency> BaseDepreciacaoBem(rtl::Currency baseAtual, double custoMedio,
                                                rtl::Currency baseCiap, bool algoMudou) {
    if (baseAtual != rtl::Currency() && !algoMudou)
        return std::nullopt;
    return rtl::Currency::FromDouble(custoMedio) - baseCiap;
}

std::string MotivoCiapAcimaDoUnitario(rtl::Currency valorBaseCiap, double valorUnitarioItem) {
    if (valorBaseCiap.ToDouble() < valorUnitarioItem)
        return {};
    return "ATENÇÃO! O valor ICMS unitário do CIAP " +
           rtl::FormatCurr("#,##0.00", valorBaseCiap.ToDouble()) +
           " (Aba Patrimônio) deve ser menor que o valor unitário do item " +
           rtl::FormatFloat("#,##0.00", valorUnitarioItem);
}

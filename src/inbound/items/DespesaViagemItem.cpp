/*
 * Lists a supplier's trip expenses that are not yet tied to a distribution line, and turns the
 * chosen ones into lines of an inbound item. An expense is free while its
 * ID_OBJETO_CUSTO_ITEM_ENTRADA is null; GravaDespesasItem fills that column, which takes the
 * expense off the list. The table of captions drives the filter: it gives the SQL column for a
 * caption and says whether the typed value is text or a number. Lines are written by
 * GravaLinhaSemVerificacao, so the balance and account checks of the distribution are not run
 * here.
 */
#include "inbound/items/DespesaViagemItem.h"

#include <algorithm>
#include <cctype>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "inbound/items/DistribuicaoFinanceiraItem.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using rtl::Variant;

namespace {

// `legenda` is the caption the user picks and `campo` an alias of the inner SELECT in
// DespesasViagemLivres. `campo` is pasted into the SQL text, so it must come from this table and
// match an alias there.
struct Coluna {
    const char* legenda;
    const char* campo;
    bool texto;
};

// The grid's columns in their order.
constexpr Coluna kColunas[] = {
    {"Selecionado", "SELECIONADO", false},
    {"Viagem", "ID_CTE_VIAGEM", false},
    {"Cód. Veiculo", "ID_BEM", false},
    {"Descrição Veiculo", "DESCRICAO_BEM", true},
    {"Conta", "CONTA_CONTABIL", false},
    {"Descrição Conta", "DESCRICAO_CONTA", true},
    {"Cód. Obj. Custo", "CODIGO_OBJETO_CUSTO", false},
    {"Descrição Objeto Custo", "DESCRICAO_OBJ_CUSTO", true},
    {"Valor Despesa", "DESPESA_VALOR", false},
};

const Coluna* ColunaDe(const std::string& legenda) {
    for (const Coluna& c : kColunas)
        if (legenda == c.legenda)
            return &c;
    return nullptr;
}

double Num(const Variant& v) {
    return v.IsNullOrEmpty() ? 0 : v.AsFloat();
}

std::optional<double> Opcional(const Variant& v) {
    if (v.IsNullOrEmpty())
        return std::nullopt;
    return v.AsFloat();
}

std::string Txt(const Variant& v) {
    return v.IsNullOrEmpty() ? std::string() : v.AsString();
}

// The comparison of the operator with the bound value.
std::string Predicado(const std::string& operador, std::string& valor) {
    // The wildcards go into `valor` itself, so the caller has to bind it after this call:
    // "Contendo" turns ABC into %ABC%.
    if (operador == "Contendo") {
        valor = "%" + valor + "%";
        return " LIKE :VALOR_FILTRO";
    }
    if (operador == "Iniciado") {
        valor += "%";
        return " LIKE :VALOR_FILTRO";
    }
    if (operador == "Finalizado") {
        valor = "%" + valor;
        return " LIKE :VALOR_FILTRO";
    }
    // The operator enters the SQL only when it equals one of these; anything else falls to a LIKE
    // without added wildcards.
    for (const char* o : {"=", "<", "<=", ">", ">=", "<>"})
        if (operador == o)
            return std::string(" ") + o + " :VALOR_FILTRO";
    return " LIKE :VALOR_FILTRO";
}

}  // namespace

const std::vector<std::string>& CamposDespesa() {
    static const std::vector<std::string> campos = [] {
        std::vector<std::string> v;
        for (const Coluna& c : kColunas)
            v.emplace_back(c.legenda);
        return v;
    }();
    return campos;
}

std::optional<std::string> ajustaValorPesquisa(const std::string& campo,
                                               const std::string& conteudo) {
    const Coluna* c = ColunaDe(campo);
    // A caption that is not in the table is treated as text, so it is never refused as an invalid
    // number.
    if (c == nullptr || c->texto)
        return rtl::UpperCase(conteudo);
    const std::string limpo = rtl::Trim(conteudo);
    double numero = 0;
    if (!rtl::TryStrToFloat(limpo, numero))
        return std::nullopt;
    // Writing the number back drops spaces and leading zeros: " 0012 " becomes "12", which can
    // match the column's value as text.
    return rtl::FloatToStr(numero);
}

std::vector<DespesaViagem> DespesasViagemLivres(double codigoFornecedor, double codigoEmpresa,
                                                const FiltroDespesa& filtro) {
    // The inner query is wrapped as X so that the filter can name its aliases, such as
    // DESCRICAO_BEM. The results are read by position below, so a column added in the middle
    // shifts the indexes.
    std::string sql =
        "SELECT * FROM (SELECT /*PRG #1757*/ D.ID_CTE_VIAGEM, D.ID_CTE_VIAGEM_DESPESA,"
        " D.ID_OBJETO_CUSTO_ITEM_ENTRADA, D.QUANTIDADE, D.DESPESA_VALOR, D.ID_BEM,"
        " B.DESCRICAO DESCRICAO_BEM, D.CODIGO_CONTA_CONTABIL, C.CONTA CONTA_CONTABIL,"
        " C.DESCRICAO DESCRICAO_CONTA, D.CODIGO_OBJETO_CUSTO, O.DESCRICAO DESCRICAO_OBJ_CUSTO,"
        " 0 SELECIONADO"
        " FROM VELTA_FIS.CTE_VIAGEM_DESPESA D"
        " JOIN VELTA_FIS.CONTA_CONTABIL C ON C.CODIGO_CONTA_CONTABIL = D.CODIGO_CONTA_CONTABIL"
        " LEFT JOIN VELTA_FIS.BEM B ON B.ID_BEM = D.ID_BEM"
        " LEFT JOIN VELTA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = D.CODIGO_OBJETO_CUSTO"
        " WHERE D.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"
        "   AND D.ID_OBJETO_CUSTO_ITEM_ENTRADA IS NULL"
        "   AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA) X";
    db::Params p;
    p.CreateParam("CODIGO_FORNECEDOR").SetAsFloat(codigoFornecedor);
    p.CreateParam("CODIGO_EMPRESA").SetAsFloat(codigoEmpresa);
    const std::string conteudo = rtl::Trim(filtro.conteudo);
    if (!conteudo.empty()) {
        const Coluna* c = ColunaDe(filtro.campo);
        // An unknown or empty caption filters by "Cód. Veiculo", the third entry of kColunas.
        if (c == nullptr)
            c = &kColunas[2];
        const std::optional<std::string> ajustado = ajustaValorPesquisa(c->legenda, conteudo);
        // Abort leaves by exception, before any statement is prepared.
        if (!ajustado) {
            ui::MessageDlg("Valor Inválido!", ui::MsgDlgType::mtError, ui::mbOK);
            rtl::Abort();
        }
        std::string valor = rtl::UpperCase(rtl::Trim(*ajustado));
        // UPPER on the column matches the upper-cased value, which makes the comparison ignore
        // case. Predicado may still change `valor`, so it is bound after this.
        sql += std::string(" WHERE (UPPER(X.") + c->campo + ")" +
               Predicado(filtro.operador, valor) + ")";
        p.CreateParam("VALOR_FILTRO").SetAsString(valor);
    }
    sql += " ORDER BY X.ID_CTE_VIAGEM_DESPESA";
    db::Statement s = framework::DataBase().Prepare(sql);
    s.Bind(p);
    std::vector<DespesaViagem> despesas;
    while (s.Step()) {
        DespesaViagem d;
        d.viagem = Num(s.Value(0));
        d.id = Num(s.Value(1));
        d.quantidade = Num(s.Value(3));
        d.valor = rtl::CurrencyOf(s.Value(4));
        d.idBem = Opcional(s.Value(5));
        d.descricaoBem = Txt(s.Value(6));
        d.codigoContaContabil = Opcional(s.Value(7));
        d.conta = Txt(s.Value(8));
        d.descricaoConta = Txt(s.Value(9));
        d.codigoObjetoCusto = Opcional(s.Value(10));
        d.descricaoObjetoCusto = Txt(s.Value(11));
        despesas.push_back(d);
    }
    return despesas;
}

std::string TotalSelecionadoDespesas(const std::vector<rtl::Currency>& valores) {
    // Summed as Currency so cents add up exactly; the double serves only for formatting.
    rtl::Currency total;
    for (const rtl::Currency v : valores)
        total += v;
    return rtl::FormatCurr(",00000000.00", total.ToDouble());
}

std::vector<double> GravaDespesasItem(const ItemDistribuicao& item,
                                      const std::vector<DespesaEscolhida>& escolhidas) {
    std::vector<double> linhas;
    db::Database& base = framework::DataBase();
    // Covers all the chosen expenses: Keep is reached only when each line and each link has been
    // written, so an exception halfway does not leave some of them kept.
    db::Database::Savepoint ponto(base);
    for (const DespesaEscolhida& e : escolhidas) {
        db::Params d;
        d.CreateParam("DESPESA").SetAsFloat(e.idDespesa);
        // An account may have several commitments; MIN settles on the lowest code.
        const auto despesa = framework::FirstRow(
            "SELECT /*PRG #1757*/ D.CODIGO_OBJETO_CUSTO, D.ID_BEM, D.QUANTIDADE,"
            " (SELECT MIN(E.CODIGO_EMPENHO) FROM VELTA_GER.EMPENHO E"
            "   WHERE E.CODIGO_CONTA_CONTABIL = D.CODIGO_CONTA_CONTABIL) CODIGO_EMPENHO"
            " FROM VELTA_FIS.CTE_VIAGEM_DESPESA D WHERE D.ID_CTE_VIAGEM_DESPESA = :DESPESA",
            d);
        // An expense that no longer exists is skipped, so the result can hold fewer keys than
        // `escolhidas`.
        if (!despesa)
            continue;
        // The line takes the expense's cost object, asset, quantity and the
        // commitment of its account, with the value chosen.
        LinhaDistribuicao linha;
        linha.codigoObjetoCusto = Opcional(despesa->Field("CODIGO_OBJETO_CUSTO"));
        linha.codigoEmpenho = Opcional(despesa->Field("CODIGO_EMPENHO"));
        linha.idBem = Opcional(despesa->Field("ID_BEM"));
        linha.quantidadeCombustivel = Opcional(despesa->Field("QUANTIDADE"));
        linha.valor = e.valor;
        // The new line has id 0, so this call draws its key and stores it in `linha.id`; the link
        // below needs that key and has to come after.
        GravaLinhaSemVerificacao(item, linha);
        d.CreateParam("LINHA").SetAsFloat(linha.id);
        base.ExecSQL(
            "UPDATE VELTA_FIS.CTE_VIAGEM_DESPESA SET ID_OBJETO_CUSTO_ITEM_ENTRADA = :LINHA"
            " WHERE ID_CTE_VIAGEM_DESPESA = :DESPESA",
            d);
        linhas.push_back(linha.id);
    }
    ponto.Keep();
    return linhas;
}

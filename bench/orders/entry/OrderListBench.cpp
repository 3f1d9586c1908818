// The order list (MainTable of TF_DigitacaoPedido: the package function
// CALCULAR_VALOR_TOTAL per item summed per order) on a file database of
// 10 000 orders with 60 000 items in the searched period, against one flat
// SQL with the total written inline, translated and stepped through
// sqlite3_step on the same connection. Each iteration times both, so the
// counters carry the floor of the same run ("raw_ms", "ratio"); the query
// plan is checked once for a full scan of the items. "raw_list_ms" is the
// list's own text stepped raw on the same connection (the engine's share);
// "raw_same_ms" the same result (every column of the list) by its text with
// the total written inline, and "ratio_same" the list against it.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "../../support/BancoArquivo.h"
#include "../../support/ConsultaBruta.h"
#include "../../support/Cronometro.h"
#include "database/Accounts.h"
#include "database/schema/Schema.h"
#include "orders/entry/U_DigitacaoPedido.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/dialect/Translator.h"
#include "platform/rtl/DateTime.h"

using namespace velta;

namespace {

using velta::bench::Ms;

constexpr int kPedidos = 10000;
constexpr int kItensPorPedido = 6;

using velta::bench::BancoArquivo;

void Fill(db::Database& d, rtl::TDateTime hoje) {
    for (const char* sql :
         {"INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE)"
          " VALUES (1, 'Frigorífico', 'FRIG')",
          "INSERT INTO VELTA_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)",
          "INSERT INTO VELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO)"
          " VALUES (1, 'Venda')",
          "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (1, 1, 'C')",
          "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (2, 2, 'A')",
          "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE, UF)"
          " VALUES (1, 'Cliente', 1, 'SP')",
          "INSERT INTO VELTA_FIN.REPRESENTANTE (SEQUENCIAL_REPRESENTANTE, CODIGO_REPRESENTANTE,"
          " NOME, ID_ENTIDADE) VALUES (1, 1, 'Agente', 2)",
          "INSERT INTO VELTA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA,"
          " CODIGO_EMPRESA, DESCRICAO) VALUES (1, 1, 1, 'Tabela')",
          "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME,"
          " VISUALIZAR_PEDIDOS) VALUES (1, 'Bench', 'BENCH', 1)",
          "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, NOME,"
          " CODIGO_UNIDADE_MEDIDA, PESO_LIQUIDO) VALUES (1, '1', 'Caixa', 'CX', 20)",
          "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, NOME,"
          " CODIGO_UNIDADE_MEDIDA, PESO_LIQUIDO) VALUES (2, '2', 'Quilo', 'KG', 1.5)"})
        d.ExecSQL(sql);
    d.StartTransaction();
    db::Statement pedido = d.Prepare(
        "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA,"
        " DATA_EMISSAO, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, CODIGO_REPRESENTANTE,"
        " SEQUENCIAL_TABELA_PRECO, SITUACAO, FECHADO) VALUES (:P, :P, 1, :DATA, 1, 1, 1, 1, 'A', "
        "1)");
    db::Statement item = d.Prepare(
        "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO,"
        " SEQUENCIAL_PRODUTO, QUANTIDADE, TIPO_UNIDADE_MEDIDA, VALOR_UNITARIO, EXPEDIDO)"
        " VALUES (:I, :P, :PR, :Q, :T, 10.125, 0)");
    db::Params p;
    int i = 0;
    for (int o = 1; o <= kPedidos; ++o) {
        p.CreateParam("P").SetAsInteger(o);
        p.CreateParam("DATA").SetAsDateTime(hoje - o % 20);
        pedido.Execute(p);
        for (int k = 0; k < kItensPorPedido; ++k) {
            p.CreateParam("I").SetAsInteger(++i);
            p.CreateParam("PR").SetAsInteger(k % 2 + 1);
            p.CreateParam("Q").SetAsFloat(k + 1);
            p.CreateParam("T").SetAsString(k % 3 ? "U" : "P");
            item.Execute(p);
        }
    }
    // Older orders of the same company, outside the period.
    for (int o = kPedidos + 1; o <= 2 * kPedidos; ++o) {
        p.CreateParam("P").SetAsInteger(o);
        p.CreateParam("DATA").SetAsDateTime(hoje - 400 - o % 50);
        pedido.Execute(p);
        for (int k = 0; k < kItensPorPedido; ++k) {
            p.CreateParam("I").SetAsInteger(++i);
            p.CreateParam("PR").SetAsInteger(1);
            p.CreateParam("Q").SetAsFloat(1);
            p.CreateParam("T").SetAsString("U");
            item.Execute(p);
        }
    }
    d.Commit();
}

struct Fixture {
    std::unique_ptr<BancoArquivo> base;
    TF_DigitacaoPedido* lista = nullptr;
    rtl::TDateTime hoje = 0;
};

Fixture& TheFixture() {
    static Fixture f = [] {
        Fixture x;
        x.base = std::make_unique<BancoArquivo>();
        x.hoje = rtl::Date();
        Fill(x.base->Db(), x.hoje);
        x.lista = new TF_DigitacaoPedido(nullptr);
        F_DigitacaoPedido = x.lista;
        x.lista->FormCreate(x.lista);
        return x;
    }();
    return f;
}

// The flat floor: the same orders and totals, the total written inline.
const char* const kPlano =
    "SELECT P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, P.SITUACAO,"
    "       NVL((SELECT SUM(ROUND(CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'P' THEN IT.QUANTIDADE"
    "                                  WHEN NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) "
    "= 'KG'"
    "                                  THEN IT.QUANTIDADE * NVL(NULLIF(IT.PESO_MEDIO_ESTOQUE, 0),"
    "                                                           PR.PESO_LIQUIDO)"
    "                                  ELSE IT.QUANTIDADE END * IT.VALOR_UNITARIO, 2))"
    "              FROM VELTA_VEN.ITEM_PEDIDO IT"
    "              JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO"
    "             WHERE IT.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO), 0) VALOR_TOTAL"
    "  FROM VELTA_VEN.PEDIDO P"
    " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"
    "   AND TRUNC(P.DATA_EMISSAO) BETWEEN TRUNC(:DATA) AND TRUNC(:DATA_FINAL)"
    " ORDER BY P.NUMERO_PEDIDO DESC";

double RawMs(db::Database& d, rtl::TDateTime inicio, rtl::TDateTime fim, int& linhas) {
    const db::dialect::Translation t = db::dialect::Translate(kPlano, nullptr);
    const auto comeco = std::chrono::steady_clock::now();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(d.Handle(), t.sql.c_str(), -1, &stmt, nullptr);
    for (std::size_t i = 0; i < t.slots.size(); ++i) {
        const std::string& nome = t.slots[i].name;
        const double valor = nome == "DATA" ? inicio : nome == "DATA_FINAL" ? fim : 1;
        sqlite3_bind_double(stmt, static_cast<int>(i) + 1, valor);
    }
    linhas = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            (void)sqlite3_column_value(stmt, c);
        ++linhas;
    }
    sqlite3_finalize(stmt);
    return Ms(comeco);
}

// The list's own text with the package function written inline: the same
// rows and columns as the list, the total of each item computed by the
// engine itself (rounded by ROUND, half away from zero, where the function
// rounds half to even: the same work, not always the same cent).
std::string ListaComTotalInline(std::string texto) {
    static const std::string kChamada = "VELTA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL(";
    static const std::string kInline =
        "ROUND(CASE WHEN IT.TIPO_UNIDADE_MEDIDA IN ('P', 'KG')"
        "           THEN CASE WHEN IT.EXPEDIDO = 1 AND IT.QUANTIDADE_PESO > 0"
        "                     THEN IT.QUANTIDADE_PESO ELSE NVL(IT.QUANTIDADE, 0) END"
        "           WHEN NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG'"
        "           THEN CASE WHEN IT.EXPEDIDO = 1 AND IT.QUANTIDADE_PESO > 0"
        "                     THEN IT.QUANTIDADE_PESO"
        "                     ELSE CASE WHEN IT.EXPEDIDO = 1 AND IT.QUANTIDADE_EXPEDIDO > 0"
        "                               THEN IT.QUANTIDADE_EXPEDIDO ELSE NVL(IT.QUANTIDADE, 0)"
        "                          END * CASE WHEN IT.PESO_MEDIO_ESTOQUE > 0"
        "                                     THEN IT.PESO_MEDIO_ESTOQUE"
        "                                     ELSE NVL(PR.PESO_LIQUIDO, 0) END END"
        "           ELSE CASE WHEN IT.EXPEDIDO = 1 AND IT.QUANTIDADE_EXPEDIDO > 0"
        "                     THEN IT.QUANTIDADE_EXPEDIDO ELSE NVL(IT.QUANTIDADE, 0) END"
        "      END * NVL(IT.VALOR_UNITARIO, 0), 2)";
    const std::size_t inicio = texto.find(kChamada);
    if (inicio == std::string::npos)
        throw std::runtime_error("the list no longer calls the total function");
    std::size_t fim = inicio + kChamada.size();
    for (int nivel = 1; nivel > 0; ++fim)
        nivel += texto[fim] == '(' ? 1 : texto[fim] == ')' ? -1 : 0;
    return texto.replace(inicio, fim - inicio, kInline);
}

bool VarreItens(db::Database& d, db::Query& q) {
    const db::dialect::Translation t = db::dialect::Translate(q.SQL().Text(), nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(d.Handle(), ("EXPLAIN QUERY PLAN " + t.sql).c_str(), -1, &stmt, nullptr);
    bool varre = false;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const std::string linha = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3));
        if (std::getenv("VELTA_BENCH_PLAN"))
            std::fprintf(stderr, "  %s\n", linha.c_str());
        if (linha.rfind("SCAN ", 0) == 0 && linha.find("ITEM_PEDIDO") != std::string::npos) {
            std::fprintf(stderr, "plan: %s\n", linha.c_str());
            varre = true;
        }
    }
    sqlite3_finalize(stmt);
    return varre;
}

// The list's search over the last 20 days (all 10 000 orders of the period).
void BM_ListaPedidos(benchmark::State& state) {
    Fixture& f = TheFixture();
    TF_DigitacaoPedido& lista = *f.lista;
    lista.ComboPeriodo.SetItemIndex(6);
    lista.Data.SetDate(f.hoje - 19);
    lista.DataFinal.SetDate(f.hoje);
    // The search alone: the items of the listed orders are read when an order
    // is expanded.
    lista.MainTable.AfterOpen = nullptr;
    lista.Pesquisa();
    if (VarreItens(f.base->Db(), lista.MainTable))
        state.SkipWithError("the plan scans ITEM_PEDIDO");
    // The list's own text stepped raw: what the engine itself spends on it.
    velta::bench::ConsultaBruta propria(f.base->Db(), lista.MainTable.SQL().Text());
    // The floor of the same result: the list's rows and columns by one SQL
    // with the total inline.
    velta::bench::ConsultaBruta mesma(f.base->Db(),
                                      ListaComTotalInline(lista.MainTable.SQL().Text()));
    double nosso = 0, raw = 0, rawPropria = 0, rawMesma = 0;
    int linhas = 0, rawLinhas = 0, mesmasLinhas = 0, iteracoes = 0;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        lista.Pesquisa();
        linhas = lista.MainTable.RecordCount();
        nosso += Ms(inicio);
        state.PauseTiming();
        raw += RawMs(f.base->Db(), f.hoje - 19, f.hoje, rawLinhas);
        const auto comeco = std::chrono::steady_clock::now();
        propria.Passos(lista.MainTable.Params());
        rawPropria += Ms(comeco);
        const auto comecoMesma = std::chrono::steady_clock::now();
        mesmasLinhas = mesma.Passos(lista.MainTable.Params());
        rawMesma += Ms(comecoMesma);
        state.ResumeTiming();
        ++iteracoes;
    }
    if (linhas != rawLinhas || linhas != mesmasLinhas)
        state.SkipWithError("the list and the floor disagree on the rows");
    state.counters["rows"] = linhas;
    state.counters["ms"] = nosso / iteracoes;
    state.counters["raw_ms"] = raw / iteracoes;
    state.counters["ratio"] = nosso / raw;
    state.counters["raw_list_ms"] = rawPropria / iteracoes;
    state.counters["raw_same_ms"] = rawMesma / iteracoes;
    state.counters["ratio_same"] = nosso / rawMesma;
}

}  // namespace

BENCHMARK(BM_ListaPedidos)->Unit(benchmark::kMillisecond)->Iterations(5);

// Stock of order items on a file database:
//   BM_SelecaoCaixas: the box selection of a reservation, 20 000 available
//   boxes of the product on 2 000 pallets (and as many boxes of other
//   products), opened as the selection dialog opens it, against the same
//   translated statement stepped raw on sqlite3. The plan of the statement
//   must reach the boxes by their product (no scan of the whole box table).
//   BM_RecuperacaoCortes: a recovery of 200 pending cuts into one order
//   against the same reads and updates as raw prepared statements (the
//   stock of each product read once).
// Each iteration times both, so the counters carry the floor of the same run
// ("raw_ms", "ratio").
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "../../support/BancoArquivo.h"
#include "../../support/ConsultaBruta.h"
#include "../../support/Cronometro.h"
#include "orders/cortes/CortesPedido.h"
#include "orders/estoque/ReservaEstoque.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dialect/Translator.h"

using namespace velta;

namespace {

using velta::bench::BancoArquivo;
using velta::bench::Ms;

constexpr int kPallets = 2000;
constexpr int kCaixasPorPallet = 10;
constexpr int kCortes = 200;

void Fill(db::Database& d) {
    for (const char* sql :
         {"INSERT INTO VELTA_VEN.PARAMETROS (CODIGO_EMPRESA, ID_CAMARA_SEPARACAO) VALUES (1, 2)",
          "INSERT INTO VELTA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA)"
          " VALUES (1, 'Central', 1)",
          "INSERT INTO VELTA_MAT.CAMARA (ID_CAMARA, DESCRICAO, NAO_DISPONIVEL_VENDA)"
          " VALUES (1, 'Câmara 1', 0)",
          "INSERT INTO VELTA_MAT.CAMARA (ID_CAMARA, DESCRICAO, NAO_DISPONIVEL_VENDA)"
          " VALUES (2, 'Separação', 0)",
          "INSERT INTO VELTA_MAT.ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO, ID_CAMARA,"
          " CODIGO_ALMOXARIFADO, DESCRICAO) VALUES (1, 1, 1, 'A-01')",
          "INSERT INTO VELTA_MAT.ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO, ID_CAMARA,"
          " CODIGO_ALMOXARIFADO, DESCRICAO) VALUES (2, 2, 1, 'S-01')",
          "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO,"
          " CODIGO_MATERIAL, PRINCIPAL, PESO_LIQUIDO) VALUES (1, '101', 'Costela', 501, 1, 20)",
          "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO,"
          " CODIGO_MATERIAL, PRINCIPAL, PESO_LIQUIDO) VALUES (2, '102', 'Picanha', 502, 1, 1)",
          "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE,"
          " SITUACAO) VALUES (1, 1, 10, 'A')",
          "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE,"
          " SITUACAO) VALUES (2, 1, 10, 'A')"})
        d.ExecSQL(sql);
    d.StartTransaction();
    db::Statement pallet = d.Prepare(
        "INSERT INTO VELTA_PCP.PALLET (ID_PALLET, ID_ENDERECO_ALMOXARIFADO, SITUACAO)"
        " VALUES (:ID, :ENDERECO, 'C')");
    db::Statement caixa = d.Prepare(
        "INSERT INTO VELTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO,"
        " ID_PALLET, DATA_PRODUCAO, PESO, QUANTIDADE, EXPEDIDO, CANCELADO)"
        " VALUES (:ID, :NUMERO, :PRODUTO, :PALLET, SYSDATE - 2 - :ID / 100000, 20, 1, 0, 0)");
    int id = 0;
    // Pallets of product 1, then as many of product 2 (and a few in the
    // separation chamber, which the selection leaves out).
    for (int p = 1; p <= 2 * kPallets + 50; ++p) {
        db::Params pp;
        pp.CreateParam("ID").SetValue(p);
        pp.CreateParam("ENDERECO").SetValue(p > 2 * kPallets ? 2 : 1);
        pallet.Execute(pp);
        for (int c = 0; c < kCaixasPorPallet; ++c) {
            db::Params pc;
            pc.CreateParam("ID").SetValue(++id);
            pc.CreateParam("NUMERO").SetValue("CX" + std::to_string(id));
            pc.CreateParam("PRODUTO").SetValue(p <= kPallets || p > 2 * kPallets ? 1 : 2);
            pc.CreateParam("PALLET").SetValue(p);
            caixa.Execute(pc);
        }
    }
    // 200 pending cuts of 3 boxes each on order 2, weight items half of them.
    db::Statement item = d.Prepare(
        "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO,"
        " SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_ORIGINAL, TIPO_UNIDADE_MEDIDA,"
        " PESO_MEDIO_ESTOQUE, VALOR_UNITARIO, QUANTIDADE_CORTE, QUANTIDADE_RESGATADA, EXPEDIDO)"
        " VALUES (:ID, 2, :PRODUTO, 10, 13, :TIPO, 20, 10, :CORTE, 0, 0)");
    for (int i = 1; i <= kCortes; ++i) {
        db::Params pi;
        pi.CreateParam("ID").SetValue(100000 + i);
        pi.CreateParam("PRODUTO").SetValue(i % 2 ? 1 : 2);
        pi.CreateParam("TIPO").SetValue(i % 2 ? "U" : "P");
        pi.CreateParam("CORTE").SetValue(i % 2 ? 3 : 60);
        item.Execute(pi);
    }
    d.Commit();
    // Statistics for the planner, straight on the engine (no Oracle form).
    sqlite3_exec(d.Handle(), "ANALYZE", nullptr, nullptr, nullptr);
}

BancoArquivo& TheBase() {
    static BancoArquivo* base = [] {
        auto* b = new BancoArquivo();
        Fill(b->Db());
        return b;
    }();
    return *base;
}

std::string SqlSelecao() {
    return orders::estoque::SqlCaixas() + orders::estoque::kOrdemSelecao;
}

void BM_SelecaoCaixas(benchmark::State& state) {
    db::Database& d = TheBase().Db();
    sqlite3* banco = d.Handle();
    const db::dialect::Translation t = db::dialect::Translate(SqlSelecao(), nullptr);
    // The plan must reach the boxes through an index.
    {
        sqlite3_stmt* plano = nullptr;
        sqlite3_prepare_v2(banco, ("EXPLAIN QUERY PLAN " + t.sql).c_str(), -1, &plano, nullptr);
        while (sqlite3_step(plano) == SQLITE_ROW) {
            const std::string passo = reinterpret_cast<const char*>(sqlite3_column_text(plano, 3));
            if (passo.find("SCAN") != std::string::npos &&
                passo.find("LOTE_ENTRADA") != std::string::npos &&
                passo.find("INDEX") == std::string::npos)
                state.SkipWithError(("full scan of the boxes: " + passo).c_str());
        }
        sqlite3_finalize(plano);
    }
    // The floor: the same translated text, its product bound by name.
    bench::ConsultaBruta bruta(d, SqlSelecao());
    db::Params valores;
    valores.CreateParam("SEQUENCIAL_PRODUTO").SetValue(1);
    db::Query q;
    q.SQL().Add(SqlSelecao());
    double nosso = 0, raw = 0;
    int n = 0, linhas = 0, linhasRaw = 0;
    for (auto _ : state) {
        auto inicio = std::chrono::steady_clock::now();
        q.Close();
        q.ParamByName("SEQUENCIAL_PRODUTO").SetValue(1);
        q.Open();
        linhas = q.RecordCount();
        nosso += Ms(inicio);
        state.PauseTiming();
        inicio = std::chrono::steady_clock::now();
        linhasRaw = bruta.Passos(valores);
        raw += Ms(inicio);
        state.ResumeTiming();
        ++n;
    }
    if (linhas != kPallets * kCaixasPorPallet || linhasRaw != linhas)
        state.SkipWithError(
            ("the selection does not list every available box: " + std::to_string(linhas) +
             " listed, " + std::to_string(linhasRaw) + " raw")
                .c_str());
    state.counters["boxes"] = linhas;
    state.counters["ms"] = nosso / n;
    state.counters["raw_ms"] = raw / n;
    state.counters["ratio"] = nosso / raw;
}

// Puts the cuts back to pending and empties the order they go into.
void Reinicia(db::Database& d) {
    d.ExecSQL(
        "UPDATE VELTA_VEN.ITEM_PEDIDO SET QUANTIDADE_RESGATADA = 0 WHERE SEQUENCIAL_PEDIDO = 2");
    d.ExecSQL("DELETE FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1");
}

void BM_RecuperacaoCortes(benchmark::State& state) {
    db::Database& d = TheBase().Db();
    sqlite3* banco = d.Handle();
    std::vector<double> itens;
    for (int i = 1; i <= kCortes; ++i)
        itens.push_back(100000 + i);
    // The floor: per cut, its row with the stock of its product, the order's
    // item of the product, then the two updates (or the insert).
    auto prepara = [&](const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        const db::dialect::Translation t = db::dialect::Translate(sql, nullptr);
        if (sqlite3_prepare_v2(banco, t.sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(banco));
        return s;
    };
    sqlite3_stmt* corte = prepara(
        "SELECT I.SEQUENCIAL_PRODUTO, I.QUANTIDADE_CORTE, I.QUANTIDADE_RESGATADA"
        " FROM VELTA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_ITEM_PEDIDO = :ITEM");
    // The stock of a product through the same stock function, read once per
    // product as the recovery does.
    const std::string sqlEstoque =
        "SELECT NVL(S.QTDE_DISPONIVEL_PRODUCAO, 0), NVL(S.PESO_DISPONIVEL_PRODUCAO, 0)"
        "  FROM TABLE(VELTA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL("
        "       :EMPRESA, 0, :MATERIAL, TRUNC(SYSDATE))) S"
        " WHERE S.SEQUENCIAL_PRODUTO = :PRODUTO";
    // The engine learns the stock function on the first statement that names it.
    (void)d.Prepare(sqlEstoque);
    bench::ConsultaBruta estoque(d, sqlEstoque);
    if (estoque.stmt == nullptr)
        state.SkipWithError(sqlite3_errmsg(banco));
    sqlite3_stmt* alvo = prepara(
        "SELECT SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE FROM VELTA_VEN.ITEM_PEDIDO"
        " WHERE SEQUENCIAL_PEDIDO = 1 AND SEQUENCIAL_PRODUTO = :PRODUTO");
    sqlite3_stmt* soma = prepara(
        "UPDATE VELTA_VEN.ITEM_PEDIDO SET QUANTIDADE = QUANTIDADE + :Q WHERE "
        "SEQUENCIAL_ITEM_PEDIDO = :ALVO");
    sqlite3_stmt* novo = prepara(
        "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO,"
        " SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (:ID, 1, :PRODUTO, :Q)");
    sqlite3_stmt* resgate = prepara(
        "UPDATE VELTA_VEN.ITEM_PEDIDO SET QUANTIDADE_RESGATADA = :R WHERE SEQUENCIAL_ITEM_PEDIDO = "
        ":ITEM");
    double nosso = 0, raw = 0;
    int n = 0;
    size_t recuperados = 0;
    int linhasEstoque = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Reinicia(d);
        state.ResumeTiming();
        auto inicio = std::chrono::steady_clock::now();
        recuperados = orders::cortes::RecuperaCortes(d, 1, itens).size();
        nosso += Ms(inicio);
        state.PauseTiming();
        Reinicia(d);
        inicio = std::chrono::steady_clock::now();
        sqlite3_exec(banco, "BEGIN", nullptr, nullptr, nullptr);
        int chave = 900000;
        std::set<int> lidos;
        linhasEstoque = 0;
        for (double item : itens) {
            sqlite3_bind_double(corte, 1, item);
            if (sqlite3_step(corte) != SQLITE_ROW) {
                sqlite3_reset(corte);
                continue;
            }
            const int produto = sqlite3_column_int(corte, 0);
            const double q = sqlite3_column_double(corte, 1);
            sqlite3_reset(corte);
            if (lidos.insert(produto).second) {
                db::Params e;
                e.CreateParam("EMPRESA").SetValue(1);
                e.CreateParam("MATERIAL").SetValue(500 + produto);
                e.CreateParam("PRODUTO").SetValue(produto);
                linhasEstoque += estoque.Passos(e);
            }
            sqlite3_bind_int(alvo, 1, produto);
            if (sqlite3_step(alvo) == SQLITE_ROW) {
                const int a = sqlite3_column_int(alvo, 0);
                sqlite3_reset(alvo);
                sqlite3_bind_double(soma, 1, q);
                sqlite3_bind_int(soma, 2, a);
                sqlite3_step(soma);
                sqlite3_reset(soma);
            } else {
                sqlite3_reset(alvo);
                sqlite3_bind_int(novo, 1, ++chave);
                sqlite3_bind_int(novo, 2, produto);
                sqlite3_bind_double(novo, 3, q);
                sqlite3_step(novo);
                sqlite3_reset(novo);
            }
            sqlite3_bind_double(resgate, 1, q);
            sqlite3_bind_double(resgate, 2, item);
            sqlite3_step(resgate);
            sqlite3_reset(resgate);
        }
        sqlite3_exec(banco, "COMMIT", nullptr, nullptr, nullptr);
        raw += Ms(inicio);
        state.ResumeTiming();
        ++n;
    }
    for (sqlite3_stmt* s : {corte, alvo, soma, novo, resgate})
        sqlite3_finalize(s);
    if (recuperados != static_cast<size_t>(kCortes))
        state.SkipWithError("the recovery did not reclaim every cut");
    state.counters["cuts"] = static_cast<double>(recuperados);
    state.counters["stock_rows"] = linhasEstoque;
    state.counters["ms"] = nosso / n;
    state.counters["raw_ms"] = raw / n;
    state.counters["ratio"] = nosso / raw;
}

}  // namespace

BENCHMARK(BM_SelecaoCaixas)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_RecuperacaoCortes)->Unit(benchmark::kMillisecond)->Iterations(10);

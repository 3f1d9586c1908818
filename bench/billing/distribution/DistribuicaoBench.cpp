// The list of what remains to be distributed of a marchant order of 500
// items (target under 30 ms): 400 plain items and 100 composite ones listed
// as their components, less what 20 clients already hold, as the
// distribution screen reopens it after every line.
//
// Against its floor measured in the same run: the same query written for
// sqlite3 by hand, prepared once, bound and stepped to its last row.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>

#include "../../support/BancoMemoria.h"
#include "billing/distribution/U_DistribuicaoMarchant.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"

using namespace velta;
using velta::bench::Ms;
using velta::bench::Relogio;

namespace {

constexpr int kPlanos = 400;
constexpr int kCompostos = 100;
constexpr int kPedido = 1;

struct Ambiente {
    velta::bench::BancoMemoria banco;
    db::Database& db = banco.Db();
    ui::HeadlessBackend backend;
    TF_DistribuicaoMarchant* tela = nullptr;

    void Exec(const std::string& sql) { banco.Exec(sql); }

    Ambiente() {
        ui::App().SetBackend(&backend);
        db.StartTransaction();
        Exec(
            "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, "
            "SEQUENCIAL_ROMANEIO, SITUACAO, CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (1, 1, 1, "
            "1, 'A', 1, 1)");
        for (int p = 1; p <= kPlanos + kCompostos; ++p) {
            const std::string n = std::to_string(p);
            Exec(
                "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
                "CODIGO_UNIDADE_MEDIDA, PESO_BRUTO) VALUES (" +
                n + ", '" + std::to_string(100000 + p) + "', 'PRODUTO " + n + "', 'CX', 12)");
            Exec(
                "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                "SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_FATURAR, VALOR_UNITARIO) VALUES (" +
                n + ", 1, " + n + ", 10, 10, " + std::to_string(10 + p % 7) + ")");
            if (p > kPlanos)
                for (int c : {p % kPlanos + 1, (p + 7) % kPlanos + 1})
                    Exec(
                        "INSERT INTO VELTA_VEN.COMPOSICAO (ID_COMPOSICAO, SEQUENCIAL_PRODUTO_PAI, "
                        "SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (" +
                        std::to_string(p * 10 + (c % 2)) + ", " + n + ", " + std::to_string(c) +
                        ", 2)");
        }
        // 20 clients already hold 5 lines each.
        for (int d = 1; d <= 20; ++d) {
            Exec(
                "INSERT INTO VELTA_VEN.DISTRIBUICAO_MARCHANT (ID_DISTRIBUICAO_MARCHANT, "
                "SEQUENCIAL_PEDIDO, CODIGO_CLIENTE) VALUES (" +
                std::to_string(d) + ", 1, " + std::to_string(100 + d) + ")");
            for (int l = 1; l <= 5; ++l)
                Exec(
                    "INSERT INTO VELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM "
                    "(ID_DISTRIBUICAO_MARCHANT_ITEM, ID_DISTRIBUICAO_MARCHANT, SEQUENCIAL_PRODUTO, "
                    "QUANTIDADE, VALOR_UNITARIO) VALUES (" +
                    std::to_string(d * 10 + l) + ", " + std::to_string(d) + ", " +
                    std::to_string(d * 5 + l) + ", 3, 10)");
        }
        db.Commit();
        tela = ui::Create<TF_DistribuicaoMarchant>(nullptr);
        F_DistribuicaoMarchant = tela;
        tela->Q_Pedido.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(1);
        tela->Q_Pedido.Open();
        tela->Atualiza();
        if (tela->Q_Produto.RecordCount() != kPlanos)
            throw std::runtime_error("the remaining list is not the order's products");
    }
    ~Ambiente() {
        F_DistribuicaoMarchant = nullptr;
        ui::Free(tela);
        ui::App().SetBackend(nullptr);
    }
};

// The remaining list written for sqlite3.
const char* const kRestante =
    "SELECT Z.* FROM (SELECT X.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO,"
    " PR.CODIGO_UNIDADE_MEDIDA, IFNULL(PR.PESO_BRUTO, 0) PESO_BRUTO,"
    " X.QUANTIDADE - IFNULL((SELECT SUM(DI.QUANTIDADE) FROM VELTA_VEN__DISTRIBUICAO_MARCHANT_ITEM "
    "DI"
    " JOIN VELTA_VEN__DISTRIBUICAO_MARCHANT D ON D.ID_DISTRIBUICAO_MARCHANT ="
    " DI.ID_DISTRIBUICAO_MARCHANT WHERE D.SEQUENCIAL_PEDIDO = ?1 AND DI.SEQUENCIAL_PRODUTO ="
    " X.SEQUENCIAL_PRODUTO), 0) QUANTIDADE, X.VALOR_UNITARIO"
    " FROM (SELECT Y.SEQUENCIAL_PRODUTO, SUM(Y.QUANTIDADE) QUANTIDADE, MAX(Y.VALOR_UNITARIO)"
    " VALOR_UNITARIO FROM (SELECT IP.SEQUENCIAL_PRODUTO, IFNULL(IP.VALOR_UNITARIO, 0)"
    " VALOR_UNITARIO, IFNULL(IP.QUANTIDADE_FATURAR, 0) QUANTIDADE FROM VELTA_VEN__ITEM_PEDIDO IP"
    " WHERE IP.SEQUENCIAL_PEDIDO = ?1 AND NOT EXISTS (SELECT 1 FROM VELTA_VEN__COMPOSICAO C"
    " WHERE C.SEQUENCIAL_PRODUTO_PAI = IP.SEQUENCIAL_PRODUTO)"
    " UNION ALL SELECT C.SEQUENCIAL_PRODUTO_FILHO, IFNULL(IP.VALOR_UNITARIO, 0),"
    " IFNULL(IP.QUANTIDADE, 0) * IFNULL(C.QUANTIDADE, 0) FROM VELTA_VEN__ITEM_PEDIDO IP"
    " JOIN VELTA_VEN__COMPOSICAO C ON C.SEQUENCIAL_PRODUTO_PAI = IP.SEQUENCIAL_PRODUTO"
    " WHERE IP.SEQUENCIAL_PEDIDO = ?1) Y GROUP BY Y.SEQUENCIAL_PRODUTO) X"
    " JOIN VELTA_VEN__PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO) Z"
    " WHERE Z.QUANTIDADE <> 0 ORDER BY Z.CODIGO_PRODUTO";

double Piso(sqlite3* h, sqlite3_stmt* s) {
    (void)h;
    const auto inicio = Relogio::now();
    sqlite3_bind_int(s, 1, kPedido);
    int linhas = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(s); ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(s, c));
        ++linhas;
    }
    sqlite3_reset(s);
    if (linhas != kPlanos)
        throw std::runtime_error("the raw query gives another list");
    return Ms(inicio);
}

void BM_RestanteDistribuicao500Itens(benchmark::State& state) {
    static Ambiente a;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(a.db.Handle(), kRestante, -1, &s, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(a.db.Handle()));
        return;
    }
    double total = 0, piso = 0;
    int n = 0;
    for (auto _ : state) {
        const auto inicio = Relogio::now();
        a.tela->Atualiza();
        total += Ms(inicio);
        state.PauseTiming();
        piso += Piso(a.db.Handle(), s);
        ++n;
        state.ResumeTiming();
    }
    sqlite3_finalize(s);
    state.counters["ms"] = n > 0 ? total / n : 0;
    state.counters["raw_ms"] = n > 0 ? piso / n : 0;
    state.counters["ratio"] = piso > 0 ? total / piso : 0;
}
BENCHMARK(BM_RestanteDistribuicao500Itens)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

// The price list of an order item (the lookup every item post and every
// minimum-price refresh makes: TABLE(PKG_TABELA_PRECO.PPL_TABELA_PRECO)) on
// a file database of 5 000 priced products with 20 000 releases, 2 000
// promotions, agreements and a FIFO campaign, against its lookups (table,
// item price, condition, release, promotion, agreement, campaign) as raw
// prepared sqlite3 statements on the same connection. Each iteration times
// both, so the counters carry the floor of the same run ("raw_ms", "ratio").
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../../../support/Cronometro.h"
#include "../../../support/PastaTemporaria.h"
#include "database/Accounts.h"
#include "database/schema/Schema.h"
#include "orders/prices/U_PrecoPedido.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/rtl/DateTime.h"

using namespace velta;

namespace {

using velta::bench::Ms;

constexpr int kProdutos = 5000;
constexpr int kClientes = 200;
constexpr int kConsultas = 500;

class Banco {
public:
    Banco() : db_(std::make_unique<db::Database>("Data_Base")) {
        db_->Params().SetValue("SERVER NAME", pasta_ / "velta.db");
        db_->Params().SetValue("USER NAME", "BENCH");
        db_->Params().SetValue("PASSWORD", "bench");
        db_->Create();
        database::ApplySchema(*db_);
        database::CreateAccount(*db_, "BENCH", "bench", 1000);
        Preenche();
    }
    db::Database& Db() { return *db_; }
    rtl::TDateTime hoje = rtl::EncodeDate(2026, 3, 10);

private:
    void Preenche() {
        db::Database& d = *db_;
        d.ExecSQL(
            "INSERT INTO VELTA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, "
            "TIPO_PRECO, VARIACAO_UNIDADE_VENDIDA) VALUES (1, '1', 'UN', 0)");
        d.StartTransaction();
        db::Statement item = d.Prepare(
            "INSERT INTO VELTA_VEN.ITEM_PRECO (SEQUENCIAL_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO, "
            "SEQUENCIAL_PRODUTO, PRECO, PRECO_MINIMO, PRECO_MAXIMO) VALUES (:P, 1, :P, 20, 18, "
            "30)");
        db::Statement liberacao = d.Prepare(
            "INSERT INTO VELTA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, "
            "CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, "
            "PRECO_LIBERADO, DATA_VENCIMENTO) VALUES (:ID, 1, :C, 3, 1, :P, 17, :DIA)");
        db::Statement promocao = d.Prepare(
            "INSERT INTO VELTA_VEN.PROMOCAO_PRECO (ID_PROMOCAO_PRECO, CODIGO_EMPRESA, "
            "SEQUENCIAL_PRODUTO, PRECO_PROMOCAO, DATA_INICIAL, DATA_FINAL) VALUES (:P, 1, :P, 19, "
            ":DIA - 5, :DIA + 5)");
        db::Statement campanha = d.Prepare(
            "INSERT INTO VELTA_VEN.CAMPANHA_FIFO_ITEM (ID_CAMPANHA_FIFO, SEQUENCIAL_PRODUTO, "
            "PRECO_CAMPANHA) VALUES (1, :P, 16)");
        for (int p = 1; p <= kProdutos; ++p) {
            db::Params v;
            v.CreateParam("P").SetAsInteger(p);
            v.CreateParam("DIA").SetAsFloat(hoje);
            item.Execute(v);
            if (p % 5 == 0) {
                db::Params pr;
                pr.CreateParam("P").SetAsInteger(p);
                pr.CreateParam("DIA").SetAsFloat(hoje);
                promocao.Execute(pr);
            }
            if (p % 10 == 0) {
                db::Params c;
                c.CreateParam("P").SetAsInteger(p);
                campanha.Execute(c);
            }
            for (int k = 0; k < 4; ++k) {
                db::Params l;
                l.CreateParam("ID").SetAsInteger(p * 4 + k);
                l.CreateParam("C").SetAsInteger((p + k * 50) % kClientes + 1);
                l.CreateParam("P").SetAsInteger(p);
                l.CreateParam("DIA").SetAsFloat(hoje - k);
                liberacao.Execute(l);
            }
        }
        for (int c = 1; c <= 100; ++c)
            d.ExecSQL(
                "INSERT INTO VELTA_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, "
                "CODIGO_CLIENTE, DESCONTO_INSTRUCAO, DESCONTO_INSTRUCAO_ACRESCIDO) VALUES (" +
                std::to_string(c) + ", " + std::to_string(c * 2) + ", 3, 1)");
        d.ExecSQL(
            "INSERT INTO VELTA_VEN.CAMPANHA_FIFO (ID_CAMPANHA_FIFO, CODIGO_EMPRESA, "
            "DESCRICAO, DATA_VIGENCIA_INICIAL, DATA_VIGENCIA_FINAL) VALUES (1, 1, 'Giro', " +
            std::to_string(hoje - 30) + ", " + std::to_string(hoje + 30) + ")");
        d.Commit();
    }
    // The folder outlives the connection to the file in it.
    bench::PastaTemporaria pasta_{"precos"};
    std::unique_ptr<db::Database> db_;
};

Banco& Base() {
    static Banco banco;
    return banco;
}

// The lookups of one item's price written for the engine and stepped raw.
class Raw {
public:
    explicit Raw(db::Database& d) : h_(d.Handle()) {
        const char* textos[] = {
            "SELECT TIPO_PRECO, VARIACAO_UNIDADE_VENDIDA, TABELA_PRECO_BASE, NUMERO_TABELA FROM "
            "VELTA_VEN__TABELA_PRECO WHERE SEQUENCIAL_TABELA_PRECO = ?1",
            "SELECT * FROM VELTA_VEN__ITEM_PRECO WHERE SEQUENCIAL_TABELA_PRECO = ?1 AND "
            "SEQUENCIAL_PRODUTO = ?2 ORDER BY SEQUENCIAL_ITEM_PRECO",
            "SELECT ACRESCIMO, PRECISAO, LIMITE_DESCONTO FROM VELTA_VEN__TABELA_PRECO_CONDICAO "
            "WHERE SEQUENCIAL_TABELA_PRECO = ?1 AND SEQUENCIAL_CONDICAO_PAGAMENTO = ?3",
            "SELECT PRECO_LIBERADO FROM VELTA_VEN__LIBERACAO_PRECO WHERE SEQUENCIAL_PRODUTO = ?2 "
            "AND CODIGO_CLIENTE = ?4 AND CODIGO_EMPRESA = 1 AND CODIGO_REPRESENTANTE = 3 AND "
            "SEQUENCIAL_TABELA_PRECO = ?1 AND ?5 BETWEEN DATA_VENCIMENTO AND "
            "COALESCE(DATA_VENCIMENTO_FINAL, DATA_VENCIMENTO) ORDER BY ID_LIBERACAO_PRECO DESC",
            "SELECT PRECO_PROMOCAO FROM VELTA_VEN__PROMOCAO_PRECO WHERE SEQUENCIAL_PRODUTO = ?2 "
            "AND "
            "CODIGO_EMPRESA = 1 AND ?5 BETWEEN DATA_INICIAL AND DATA_FINAL",
            "SELECT DESCONTO_INSTRUCAO FROM VELTA_VEN__CONDICAO_DESCONTO WHERE (CODIGO_CLIENTE IS "
            "NULL OR CODIGO_CLIENTE = ?4) ORDER BY COALESCE(CODIGO_CLIENTE, 0) DESC",
            "SELECT I.PRECO_CAMPANHA FROM VELTA_VEN__CAMPANHA_FIFO C, "
            "VELTA_VEN__CAMPANHA_FIFO_ITEM "
            "I WHERE C.ID_CAMPANHA_FIFO = 1 AND I.ID_CAMPANHA_FIFO = C.ID_CAMPANHA_FIFO AND "
            "I.SEQUENCIAL_PRODUTO = ?2",
        };
        for (const char* t : textos) {
            sqlite3_stmt* s = nullptr;
            if (sqlite3_prepare_v2(h_, t, -1, &s, nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(h_));
            stmts_.push_back(s);
        }
    }
    ~Raw() {
        for (sqlite3_stmt* s : stmts_)
            sqlite3_finalize(s);
    }
    void Consulta(int produto, int cliente, double dia) {
        for (sqlite3_stmt* s : stmts_) {
            sqlite3_bind_double(s, 1, 1);
            sqlite3_bind_double(s, 2, produto);
            sqlite3_bind_double(s, 3, 0);
            sqlite3_bind_double(s, 4, cliente);
            sqlite3_bind_double(s, 5, dia);
            if (sqlite3_step(s) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(s); ++c)
                    (void)sqlite3_column_value(s, c);
            sqlite3_reset(s);
        }
    }

private:
    sqlite3* h_;
    std::vector<sqlite3_stmt*> stmts_;
};

void BM_PrecoDoItem(benchmark::State& state) {
    Banco& b = Base();
    Raw raw(b.Db());
    double nosso = 0, cru = 0;
    int iteracoes = 0;
    for (auto _ : state) {
        const auto a = std::chrono::steady_clock::now();
        for (int i = 0; i < kConsultas; ++i) {
            orders::ParametrosPrecoTabela p;
            p.seqTabelaPreco = 1;
            p.seqProduto = (i * 37) % kProdutos + 1;
            p.codigoEmpresa = 1;
            p.codigoCliente = i % kClientes + 1;
            p.codigoRepresentante = 3;
            p.data = rtl::Variant::FromDateTime(b.hoje);
            p.idCampanhaFifo = i % 2;
            benchmark::DoNotOptimize(orders::AbrePrecoTabela(b.Db(), p));
        }
        const auto m = std::chrono::steady_clock::now();
        for (int i = 0; i < kConsultas; ++i)
            raw.Consulta((i * 37) % kProdutos + 1, i % kClientes + 1, b.hoje);
        const auto f = std::chrono::steady_clock::now();
        nosso += Ms(m - a) / kConsultas;
        cru += Ms(f - m) / kConsultas;
        ++iteracoes;
    }
    state.counters["ms_per_item"] = nosso / iteracoes;
    state.counters["raw_ms"] = cru / iteracoes;
    state.counters["ratio"] = nosso / cru;
}
BENCHMARK(BM_PrecoDoItem)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

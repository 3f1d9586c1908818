// Settlement of receivable titles on the demo database, each against the
// raw engine doing the same in the same run ("raw_ms", "ratio"):
// - the bank receipt's OK for 1000 lines (one movement, 1000 receipts, the
//   titles in step) against the same 1001 inserts through sqlite3 in one
//   transaction; target under 0.5 s and at most twice the raw inserts
//   ("raw_titles_ms": the titles' 1000 updates raw, beside the floor);
// - the open list of 10 000 titles with fine, interest and updated value at
//   the base date against one SQL text computing the same; target under
//   0.5 s and at most twice the raw SQL;
// - the settlement's re-read of its titles under the lock against the bank
//   receipt's OK of 100 titles it is part of; target under 5 % of it.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <vector>

#include "../support/BancoDemo.h"
#include "../support/Cronometro.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"
#include "receivables/liquidacao/U_Recebimento_Titulo.h"
#include "receivables/liquidacao/U_Recebimento_Titulo_Banco.h"
#include "receivables/settlement/ConferenciaTitulos.h"

using namespace velta;

namespace {

using velta::bench::Ms;
using velta::bench::Relogio;

// `n` open titles of the demo company due in 400 days, the settlement
// screen on them (criterion Período).
struct Liquidacao {
    bench::BancoDemo banco;
    ui::HeadlessBackend backend;
    TF_Recebimento_Titulo* tela = nullptr;
    double hoje = std::floor(rtl::Now());

    explicit Liquidacao(int n) {
        ui::App().SetBackend(&backend);
        db::Database& d = banco.Db();
        d.StartTransaction();
        for (int i = 0; i < n; ++i) {
            db::Params p;
            p.CreateParam("K").SetAsInteger(200000 + i);
            p.CreateParam("C").SetAsInteger(1001 + i % 3);
            p.CreateParam("V").SetAsInteger(100 + i % 50);
            d.ExecSQL(
                "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA,"
                " CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_EMPENHO,"
                " SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, VALOR, MULTA, MORA_DIARIA,"
                " DATA_EMISSAO, DATA_VENCIMENTO, ORIGEM) VALUES (:K, 1, 1, TO_CHAR(:K), :C, 7600,"
                " 7601, 7600, :V, 2, 0.05, TRUNC(SYSDATE), TRUNC(SYSDATE) + 400, 'D')",
                p);
        }
        d.Commit();
        tela = ui::App().CreateForm<TF_Recebimento_Titulo>();
        tela->Show();
        tela->DBLookupComboBox1.SetKeyValue(rtl::Variant(1));
        tela->DBLookupComboBox3.SetKeyValue(rtl::Variant(1));
        tela->ComboBox1.SetItemIndex(3);
        tela->ComboBox1Change(&tela->ComboBox1);
        tela->DateEdit1.SetDate(hoje + 399);
        tela->DateEdit2.SetDate(hoje + 401);
        // The base date 10 days past the due date: fine and interest owed.
        tela->DataBase.SetDate(hoje + 410);
    }
    ~Liquidacao() { ui::Free(tela); }

    // The open list found again, the bank type chosen and every title selected.
    void SelecionaParaOBanco() {
        tela->b_executaClick(&tela->b_executa);
        tela->Edit3.SetText("7902");
        tela->Edit3Exit(&tela->Edit3);
        db::Query& lista = tela->Q_Titulo_Aberto;
        for (lista.First(); !lista.Eof(); lista.Next())
            tela->DBGrid3.SetCurrentRowSelected(true);
    }
};

void BM_RecebimentoBancario(benchmark::State& state) {
    Liquidacao c(1000);
    double ok = 0, bruta = 0, titulos = 0;
    int recebimentos = 0;
    for (auto _ : state) {
        c.SelecionaParaOBanco();
        c.backend.ExpectModal("TF_Recebimento_Titulo_Banco", [&](ui::Form& f) {
            auto& b = static_cast<TF_Recebimento_Titulo_Banco&>(f);
            const auto inicio = Relogio::now();
            b.B_OKClick(&b.B_OK);
            ok = Ms(inicio);
        });
        c.tela->B_BaixarClick(&c.tela->B_Baixar);
        db::Statement s = c.banco.Db().Prepare(
            "SELECT COUNT(*) FROM VELTA_FIN.RECEBIMENTO_TITULO R"
            " WHERE R.SEQUENCIAL_TITULO_RECEBER >= 200000");
        s.Bind(db::Params());
        recebimentos = s.Step() ? static_cast<int>(s.AsInt64(0)) : 0;
        s.Reset();

        // The same rows through the engine itself, undone afterwards.
        sqlite3* h = c.banco.Db().Handle();
        const auto inicio = Relogio::now();
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_exec(h,
                     "INSERT INTO VELTA_FIN__MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO,"
                     " SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_HISTORICO, CODIGO_ESPECIE_MOVIMENTO,"
                     " DOCUMENTO, VALOR, ORIGEM, CODIGO_EMPRESA) VALUES (999999, 7901, 46000, 7901,"
                     " 'CRE', 'DIVERSOS', 100000, 'R', 1)",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* insere = nullptr;
        sqlite3_prepare_v2(
            h,
            "INSERT INTO VELTA_FIN__RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO_TITULO,"
            " SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER,"
            " CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO,"
            " ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO2,"
            " CONTA_DESCONTO1, CONTA_DESCONTO2)"
            " VALUES (?1, 999999, ?2, 7901, 7902, 100, 102.5, 2.5, 0, 0, 0, 46000,"
            " 0, 0, 0)",
            -1, &insere, nullptr);
        for (int i = 0; i < 1000; ++i) {
            sqlite3_bind_int(insere, 1, 900000 + i);
            sqlite3_bind_int(insere, 2, 200000 + i);
            sqlite3_step(insere);
            sqlite3_reset(insere);
        }
        sqlite3_finalize(insere);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        bruta = Ms(inicio);
        // The titles' settlement columns written again, one update each, as
        // the OK keeps them in step (a second figure; the floor stays the
        // inserts).
        const auto inicioTitulos = Relogio::now();
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* atualiza = nullptr;
        sqlite3_prepare_v2(h,
                           "UPDATE VELTA_FIN__TITULO_RECEBER SET VALOR_RECEBIDO = VALOR_RECEBIDO,"
                           " DATA_BAIXA = DATA_BAIXA, CODIGO_TIPO_BAIXA = CODIGO_TIPO_BAIXA,"
                           " USUARIO_BAIXA = USUARIO_BAIXA WHERE SEQUENCIAL_TITULO_RECEBER = ?1",
                           -1, &atualiza, nullptr);
        for (int i = 0; i < 1000; ++i) {
            sqlite3_bind_int(atualiza, 1, 200000 + i);
            sqlite3_step(atualiza);
            sqlite3_reset(atualiza);
        }
        sqlite3_finalize(atualiza);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        titulos = Ms(inicioTitulos);
        sqlite3_exec(h,
                     "DELETE FROM VELTA_FIN__RECEBIMENTO_TITULO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO"
                     " = 999999; DELETE FROM VELTA_FIN__MOVIMENTO_BANCARIO"
                     " WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 999999",
                     nullptr, nullptr, nullptr);
    }
    state.counters["receipts"] = recebimentos;
    state.counters["ok_ms"] = ok;
    state.counters["raw_ms"] = bruta;
    state.counters["ratio"] = bruta > 0 ? ok / bruta : 0;
    state.counters["raw_titles_ms"] = titulos;
    state.counters["ratio_with_titles"] = bruta + titulos > 0 ? ok / (bruta + titulos) : 0;
}
BENCHMARK(BM_RecebimentoBancario)->Unit(benchmark::kMillisecond)->Iterations(1);

// The re-read of the titles under the lock that every settlement makes
// inside its transaction (ConfereTitulos), against the bank receipt's OK of
// the same 100 titles that it is part of ("share": target under 5 %).
void BM_ConferenciaNaLiquidacao(benchmark::State& state) {
    Liquidacao c(100);
    double ok = 0, conferencia = 0;
    for (auto _ : state) {
        c.SelecionaParaOBanco();
        c.backend.ExpectModal("TF_Recebimento_Titulo_Banco", [&](ui::Form& f) {
            std::vector<double> titulos;
            for (const auto& [titulo, mostrado] : c.tela->mostrados)
                titulos.push_back(titulo);
            // Inside a transaction that holds the write lock, as the
            // settlement's does from its first write on: what the re-read
            // adds is its reads.
            db::Database& d = c.banco.Db();
            d.StartTransaction();
            d.ExecSQL("LOCK TABLE VELTA_FIN.TITULO_RECEBER IN EXCLUSIVE MODE");
            auto inicio = Relogio::now();
            velta::settlement::ConfereTitulos(d, titulos, c.tela->mostrados);
            conferencia = Ms(inicio);
            d.Rollback();
            auto& b = static_cast<TF_Recebimento_Titulo_Banco&>(f);
            inicio = Relogio::now();
            b.B_OKClick(&b.B_OK);
            ok = Ms(inicio);
        });
        c.tela->B_BaixarClick(&c.tela->B_Baixar);
    }
    state.counters["titles"] = static_cast<double>(c.tela->mostrados.size());
    state.counters["ok_ms"] = ok;
    state.counters["reread_ms"] = conferencia;
    state.counters["share"] = ok > 0 ? conferencia / ok : 0;
}
BENCHMARK(BM_ConferenciaNaLiquidacao)->Unit(benchmark::kMillisecond)->Iterations(1);

// What the open list computes, in one SQL text: open value, fine, interest
// and updated value at the base date.
const char* const kAbertosBruta =
    "SELECT T.*, ES.CODIGO_ESPECIE, C.RAZAO_SOCIAL,"
    "       A.ABERTO, A.MULTA, A.MORA, A.ABERTO + A.MULTA + A.MORA ATUALIZADO FROM ("
    "  SELECT X.SEQUENCIAL_TITULO_RECEBER K, X.ABERTO,"
    "         CASE WHEN X.ABERTO > 0 AND ?1 > X.VENC THEN X.M ELSE 0 END MULTA,"
    "         CASE WHEN X.ABERTO > 0 AND ?1 > X.VENC THEN X.MD * (?1 - X.VENC) ELSE 0 END MORA"
    "    FROM (SELECT T2.SEQUENCIAL_TITULO_RECEBER, CAST(T2.DATA_VENCIMENTO AS INTEGER) VENC,"
    "                 IFNULL(T2.MULTA, 0) M, IFNULL(T2.MORA_DIARIA, 0) MD,"
    "                 MAX(T2.VALOR - IFNULL(T2.ABATIMENTO, 0) - IFNULL((SELECT SUM(R.VALOR_BRUTO)"
    "                   FROM VELTA_FIN__RECEBIMENTO_TITULO R"
    "                  WHERE R.SEQUENCIAL_TITULO_RECEBER = T2.SEQUENCIAL_TITULO_RECEBER), 0), 0)"
    "                 ABERTO"
    "            FROM VELTA_FIN__TITULO_RECEBER T2 WHERE T2.DATA_BAIXA IS NULL) X) A"
    "  JOIN VELTA_FIN__TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = A.K"
    "  LEFT JOIN VELTA_FIN__ESPECIE_TITULO ES"
    "    ON ES.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
    "  LEFT JOIN VELTA_FIN__CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
    " WHERE T.CODIGO_EMPRESA = 1 AND T.CODIGO_EMPRESA_LOCAL = 1"
    "   AND T.DATA_VENCIMENTO BETWEEN ?2 AND ?3";

void BM_ListaAberta(benchmark::State& state) {
    Liquidacao c(10000);
    double lista = 0, bruta = 0;
    int linhas = 0, brutas = 0;
    for (auto _ : state) {
        auto inicio = Relogio::now();
        c.tela->b_executaClick(&c.tela->b_executa);
        lista = Ms(inicio);
        linhas = c.tela->Q_Titulo_Aberto.RecordCount();
        sqlite3* h = c.banco.Db().Handle();
        inicio = Relogio::now();
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(h, kAbertosBruta, -1, &s, nullptr);
        sqlite3_bind_double(s, 1, c.hoje + 410);
        sqlite3_bind_double(s, 2, c.hoje + 399);
        sqlite3_bind_double(s, 3, c.hoje + 401);
        brutas = 0;
        while (sqlite3_step(s) == SQLITE_ROW)
            ++brutas;
        sqlite3_finalize(s);
        bruta = Ms(inicio);
    }
    state.counters["rows"] = linhas;
    state.counters["raw_rows"] = brutas;
    state.counters["list_ms"] = lista;
    state.counters["raw_ms"] = bruta;
    state.counters["ratio"] = bruta > 0 ? lista / bruta : 0;
}
BENCHMARK(BM_ListaAberta)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

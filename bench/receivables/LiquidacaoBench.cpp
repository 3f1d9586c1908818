// Settlement of receivable titles on the demo database, each against the
// raw engine doing the same in the same run ("raw_ms", "ratio"):
// - the bank receipt's OK for 1000 lines (one movement, 1000 receipts, the
//   titles in step) against sqlite3 doing the necessary work in one
//   transaction: each line read, its title found, the receipt inserted and
//   the title written; target under 0.5 s and at most twice the raw work;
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

// The raw engine doing what the OK must do, in one transaction: the
// movement; then for each line its title found by key (value, rebate,
// received value, currency), the receipt inserted and the title's received
// value, settlement date, type and user written. Returns its time in ms.
// The receipts are undone afterwards (the titles keep the floor's values:
// the run has one iteration).
double BaixaBruta(sqlite3* h) {
    const auto inicio = Relogio::now();
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_exec(h,
                 "INSERT INTO VELTA_FIN__MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO,"
                 " SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_HISTORICO, CODIGO_ESPECIE_MOVIMENTO,"
                 " DOCUMENTO, VALOR, ORIGEM, CODIGO_EMPRESA) VALUES (999999, 7901, 46000, 7901,"
                 " 'CRE', 'DIVERSOS', 100000, 'R', 1)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* linhas = nullptr;
    sqlite3_prepare_v2(h,
                       "SELECT SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA,"
                       " VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2,"
                       " DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2"
                       " FROM temp.LINHA_BRUTA",
                       -1, &linhas, nullptr);
    sqlite3_stmt* titulo = nullptr;
    sqlite3_prepare_v2(h,
                       "SELECT VALOR, ABATIMENTO, VALOR_RECEBIDO, CODIGO_INDICE"
                       " FROM VELTA_FIN__TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = ?1",
                       -1, &titulo, nullptr);
    sqlite3_stmt* insere = nullptr;
    sqlite3_prepare_v2(
        h,
        "INSERT INTO VELTA_FIN__RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO_TITULO,"
        " SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1,"
        " CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1,"
        " DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2,"
        " MOEDA_RECEBIMENTO, USUARIO, DATA_CRIACAO)"
        " VALUES (?1, 999999, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15,"
        " 'BENCH', 46000)",
        -1, &insere, nullptr);
    sqlite3_stmt* atualiza = nullptr;
    sqlite3_prepare_v2(h,
                       "UPDATE VELTA_FIN__TITULO_RECEBER SET VALOR_RECEBIDO = ?1,"
                       " DATA_BAIXA = ?2, CODIGO_TIPO_BAIXA = ?3, USUARIO_BAIXA = 'BENCH'"
                       " WHERE SEQUENCIAL_TITULO_RECEBER = ?4",
                       -1, &atualiza, nullptr);
    const auto centavos = [](sqlite3_stmt* s, int coluna) {
        return std::llround(sqlite3_column_double(s, coluna) * 100);
    };
    int chave = 900000;
    while (sqlite3_step(linhas) == SQLITE_ROW) {
        sqlite3_bind_value(titulo, 1, sqlite3_column_value(linhas, 0));
        if (sqlite3_step(titulo) != SQLITE_ROW) {
            sqlite3_reset(titulo);
            continue;
        }
        const long long aberto = centavos(titulo, 0) - centavos(titulo, 1);
        const long long recebido = centavos(titulo, 2) + centavos(linhas, 4);
        const long long bruto = centavos(titulo, 2) + centavos(linhas, 3);
        sqlite3_bind_int(insere, 1, chave++);
        for (int i = 0; i < 13; ++i)
            sqlite3_bind_value(insere, 2 + i, sqlite3_column_value(linhas, i));
        sqlite3_bind_value(insere, 15, sqlite3_column_value(titulo, 3));
        sqlite3_step(insere);
        sqlite3_reset(insere);
        sqlite3_reset(titulo);
        sqlite3_bind_double(atualiza, 1, static_cast<double>(recebido) / 100);
        if (bruto >= aberto)
            sqlite3_bind_value(atualiza, 2, sqlite3_column_value(linhas, 9));
        else
            sqlite3_bind_null(atualiza, 2);
        sqlite3_bind_value(atualiza, 3, sqlite3_column_value(linhas, 2));
        sqlite3_bind_value(atualiza, 4, sqlite3_column_value(linhas, 0));
        sqlite3_step(atualiza);
        sqlite3_reset(atualiza);
    }
    for (sqlite3_stmt* s : {linhas, titulo, insere, atualiza})
        sqlite3_finalize(s);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    const double total = Ms(inicio);
    sqlite3_exec(h,
                 "DELETE FROM VELTA_FIN__RECEBIMENTO_TITULO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO"
                 " = 999999; DELETE FROM VELTA_FIN__MOVIMENTO_BANCARIO"
                 " WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 999999",
                 nullptr, nullptr, nullptr);
    return total;
}

void BM_RecebimentoBancario(benchmark::State& state) {
    Liquidacao c(1000);
    // Made before the screen's first statement, so that filling it changes
    // no schema the OK's statements were prepared on.
    sqlite3_exec(c.banco.Db().Handle(),
                 "CREATE TEMP TABLE LINHA_BRUTA AS SELECT * FROM WORK_RECEBIMENTO WHERE 0", nullptr,
                 nullptr, nullptr);
    double ok = 0, bruta = 0;
    int recebimentos = 0;
    for (auto _ : state) {
        c.SelecionaParaOBanco();
        c.backend.ExpectModal("TF_Recebimento_Titulo_Banco", [&](ui::Form& f) {
            auto& b = static_cast<TF_Recebimento_Titulo_Banco&>(f);
            // The floor's lines: the same work rows, kept apart.
            sqlite3_exec(c.banco.Db().Handle(),
                         "DELETE FROM temp.LINHA_BRUTA;"
                         " INSERT INTO temp.LINHA_BRUTA SELECT * FROM WORK_RECEBIMENTO",
                         nullptr, nullptr, nullptr);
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

        bruta = BaixaBruta(c.banco.Db().Handle());
    }
    state.counters["receipts"] = recebimentos;
    state.counters["ok_ms"] = ok;
    state.counters["raw_ms"] = bruta;
    state.counters["ratio"] = bruta > 0 ? ok / bruta : 0;
}
BENCHMARK(BM_RecebimentoBancario)->Unit(benchmark::kMillisecond)->Iterations(1);

// The re-read of the titles under the lock that every settlement makes
// inside its transaction (ConfereTitulos), against the bank receipt's OK of
// the same 100 titles that it is part of ("share": target under 5 %), both
// with the re-read's statement prepared as the OK runs it.
void BM_ConferenciaNaLiquidacao(benchmark::State& state) {
    Liquidacao c(100);
    double ok = 0, conferencia = 0, primeira = 0;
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
            // The first re-read of a session also translates and prepares
            // its statement ("first_reread_ms"); the OK below re-reads with
            // it prepared, and so is the re-read its share is taken of.
            auto inicio = Relogio::now();
            velta::settlement::ConfereTitulos(d, titulos, c.tela->mostrados);
            primeira = Ms(inicio);
            inicio = Relogio::now();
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
    state.counters["first_reread_ms"] = primeira;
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

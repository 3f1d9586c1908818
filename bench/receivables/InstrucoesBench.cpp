// Collection instructions and promissory notes on the demo database, each
// against the raw engine doing the same in the same run ("raw_ms", "ratio"):
// - confirming a working list of 1000 instruction rows (the titles read
//   again under the lock, the rows written with their keys, under the
//   screen's savepoint) against the same 1000 reads and 1000 inserts through
//   sqlite3 in one transaction; target under 0.5 s and at most twice the raw
//   work;
// - 100 promissory notes laid out and written as PDF against raw cairo
//   drawing the same texts at the same places into a PDF; target under 2 s
//   and at most twice the raw drawing.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "../support/BancoDemo.h"
#include "../support/Cronometro.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/report/Document.h"
#include "platform/rtl/DateTime.h"
#include "receivables/instructions/RegrasInstrucao.h"
#include "receivables/settlement/U_RRelatorioNotaPromissoria.h"

using namespace velta;

namespace {

using velta::bench::Ms;
using velta::bench::Relogio;

// `n` open titles of the demo company from key 300000.
void TitulosInstrucao(db::Database& d, int n) {
    d.StartTransaction();
    for (int i = 0; i < n; ++i) {
        db::Params p;
        p.CreateParam("K").SetAsInteger(300000 + i);
        p.CreateParam("V").SetAsInteger(100 + i % 50);
        d.ExecSQL(
            "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA,"
            " CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, CODIGO_CLIENTE, VALOR, DATA_EMISSAO,"
            " DATA_VENCIMENTO, ORIGEM) VALUES (:K, 1, 1, TO_CHAR(:K), 1001, :V,"
            " TRUNC(SYSDATE), TRUNC(SYSDATE) + 30, 'D')",
            p);
    }
    d.Commit();
}

void BM_ConfirmaInstrucoes(benchmark::State& state) {
    bench::BancoDemo banco;
    db::Database& d = banco.Db();
    TitulosInstrucao(d, 1000);
    std::vector<instrucoes::LinhaInstrucao> linhas(1000);
    for (int i = 0; i < 1000; ++i) {
        linhas[i].titulo = 300000 + i;
        linhas[i].codigo = rtl::Variant(41002);
        linhas[i].data = rtl::Variant::FromDateTime(rtl::Now());
        linhas[i].complemento = rtl::Variant("10");
        linhas[i].observacao = rtl::Variant(".");
    }
    double confirma = 0, bruta = 0;
    for (auto _ : state) {
        auto inicio = Relogio::now();
        {
            db::Database::Savepoint trabalho(d);
            instrucoes::ConfirmaInstrucoes(linhas, false, 0);
            trabalho.Keep();
        }
        confirma = Ms(inicio);
        sqlite3* h = d.Handle();
        inicio = Relogio::now();
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        // Each title read again inside the transaction, in key order: still
        // open, or the list is refused.
        sqlite3_stmt* confere = nullptr;
        sqlite3_prepare_v2(h,
                           "SELECT DATA_BAIXA FROM VELTA_FIN__TITULO_RECEBER"
                           " WHERE SEQUENCIAL_TITULO_RECEBER = ?1",
                           -1, &confere, nullptr);
        int abertos = 0;
        for (int i = 0; i < 1000; ++i) {
            sqlite3_bind_int(confere, 1, 300000 + i);
            if (sqlite3_step(confere) == SQLITE_ROW &&
                sqlite3_column_type(confere, 0) == SQLITE_NULL)
                ++abertos;
            sqlite3_reset(confere);
        }
        sqlite3_finalize(confere);
        if (abertos != 1000)
            state.SkipWithError("a title of the raw list is not open");
        sqlite3_stmt* insere = nullptr;
        sqlite3_prepare_v2(h,
                           "INSERT INTO VELTA_FIN__INSTRUCAO_TITULO (ID_INSTRUCAO_TITULO,"
                           " SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO_COBRANCA,"
                           " ID_INSTRUCAO_COBRANCA, SEQUENCIAL_TITULO_RECEBER, DATA, USUARIO,"
                           " COMPLEMENTO, OBSERVACAO, DATA_CRIACAO, USUARIO_CRIACAO)"
                           " VALUES (?1, ?1, 41002, 41002, ?2, 46000, 1, '10', '.', 46000,"
                           " 'BENCH')",
                           -1, &insere, nullptr);
        for (int i = 0; i < 1000; ++i) {
            sqlite3_bind_int(insere, 1, 900000 + i);
            sqlite3_bind_int(insere, 2, 300000 + i);
            sqlite3_step(insere);
            sqlite3_reset(insere);
        }
        sqlite3_finalize(insere);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        bruta = Ms(inicio);
        sqlite3_exec(h, "DELETE FROM VELTA_FIN__INSTRUCAO_TITULO", nullptr, nullptr, nullptr);
    }
    state.counters["confirm_ms"] = confirma;
    state.counters["raw_ms"] = bruta;
    state.counters["ratio"] = bruta > 0 ? confirma / bruta : 0;
}
BENCHMARK(BM_ConfirmaInstrucoes)->Unit(benchmark::kMillisecond)->Iterations(3);

cairo_status_t DescartaPdf(void*, const unsigned char*, unsigned int) {
    return CAIRO_STATUS_SUCCESS;
}

void BM_NotasPromissorias(benchmark::State& state) {
    bench::BancoDemo banco;
    TitulosInstrucao(banco.Db(), 100);
    std::vector<rtl::Variant> chaves;
    for (int i = 0; i < 100; ++i)
        chaves.emplace_back(300000.0 + i);
    GravaClausulaIn(0, chaves);
    TF_RRelatorioNotaPromissoria notas;
    double pdf = 0, bruta = 0;
    int paginas = 0;
    for (auto _ : state) {
        auto inicio = Relogio::now();
        const report::Document documento = notas.Documento();
        const std::string bytes = documento.Pdf();
        pdf = Ms(inicio);
        paginas = documento.PageCount();
        // The same texts drawn by cairo itself, one line apart on each page.
        std::vector<std::vector<std::string>> textos;
        for (int p = 0; p < paginas; ++p)
            textos.push_back(documento.Texts(p));
        inicio = Relogio::now();
        const double mm = 72.0 / 25.4;
        cairo_surface_t* s =
            cairo_pdf_surface_create_for_stream(DescartaPdf, nullptr, 210.08 * mm, 137.58 * mm);
        cairo_t* cr = cairo_create(s);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 9);
        for (const auto& pagina : textos) {
            double y = 10 * mm;
            for (const std::string& t : pagina) {
                cairo_move_to(cr, 10 * mm, y);
                cairo_show_text(cr, t.c_str());
                y += 2.5 * mm;
            }
            cairo_show_page(cr);
        }
        cairo_destroy(cr);
        cairo_surface_finish(s);
        cairo_surface_destroy(s);
        bruta = Ms(inicio);
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["pages"] = paginas;
    state.counters["pdf_ms"] = pdf;
    state.counters["raw_ms"] = bruta;
    state.counters["ratio"] = bruta > 0 ? pdf / bruta : 0;
}
BENCHMARK(BM_NotasPromissorias)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

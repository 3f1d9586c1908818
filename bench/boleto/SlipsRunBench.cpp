// A run of 250 slips of billed documents (numbering, filling, barcode, PDF,
// blob and typed line stored) against its floor in the same run: 250 raw
// cairo renders of the slip page plus 250 raw sqlite3 blob inserts in one
// transaction.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../support/PastaTemporaria.h"
#include "BaseTitulos.h"
#include "PisoBoleto.h"
#include "boleto/U_EdocImpressaoBoleto.h"
#include "database/demo/DemoDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/os/Folders.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Application.h"
#include "platform/ui/Component.h"
#include "platform/ui/HeadlessBackend.h"

namespace {

void BM_GerarBoletos250(benchmark::State& state) {
    Base& base = Demo();
    velta::ui::HeadlessBackend backend;
    velta::ui::App().SetBackend(&backend);
    for (auto _ : state) {
        state.PauseTiming();
        base.Zerar();
        velta::ui::Owned<TF_eDocImpressaoBoleto> tela(
            velta::ui::Create<TF_eDocImpressaoBoleto>(nullptr));
        tela->Faturamento = 1;
        state.ResumeTiming();
        const bool ok = tela->GerarBoleto("M", "I", 0, velta::rtl::DateOf(velta::rtl::Now()), "",
                                          true, false, false);
        benchmark::DoNotOptimize(ok);
    }
    state.counters["maior_slip_bytes"] = base.MaiorSlip();
    velta::ui::App().SetBackend(nullptr);
}
BENCHMARK(BM_GerarBoletos250)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Piso250(benchmark::State& state) {
    piso::Pagina p = piso::Conteudo();
    const velta::bench::PastaTemporaria pasta("slips-floor");
    sqlite3* db = nullptr;
    sqlite3_open((pasta / "piso.db").c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE B (ID INTEGER PRIMARY KEY, PDF BLOB)",
                 nullptr, nullptr, nullptr);
    for (auto _ : state) {
        std::vector<std::string> pdfs;
        pdfs.reserve(kTitulos);
        for (int i = 0; i < kTitulos; ++i)
            pdfs.push_back(piso::Desenhar(p));
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO B (PDF) VALUES (?)", -1, &st, nullptr);
        for (const std::string& pdf : pdfs) {
            sqlite3_bind_blob(st, 1, pdf.data(), static_cast<int>(pdf.size()), SQLITE_STATIC);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    piso::Liberar(p);
}
BENCHMARK(BM_Piso250)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// A run of 250 slips of billed documents (numbering, filling, barcode, PDF,
// blob and typed line stored) against its floor in the same run: 250 raw
// cairo renders of the slip page plus 250 raw sqlite3 blob inserts in one
// transaction ("ratio").

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../support/Cronometro.h"
#include "../support/PastaTemporaria.h"
#include "../support/PisoDeclarado.h"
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

// The floor's raw file: one blob table in WAL mode.
class PisoArquivo {
public:
    PisoArquivo() : pasta_("slips-floor"), pagina_(piso::Conteudo()) {
        sqlite3_open((pasta_ / "piso.db").c_str(), &db_);
        sqlite3_exec(db_,
                     "PRAGMA journal_mode=WAL; CREATE TABLE B (ID INTEGER PRIMARY KEY, PDF BLOB)",
                     nullptr, nullptr, nullptr);
    }
    ~PisoArquivo() {
        sqlite3_close(db_);
        piso::Liberar(pagina_);
    }
    PisoArquivo(const PisoArquivo&) = delete;
    PisoArquivo& operator=(const PisoArquivo&) = delete;

    // 250 raw renders of the slip page and their blobs in one transaction.
    void Corre() {
        std::vector<std::string> pdfs;
        pdfs.reserve(kTitulos);
        for (int i = 0; i < kTitulos; ++i)
            pdfs.push_back(piso::Desenhar(pagina_));
        sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db_, "INSERT INTO B (PDF) VALUES (?)", -1, &st, nullptr);
        for (const std::string& pdf : pdfs) {
            sqlite3_bind_blob(st, 1, pdf.data(), static_cast<int>(pdf.size()), SQLITE_STATIC);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    }

private:
    velta::bench::PastaTemporaria pasta_;
    piso::Pagina pagina_;
    sqlite3* db_ = nullptr;
};

// The run and its floor in the same iteration, in one ratio.
void BM_GerarBoletos250(benchmark::State& state) {
    Base& base = Demo();
    velta::ui::HeadlessBackend backend;
    velta::ui::App().SetBackend(&backend);
    PisoArquivo piso;
    double nosso = 0, chao = 0;
    for (auto _ : state) {
        base.Zerar();
        velta::ui::Owned<TF_eDocImpressaoBoleto> tela(
            velta::ui::Create<TF_eDocImpressaoBoleto>(nullptr));
        tela->Faturamento = 1;
        bool ok = false;
        const double ms = velta::bench::Cronometra([&] {
            ok = tela->GerarBoleto("M", "I", 0, velta::rtl::DateOf(velta::rtl::Now()), "", true,
                                   false, false);
        });
        benchmark::DoNotOptimize(ok);
        state.SetIterationTime(ms / 1000.0);
        nosso += ms;
        chao += velta::bench::Cronometra([&] { piso.Corre(); });
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = nosso / n;
    state.counters["floor_ms"] = chao / n;
    state.counters["ratio"] = chao > 0 ? nosso / chao : 0;
    state.counters["maior_slip_bytes"] = base.MaiorSlip();
    velta::ui::App().SetBackend(nullptr);
}
BENCHMARK(BM_GerarBoletos250)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Piso250(benchmark::State& state) {
    PisoArquivo piso;
    for (auto _ : state)
        piso.Corre();
}
BENCHMARK(BM_Piso250)->Unit(benchmark::kMillisecond)->Iterations(3);
// The floor alone, as it was timed before the run timed it beside each run;
// the table shows the run's own floor.
VELTA_BENCH_FLOOR("BM_GerarBoletos250", "BM_Piso250");

}  // namespace

// The kit console's TX2 texts of the freight documents on the demo database:
// CT-e 32001 grown to 50 documents (TF_eDoc_Nativo.gerarTX2CTe: the hash
// lookup, the main record, its six group queries, the stored copy) and
// manifest 32001 grown to 200 documents in four unloading municipalities
// (gerarTX2MDFe: the main record, the technical notes, the municipality
// groups with their four document queries each, the road modal groups, the
// stored copy). The floor of the same run: the console's own record and
// group queries, translated and prepared once, stepped through sqlite3_step
// on the same connection (for the CT-e also its hash lookup and stored
// copy); both sides measured with their statements prepared. Counters: "ms", "raw_ms", "ratio"
// (target: the CT-e at most 20 ms, each at most twice its floor).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../../../support/BancoDemo.h"
#include "../../../support/Cronometro.h"
#include "../../TX2FreteBench.h"
#include "edoc/common/TX2CTe.h"
#include "edoc/common/TX2MDFe.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/fiscalkit/AccessKey.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"

using namespace velta;

namespace {

using velta::bench::Ms;

constexpr int kCTe = 32001;
constexpr int kMDFe = 32001;
constexpr int kDocumentosCTe = 50;
constexpr int kDocumentosMDFe = 200;

// One document kind's run: the console on the demo, the text built per
// iteration with the floor measured between iterations.
template <typename Gerar, typename Piso>
void Mede(benchmark::State& state, velta::bench::BancoDemo& base, Gerar gerar, Piso piso) {
    ui::HeadlessBackend backend;
    ui::App().SetBackend(&backend);
    auto* console = dynamic_cast<TF_eDoc_Nativo*>(criarGerenciadorEdoc(0, 1));
    if (console == nullptr) {
        state.SkipWithError("no kit console");
        return;
    }
    // One text before the clock: the console's statements prepared once, as
    // the floor's are.
    std::shared_ptr<rtl::TStringList> texto = gerar(*console);
    double nosso = 0, raw = 0;
    int iteracoes = 0;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        texto = gerar(*console);
        nosso += Ms(inicio);
        state.PauseTiming();
        raw += piso(base.Db(), *console, texto->Text());
        state.ResumeTiming();
        ++iteracoes;
    }
    ui::App().ProcessMessages();
    if (F_eDoc_Nativo != nullptr)
        ui::Free(F_eDoc_Nativo);
    state.counters["lines"] = texto->Count();
    state.counters["ms"] = nosso / iteracoes;
    state.counters["raw_ms"] = raw / iteracoes;
    state.counters["ratio"] = nosso / raw;
}

void BM_GerarTX2CTe50Documentos(benchmark::State& state) {
    velta::bench::BancoDemo base;
    velta::bench::CresceCTe(base.Db(), kCTe, kDocumentosCTe, 3200000);
    Mede(
        state, base,
        [](TF_eDoc_Nativo& c) {
            TCTe cte;
            cte.id_cte = kCTe;
            cte.chave_acesso = "35261211222333000181570010000320011000320010";
            c.gerarTX2CTe(cte);
            return cte.CTe;
        },
        [](db::Database& d, TF_eDoc_Nativo& c, const std::string& texto) {
            return velta::bench::RawCTe(d, c.construtorTX2CTe(), kCTe, texto);
        });
}

void BM_GerarTX2MDFe200Documentos(benchmark::State& state) {
    velta::bench::BancoDemo base;
    velta::bench::CresceMDFe(base.Db(), kMDFe, kDocumentosMDFe, 3210000, 1);
    Mede(
        state, base,
        [](TF_eDoc_Nativo& c) {
            TMDFe mdfe;
            mdfe.id_mdfe = kMDFe;
            c.gerarTX2MDFe(mdfe, 1);
            return mdfe.MDFe;
        },
        [](db::Database& d, TF_eDoc_Nativo& c, const std::string&) {
            return velta::bench::RawMDFe(d, c.construtorTX2MDFe(), kMDFe);
        });
}

}  // namespace

BENCHMARK(BM_GerarTX2CTe50Documentos)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_GerarTX2MDFe200Documentos)->Unit(benchmark::kMillisecond)->Iterations(100);

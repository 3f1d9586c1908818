// "Preview" of 50 authorised invoices of a load in the kit console: the
// selection, 50 DANFE exports from the stored XML to PDF files, one merge of
// the 50 files and the hand-off to the desktop's opener (a stand-in that does
// nothing). Target: at most 1.5 times the floor of the same run ("raw_ms",
// "ratio"): the 50 stored XMLs read raw and parsed, 50 renders of an
// equivalent page (the DANFE's texts, its boxes and the Code 128 bars of the
// key) on a raw cairo PDF surface written to files, plus one raw qpdf merge
// of the 50 files; without the read and parse: "ratio_without_reads".
#include <benchmark/benchmark.h>

#include <memory>

#include "../../support/BancoArquivo.h"
#include "../../support/Cronometro.h"
#include "../../support/DanfeLote.h"

using namespace velta;

namespace {

using velta::bench::Ms;
using velta::bench::Relogio;

constexpr int kNotas = 50;

struct Fixture {
    bench::BancoArquivo base;
    bench::DanfeLote lote{base.Db(), kNotas, kNotas};
    Fixture() { lote.Seleciona(1); }
};

Fixture& TheFixture() {
    static Fixture f;
    return f;
}

void BM_PreviewDanfe50(benchmark::State& state) {
    Fixture& f = TheFixture();
    double total = 0, piso = 0, semLeitura = 0;
    std::size_t arquivos = 0;
    for (auto _ : state) {
        const auto inicio = Relogio::now();
        arquivos = f.lote.Preview();
        total += Ms(Relogio::now() - inicio);
        state.PauseTiming();
        if (arquivos != static_cast<std::size_t>(kNotas))
            state.SkipWithError("the preview exported fewer DANFEs than invoices");
        const bench::DanfeLote::Piso p = f.lote.PisoMs(1);
        piso += p.ms;
        semLeitura += p.semLeitura;
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["danfes"] = static_cast<double>(arquivos);
    state.counters["ms"] = n > 0 ? total / n : 0;
    state.counters["raw_ms"] = n > 0 ? piso / n : 0;
    state.counters["ratio"] = piso > 0 ? total / piso : 0;
    state.counters["ratio_without_reads"] = semLeitura > 0 ? total / semLeitura : 0;
}
BENCHMARK(BM_PreviewDanfe50)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

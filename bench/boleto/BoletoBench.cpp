// One bank slip to PDF (filling, barcode, layout, PDF) against its floor: a
// raw cairo PDF surface drawing the same texts, lines, pictures and bars of
// the same A4 page.

#include <benchmark/benchmark.h>

#include <string>

#include "../support/PisoDeclarado.h"
#include "PisoBoleto.h"
#include "platform/report/Document.h"

namespace {

using piso::Preencher;

void BM_BoletoParaPdf(benchmark::State& state) {
    TqzTitulo t;
    Preencher(t);
    std::size_t bytes = 0;
    for (auto _ : state) {
        TBoleto boleto;
        PreencherBoleto(t, boleto);
        const std::string pdf = boleto.Report().Generate().Pdf();
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BoletoParaPdf)->Unit(benchmark::kMillisecond);

void BM_PisoCairo(benchmark::State& state) {
    piso::Pagina p = piso::Conteudo();
    for (auto _ : state) {
        std::string pdf = piso::Desenhar(p);
        benchmark::DoNotOptimize(pdf);
    }
    piso::Liberar(p);
}
BENCHMARK(BM_PisoCairo)->Unit(benchmark::kMillisecond);
VELTA_BENCH_FLOOR("BM_BoletoParaPdf", "BM_PisoCairo");

}  // namespace

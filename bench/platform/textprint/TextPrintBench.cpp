// 1 000 pages of 66 x 136 cells built and written as raw printer data,
// against writing the same bytes to the same file directly.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "../../support/PastaTemporaria.h"
#include "../../support/PisoDeclarado.h"
#include "platform/textprint/TextPrinter.h"

using namespace velta::textprint;

namespace {

constexpr int kPages = 1000;
constexpr int kRows = 66;
constexpr int kColumns = 136;

void WriteFile(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// Every row full: a code, a description with accents, amounts, in four styles.
void BuildJob(TextPrinter& p) {
    p.TamanhoQteLinhas = kRows;
    p.TamanhoQteColunas = kColumns;
    p.FonteTamanhoPadrao = Pitch::S17cpp;
    p.Abrir();
    const std::string description = "PICANHA BOVINA RESFRIADA - AÇOUGUE SÃO JOÃO ";  // 44 chars
    for (int page = 0; page < kPages; ++page) {
        if (page > 0) {
            p.Novapagina();
        }
        for (int row = 1; row <= kRows; ++row) {
            p.ImpF(row, 1, "000123456789", Style::negrito);        // 1..12
            p.Imp(row, 13, description + description);             // 13..100
            p.ImpD(row, 118, "    1.234.567,89");                  // 103..118
            p.ImpF(row, 119, "  99.999,99 KG   ", Style::comp20);  // 119..135
            p.Imp(row, 136, "*");
        }
    }
}

void BM_BuildAndWriteRawData(benchmark::State& state) {
    const velta::bench::PastaTemporaria pasta("textprint");
    const std::string path = pasta / "job.prn";
    std::size_t bytes = 0;
    for (auto _ : state) {
        TextPrinter p;
        BuildJob(p);
        std::string data = p.RawData();
        WriteFile(path, data);
        bytes = data.size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BuildAndWriteRawData)->Unit(benchmark::kMillisecond);

void BM_WriteSameBytesDirectly(benchmark::State& state) {
    TextPrinter p;
    BuildJob(p);
    const std::string data = p.RawData();
    const velta::bench::PastaTemporaria pasta("textprint");
    const std::string path = pasta / "job.prn";
    for (auto _ : state) {
        WriteFile(path, data);
    }
    state.counters["bytes"] = static_cast<double>(data.size());
}
BENCHMARK(BM_WriteSameBytesDirectly)->Unit(benchmark::kMillisecond);
VELTA_BENCH_FLOOR("BM_BuildAndWriteRawData", "BM_WriteSameBytesDirectly");

}  // namespace

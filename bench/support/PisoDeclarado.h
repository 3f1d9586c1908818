// A floor timed as a benchmark of its own, named beside the benchmark it is
// the floor of: the program's JSON output then carries "floor:OURS" = FLOOR
// in its context, and the table of scripts/bench shows OURS against FLOOR
// (the medians of the same runs of the program) in one row.
//
//   BENCHMARK(BM_ViagemTrafegus)->Unit(benchmark::kMillisecond);
//   BENCHMARK(BM_FloorViagemTrafegus)->Unit(benchmark::kMillisecond);
//   VELTA_BENCH_FLOOR("BM_ViagemTrafegus", "BM_FloorViagemTrafegus");
//
// Names are those of the benchmarks as run, without the iteration count and
// the timing suffixes ("BM_FloorImportaRotasRavex/0" for an argument).
#pragma once

#include <benchmark/benchmark.h>

#include <string>

namespace velta::bench {

inline bool DeclaraPiso(const char* nosso, const char* piso) {
    benchmark::AddCustomContext(std::string("floor:") + nosso, piso);
    return true;
}

}  // namespace velta::bench

#define VELTA_BENCH_FLOOR_NAME2(line) velta_bench_floor_##line
#define VELTA_BENCH_FLOOR_NAME(line) VELTA_BENCH_FLOOR_NAME2(line)
#define VELTA_BENCH_FLOOR(ours, floor)                                    \
    [[maybe_unused]] static const bool VELTA_BENCH_FLOOR_NAME(__LINE__) = \
        velta::bench::DeclaraPiso(ours, floor)

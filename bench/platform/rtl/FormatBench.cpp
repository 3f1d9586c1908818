// FormatFloat and FormatDateTime run once per printed field of every layout.
#include <benchmark/benchmark.h>

#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"

using namespace velta::rtl;

namespace {

constexpr const char* kMasks[] = {"###,###,##0.00", ",0.000", "000000", "0.00", "#,0.00;(#,0.00)"};
constexpr const char* kDateFormats[] = {"dd/mm/yyyy", "dd/mm/yyyy hh:nn:ss", "DD", "yyyymmdd",
                                        "dddd, d 'de' mmmm 'de' yyyy"};

void BM_FormatFloat(benchmark::State& state) {
    const char* mask = kMasks[state.range(0)];
    double value = 1234567.891;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatFloat(mask, value));
        value = value * 0.999 + 0.37;  // vary the digits
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(mask);
}
BENCHMARK(BM_FormatFloat)->DenseRange(0, 4);

void BM_FormatDateTime(benchmark::State& state) {
    const char* format = kDateFormats[state.range(0)];
    TDateTime value = EncodeDateTime(2026, 12, 16, 15, 30, 45, 250);
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatDateTime(format, value));
        value += 1.37;
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(format);
}
BENCHMARK(BM_FormatDateTime)->DenseRange(0, 4);

}  // namespace

// Writing a key list of 10 000 values: the whole list in one transaction
// with one prepared statement (GravaClausulaIn), and the same values one
// InsereClausulaIn call each inside one transaction. Target: at least
// 100 000 values per second.
#include <benchmark/benchmark.h>

#include <vector>

#include "database/schema/Schema.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Database.h"
#include "platform/rtl/Variant.h"

namespace {

constexpr int kValues = 10000;

velta::db::Database& Data_Base() {
    static velta::db::Database db("Data_Base");
    static const bool ready = [] {
        db.Params().SetValue("SERVER NAME", ":memory:");
        db.Open();
        velta::database::ApplySchema(db);
        db.ExecSQL("BEGIN VELTA.SET_NLS_PARAMETERS; END;");
        return true;
    }();
    (void)ready;
    return db;
}

std::vector<velta::rtl::Variant> Keys() {
    std::vector<velta::rtl::Variant> values;
    values.reserve(kValues);
    for (int i = 1; i <= kValues; ++i)
        values.emplace_back(100000 + i);
    return values;
}

void BM_GravaClausulaIn(benchmark::State& state) {
    Data_Base();
    const auto values = Keys();
    for (auto _ : state)
        GravaClausulaIn(0, values);
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_GravaClausulaIn)->Unit(benchmark::kMillisecond);

void BM_InsereClausulaInInOneTransaction(benchmark::State& state) {
    velta::db::Database& db = Data_Base();
    const auto values = Keys();
    for (auto _ : state) {
        db.StartTransaction();
        LimpaClausulaIn(0);
        for (const auto& value : values)
            InsereClausulaIn(0, value);
        db.Commit();
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_InsereClausulaInInOneTransaction)->Unit(benchmark::kMillisecond);

}  // namespace

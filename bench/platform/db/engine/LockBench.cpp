// Numbers drawn under the table lock by two connections on one file
// database: each draw is one transaction (LOCK TABLE, MAX + 1, INSERT,
// COMMIT). The target is at least 2 000 numbers a second.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/db/Database.h"

namespace {

constexpr int kNumbers = 10000;

class TwoConnections {
public:
    TwoConnections() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "velta-lock-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder");
        dir_ = pattern;
        const std::string path = dir_ + "/base.db";
        a.Params().SetValue("SERVER NAME", path);
        a.Create();
        a.ExecSQL("create table velta.numero (numero number primary key)");
        b.Params().SetValue("SERVER NAME", path);
        b.Open();
    }
    ~TwoConnections() {
        a.Close();
        b.Close();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    velta::db::Database a{"Database_A"}, b{"Database_B"};

private:
    std::string dir_;
};

void draw(velta::db::Database& db) {
    db.StartTransaction();
    db.ExecSQL("lock table velta.numero in exclusive mode");
    velta::db::Statement max = db.Prepare("select nvl(max(numero), 0) + 1 from velta.numero");
    max.Bind({});
    max.Step();
    velta::db::Params p;
    p.CreateParam("n").SetAsFloat(max.AsDouble(0));
    max.Reset();
    db.ExecSQL("insert into velta.numero (numero) values (:n)", p);
    db.Commit();
}

void check(velta::db::Database& db, benchmark::State& state, int expected) {
    velta::db::Statement count =
        db.Prepare("select count(distinct numero), max(numero) from velta.numero");
    count.Bind({});
    count.Step();
    if (count.AsInt64(0) != expected || count.AsInt64(1) != expected)
        state.SkipWithError("a number was drawn twice");
}

// The two connections take turns on one thread.
void BM_DrawUnderLockAlternating(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        TwoConnections db;
        state.ResumeTiming();
        for (int i = 0; i < kNumbers; i += 2) {
            draw(db.a);
            draw(db.b);
        }
        state.PauseTiming();
        check(db.a, state, kNumbers);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kNumbers);
}
BENCHMARK(BM_DrawUnderLockAlternating)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Each connection on a thread of its own, contending for the lock.
void BM_DrawUnderLockTwoThreads(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        TwoConnections db;
        state.ResumeTiming();
        auto many = [](velta::db::Database& d) {
            for (int i = 0; i < kNumbers / 2; ++i)
                draw(d);
        };
        std::thread ta(many, std::ref(db.a));
        std::thread tb(many, std::ref(db.b));
        ta.join();
        tb.join();
        state.PauseTiming();
        check(db.a, state, kNumbers);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kNumbers);
}
BENCHMARK(BM_DrawUnderLockTwoThreads)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

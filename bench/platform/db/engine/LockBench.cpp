// Numbers drawn under the table lock by two connections on one file
// database: each draw is one transaction (LOCK TABLE, MAX + 1, INSERT,
// COMMIT). The target is at least 2 000 numbers a second.
//
// Two workstations writing through key lists at once: each transaction puts
// a few keys in a key list, reads, and updates the rows of the list; against
// the same transactions naming the rows in the statement itself. Waiting for
// the other connection's lock after a key list costs no more than any wait.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

#include "../../../support/PastaTemporaria.h"
#include "platform/db/Database.h"

namespace {

constexpr int kNumbers = 10000;
constexpr int kRows = 100;           // rows of the balance table
constexpr int kKeys = 5;             // rows one transaction updates
constexpr int kTransactions = 2000;  // per connection

class TwoConnections {
public:
    TwoConnections() {
        const std::string path = dir_ / "base.db";
        a.Params().SetValue("SERVER NAME", path);
        a.Create();
        a.ExecSQL("create table velta.numero (numero number primary key)");
        a.ExecSQL("create table velta.saldo (id number primary key, valor number)");
        for (int id = 1; id <= kRows; ++id)
            a.ExecSQL("insert into velta.saldo (id, valor) values (" + std::to_string(id) + ", 0)");
        a.ExecSQL(
            "create global temporary table velta.chave (numero number) on commit "
            "preserve rows");
        b.Params().SetValue("SERVER NAME", path);
        b.Open();
    }
    ~TwoConnections() {
        a.Close();
        b.Close();
    }
    velta::db::Database a{"Database_A"}, b{"Database_B"};

private:
    velta::bench::PastaTemporaria dir_{"lock"};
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

// One workstation's transaction: the rows from `first` on, through a key list
// or named in the statement.
void updateRows(velta::db::Database& db, bool keyList, int first) {
    db.StartTransaction();
    velta::db::Params p;
    p.CreateParam("primeiro").SetAsInteger(first);
    p.CreateParam("ultimo").SetAsInteger(first + kKeys - 1);
    if (keyList) {
        db.ExecSQL("delete from velta.chave");
        velta::db::Statement insert = db.Prepare("insert into velta.chave (numero) values (:n)");
        velta::db::Params key;
        key.CreateParam("n");
        for (int id = first; id < first + kKeys; ++id) {
            key.ParamByName("n").SetAsInteger(id);
            insert.Execute(key);
        }
    }
    velta::db::Statement read =
        db.Prepare("select count(*) from velta.saldo where id between :primeiro and :ultimo");
    read.Bind(p);
    read.Step();
    read.Reset();
    if (keyList)
        db.ExecSQL(
            "update velta.saldo set valor = valor + 1 where id in (select numero from "
            "velta.chave)");
    else
        db.ExecSQL(
            "update velta.saldo set valor = valor + 1 where id between :primeiro and "
            ":ultimo",
            p);
    db.Commit();
}

// Argument: 1 through key lists, 0 naming the rows. Both connections at once.
void BM_TwoConnectionsWriting(benchmark::State& state) {
    const bool keyList = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        TwoConnections db;
        state.ResumeTiming();
        auto many = [keyList](velta::db::Database& d, int offset) {
            for (int i = 0; i < kTransactions; ++i)
                updateRows(d, keyList, 1 + (offset + i * kKeys) % (kRows - kKeys));
        };
        std::thread ta(many, std::ref(db.a), 0);
        std::thread tb(many, std::ref(db.b), kRows / 2);
        ta.join();
        tb.join();
        state.PauseTiming();
        velta::db::Statement sum = db.a.Prepare("select sum(valor) from velta.saldo");
        sum.Bind({});
        sum.Step();
        if (sum.AsInt64(0) != 2 * kTransactions * kKeys)
            state.SkipWithError("an update was lost");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 2 * kTransactions);
}
BENCHMARK(BM_TwoConnectionsWriting)
    ->ArgName("keyList")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace

// A new database with the whole schema, three ways in one run:
// - BM_SchemaStatementByStatement: every statement of the schema files run
//   on its own in one transaction, in the order ApplySchema applies them,
//   each added column on its own (the way the schema was applied before
//   columns were added together): the floor of comparison;
// - BM_SchemaApplied: ApplySchema, columns added together;
// - BM_SchemaTemplateCopy / BM_SchemaTemplateCopyOnFile: a copy of the
//   build's schema template, in memory and as a file.
// The first run checks that the first two give the same catalogue.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "../../../support/PastaTemporaria.h"
#include "database/schema/Schema.h"
#include "platform/db/Database.h"
#include "platform/rtl/Exceptions.h"

namespace {

using velta::db::Database;

// ApplySchema's statements in its own order, each added column on its own.
void statementByStatement(Database& db) {
    velta::database::ApplySchema(db, velta::database::SchemaFiles(),
                                 velta::database::ColumnAdding::OneByOne);
}

// The catalogue: every object's text.
std::map<std::string, std::string> catalogue(Database& db) {
    std::map<std::string, std::string> out;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db.Handle(), "SELECT type || ' ' || name, sql FROM sqlite_master", -1, &s,
                       nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        out[k ? k : ""] = v ? v : "";
    }
    sqlite3_finalize(s);
    return out;
}

void openNew(Database& db, const std::string& path = ":memory:") {
    db.Params().SetValue("SERVER NAME", path);
    db.Create();
}

bool sameCatalogue(benchmark::State& state) {
    static std::string failure;
    static const bool same = [] {
        Database a("A"), b("B");
        openNew(a);
        try {
            statementByStatement(a);
        } catch (const velta::rtl::Exception& e) {
            failure = "a statement run on its own fails: " + e.Message();
            return false;
        }
        openNew(b);
        velta::database::ApplySchema(b);
        const auto ca = catalogue(a), cb = catalogue(b);
        for (const auto& [name, text] : ca) {
            const auto other = cb.find(name);
            if (other == cb.end() || other->second != text) {
                std::fprintf(stderr, "%s\n  one by one: %s\n  together:   %s\n", name.c_str(),
                             text.c_str(), other == cb.end() ? "(none)" : other->second.c_str());
                return false;
            }
        }
        for (const auto& [name, text] : cb)
            if (!ca.count(name))
                std::fprintf(stderr, "%s: only when applied together\n", name.c_str());
        return ca.size() == cb.size();
    }();
    if (!same)
        state.SkipWithError(failure.empty()
                                ? "ApplySchema gives another catalogue than statement by statement"
                                : failure.c_str());
    return same;
}

void BM_SchemaStatementByStatement(benchmark::State& state) {
    if (!sameCatalogue(state))
        return;
    for (auto _ : state) {
        Database db;
        openNew(db);
        statementByStatement(db);
    }
}
BENCHMARK(BM_SchemaStatementByStatement)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SchemaApplied(benchmark::State& state) {
    for (auto _ : state) {
        Database db;
        openNew(db);
        velta::database::ApplySchema(db);
    }
}
BENCHMARK(BM_SchemaApplied)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SchemaTemplateCopy(benchmark::State& state) {
    for (auto _ : state) {
        Database db;
        db.Params().SetValue("SERVER NAME", ":memory:");
        velta::database::CreateFromSchemaTemplate(db, VELTA_SCHEMA_TEMPLATE);
    }
}
BENCHMARK(BM_SchemaTemplateCopy)->Unit(benchmark::kMillisecond);

void BM_SchemaTemplateCopyOnFile(benchmark::State& state) {
    const velta::bench::PastaTemporaria folder("schema");
    const std::string path = folder / "copy.db";
    for (auto _ : state) {
        {
            Database db;
            db.Params().SetValue("SERVER NAME", path);
            velta::database::CreateFromSchemaTemplate(db, VELTA_SCHEMA_TEMPLATE);
        }
        state.PauseTiming();
        std::filesystem::remove(path);
        std::filesystem::remove(path + "-wal");
        std::filesystem::remove(path + "-shm");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SchemaTemplateCopyOnFile)->Unit(benchmark::kMillisecond);

}  // namespace

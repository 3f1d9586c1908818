// The embedded engine's plans of the statements a print runs that name a
// table: each statement's text with its plan's steps, one a line.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace velta::test {

struct PlanoDaLeitura {
    std::string sql;
    std::string passos;
};

// Traces the connection while `corrida` runs, then explains each captured text once tracing is
// off. `tabela` matches as a plain substring, so a longer name containing it also counts.
inline std::vector<PlanoDaLeitura> PlanosDasLeituras(sqlite3* h, const std::string& tabela,
                                                     const std::function<void()>& corrida) {
    struct Captura {
        // A statement run once per row is kept once, and the plans come out in text order.
        std::string tabela;
        std::set<std::string> textos;
    } captura{tabela, {}};
    sqlite3_trace_v2(
        h, SQLITE_TRACE_STMT,
        [](unsigned, void* em, void* st, void*) -> int {
            auto* c = static_cast<Captura*>(em);
            // The text keeps its `?` placeholders, so runs differing only in bound values collapse
            // into one entry.
            const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(st));
            if (sql && std::string(sql).find(c->tabela) != std::string::npos)
                c->textos.insert(sql);
            return 0;
        },
        &captura);
    corrida();
    // Left on, the trace would add the EXPLAIN statements to the set being looped over and outlive
    // `captura`.
    sqlite3_trace_v2(h, 0, nullptr, nullptr);
    std::vector<PlanoDaLeitura> planos;
    for (const std::string& sql : captura.textos) {
        sqlite3_stmt* plano = nullptr;
        if (sqlite3_prepare_v2(h, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &plano, nullptr) !=
            SQLITE_OK) {
            // A failed prepare leaves `plano` null, so there is nothing to finalize.
            ADD_FAILURE() << "no plan: " << sqlite3_errmsg(h) << "\n" << sql;
            continue;
        }
        std::string passos;
        while (sqlite3_step(plano) == SQLITE_ROW)
            passos +=
                reinterpret_cast<const char*>(sqlite3_column_text(plano, 3)) + std::string("\n");
        sqlite3_finalize(plano);
        planos.push_back({sql, passos});
    }
    return planos;
}

}  // namespace velta::test

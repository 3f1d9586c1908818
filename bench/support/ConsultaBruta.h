// The floor of the benchmarks that measure the console's queries: one
// query text translated as the engine translates it, prepared once through
// sqlite3, its values bound by name and every row stepped.
#pragma once

#include <sqlite3.h>

#include <string>

#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dialect/Translator.h"

namespace velta::bench {

struct ConsultaBruta {
    db::dialect::Translation t;
    sqlite3_stmt* stmt = nullptr;
    ConsultaBruta(db::Database& d, const std::string& sql)
        : t(db::dialect::Translate(sql, nullptr)) {
        sqlite3_prepare_v2(d.Handle(), t.sql.c_str(), -1, &stmt, nullptr);
    }
    ~ConsultaBruta() { sqlite3_finalize(stmt); }
    ConsultaBruta(const ConsultaBruta&) = delete;
    ConsultaBruta& operator=(const ConsultaBruta&) = delete;
    // Text values bound as text, the others as numbers; answers the rows.
    int Passos(const db::Params& valores) {
        sqlite3_reset(stmt);
        for (std::size_t i = 0; i < t.slots.size(); ++i) {
            const db::Param* v = valores.FindParam(t.slots[i].name);
            if (v == nullptr || v->value.IsNullOrEmpty())
                sqlite3_bind_null(stmt, static_cast<int>(i) + 1);
            else if (v->dataType == db::FieldType::String)
                sqlite3_bind_text(stmt, static_cast<int>(i) + 1, v->AsString().c_str(), -1,
                                  SQLITE_TRANSIENT);
            else
                sqlite3_bind_double(stmt, static_cast<int>(i) + 1, v->value.AsFloat());
        }
        int linhas = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                (void)sqlite3_column_value(stmt, c);
            ++linhas;
        }
        return linhas;
    }
};

}  // namespace velta::bench

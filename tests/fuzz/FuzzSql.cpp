// SQL texts: the tokenizer, the translator and, for queries, the engine with
// the dialect's functions (on an in-memory database with a small table).
#include <sqlite3.h>

#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/dialect/Translator.h"
#include "platform/db/engine/Connection.h"

using namespace velta;

namespace {

db::Database& database() {
    static db::Database* db = [] {
        auto* d = new db::Database("Fuzz");
        d->Params().SetValue("SERVER NAME", ":memory:");
        d->Open();
        d->ExecSQL(
            "CREATE TABLE VELTA_VEN.PEDIDO (ID NUMBER(10) PRIMARY KEY, CLIENTE VARCHAR2(10), "
            "VALOR NUMBER(12,2), DATA DATE, UF CHAR(2))");
        d->ExecSQL("INSERT INTO VELTA_VEN.PEDIDO VALUES (1, 'Ana', 10.5, SYSDATE, 'SP')");
        d->ExecSQL("INSERT INTO VELTA_VEN.PEDIDO VALUES (2, NULL, NULL, NULL, NULL)");
        // A runaway query (a recursive WITH) is stopped.
        sqlite3_progress_handler(
            d->Handle(), 1000,
            [](void* calls) { return ++*static_cast<long*>(calls) % 2000 == 0 ? 1 : 0; },
            new long(0));
        return d;
    }();
    return *db;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string sql(reinterpret_cast<const char*>(data), size);
    db::Database& db = database();
    fuzz::Guard([&] {
        const db::dialect::Translation tr = db::dialect::Translate(sql, &db.impl());
        if (tr.kind != db::dialect::StatementKind::Query)
            return;
        db::Statement st = db.Prepare(sql);
        db::Params params;
        for (const auto& slot : tr.slots)
            params.CreateParam(slot.name).SetAsString("1");
        st.Bind(params);
        for (int rows = 0; rows < 50 && st.Step(); ++rows) {
            for (int c = 0; c < st.ColumnCount(); ++c)
                (void)st.Value(c);
        }
    });
    return 0;
}

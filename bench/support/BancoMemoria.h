// An in-memory database with the schema, for the benchmarks that drive a
// screen headless over rows they write themselves; and the millisecond clock
// of their counters.
#pragma once

#include <string>

#include "Cronometro.h"
#include "database/schema/Schema.h"
#include "platform/db/Database.h"

namespace velta::bench {

class BancoMemoria {
public:
    // The schema applied and the session's formats set; `empresa` > 0 also
    // makes it the session's company.
    explicit BancoMemoria(int empresa = 0) {
        db_.Params().SetValue("SERVER NAME", ":memory:");
        db_.Create();
        velta::database::ApplySchema(db_);
        db_.ExecSQL("BEGIN VELTA.SET_NLS_PARAMETERS; END;");
        if (empresa > 0)
            db_.ExecSQL("BEGIN VELTA.PKG_VELTA.SET_EMPRESA(" + std::to_string(empresa) + "); END;");
    }
    velta::db::Database& Db() { return db_; }
    void Exec(const std::string& sql) { db_.ExecSQL(sql); }

private:
    velta::db::Database db_{"Data_Base"};
};

}  // namespace velta::bench

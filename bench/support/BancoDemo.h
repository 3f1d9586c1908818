// The demo database of velta-host in a private temporary folder, logged in
// as a demo user on company 1, for the benchmarks that measure a screen on
// the demo's own rows (grown to the size the target names).
#pragma once

#include <memory>
#include <string>

#include "PastaTemporaria.h"
#include "database/demo/DemoDatabase.h"
#include "platform/db/Database.h"

namespace velta::bench {

class BancoDemo {
public:
    BancoDemo() {
        velta::database::demo::CreateDemoDatabase(pasta_ / "demo.db", "BENCH",
                                                  VELTA_SCHEMA_TEMPLATE);
        db_ = std::make_unique<velta::db::Database>("Data_Base");
        db_->Params().Add("SERVER NAME=" + (pasta_ / "demo.db"));
        db_->Params().SetValue("USER NAME", "BENCH");
        db_->Params().SetValue("PASSWORD", velta::database::demo::kDemoPassword);
        db_->Open();
        db_->ExecSQL("BEGIN VELTA.PKG_VELTA.SET_EMPRESA(1); END;");
    }
    BancoDemo(const BancoDemo&) = delete;
    BancoDemo& operator=(const BancoDemo&) = delete;
    velta::db::Database& Db() { return *db_; }
    const std::string& Pasta() const { return pasta_.Caminho(); }

private:
    // The folder outlives the connection to the file in it.
    PastaTemporaria pasta_{"demo"};
    std::unique_ptr<velta::db::Database> db_;
};

}  // namespace velta::bench

// The demo database of velta-host in a private temporary folder, logged in
// as a demo user on company 1, for the benchmarks that measure a screen on
// the demo's own rows (grown to the size the target names).
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "database/demo/DemoDatabase.h"
#include "platform/db/Database.h"

namespace velta::bench {

class BancoDemo {
public:
    BancoDemo() {
        char pasta[] = "/tmp/velta-bench-demo-XXXXXX";
        if (mkdtemp(pasta) == nullptr)
            throw std::runtime_error("no temporary folder");
        pasta_ = pasta;
        velta::database::demo::CreateDemoDatabase(pasta_ + "/demo.db", "BENCH",
                                                  VELTA_SCHEMA_TEMPLATE);
        db_ = std::make_unique<velta::db::Database>("Data_Base");
        db_->Params().Add("SERVER NAME=" + pasta_ + "/demo.db");
        db_->Params().SetValue("USER NAME", "BENCH");
        db_->Params().SetValue("PASSWORD", velta::database::demo::kDemoPassword);
        db_->Open();
        db_->ExecSQL("BEGIN VELTA.PKG_VELTA.SET_EMPRESA(1); END;");
    }
    ~BancoDemo() {
        db_.reset();
        std::error_code ignorado;
        std::filesystem::remove_all(pasta_, ignorado);
    }
    BancoDemo(const BancoDemo&) = delete;
    BancoDemo& operator=(const BancoDemo&) = delete;
    velta::db::Database& Db() { return *db_; }
    const std::string& Pasta() const { return pasta_; }

private:
    std::unique_ptr<velta::db::Database> db_;
    std::string pasta_;
};

}  // namespace velta::bench

// The database of one step of the plant's day, with the schema (or the demo
// database) and the account BENCH logged in on company 1: a file in a
// private temporary folder, or, given a PostgreSQL server's address, a
// database of its own on that server (dropped with the object), with a raw
// libpq connection to it for the floors.
#pragma once

#include <libpq-fe.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "PastaTemporaria.h"
#include "database/Accounts.h"
#include "database/demo/DemoDatabase.h"
#include "database/schema/Schema.h"
#include "platform/db/Database.h"
#include "platform/db/ServerHandle.h"
#include "platform/db/engine/pg/PgConnection.h"

namespace velta::bench {

class BancoDoDia {
public:
    // `servidor` empty: the file engine. `demo`: the demo database of
    // velta-host instead of the bare schema. On the server the object holds
    // a raw connection of its own to the database; with `adota` the engine
    // runs on that connection (so that its statements can be traced), else
    // on one it opened itself, as a workstation does.
    BancoDoDia(const std::string& servidor, const std::string& passo, bool demo = false,
               bool adota = false)
        : servidor_(servidor) {
        db_ = std::make_unique<velta::db::Database>("Data_Base");
        db_->Params().SetValue("USER NAME", "BENCH");
        db_->Params().SetValue("PASSWORD", demo ? velta::database::demo::kDemoPassword : "bench");
        std::string endereco = pasta_ / "velta.db";
        if (!servidor_.empty()) {
            nome_ = "velta_bench_dia_" + passo + "_" + std::to_string(getpid());
            Apaga();
            endereco = velta::db::engine::pg::Connection::WithDatabase(servidor_, nome_);
        }
        db_->Params().SetValue("SERVER NAME", endereco);
        if (demo) {
            velta::database::demo::CreateDemoDatabase(endereco, "BENCH", VELTA_SCHEMA_TEMPLATE);
            db_->Open();
        } else {
            db_->Create();
            velta::database::ApplySchema(*db_);
            velta::database::CreateAccount(*db_, "BENCH", "bench", 1000);
        }
        if (!servidor_.empty()) {
            raw_ = PQconnectdb(
                velta::db::engine::pg::Connection::WithDatabase(servidor_, nome_).c_str());
            if (PQstatus(raw_) != CONNECTION_OK)
                throw std::runtime_error(std::string("raw connection: ") + PQerrorMessage(raw_));
            if (adota) {
                db_->Close();
                velta::db::AdoptServerHandle(*db_, raw_);
                adotada_ = true;
            }
        }
        db_->ExecSQL("BEGIN VELTA.SET_NLS_PARAMETERS; END;");
        db_->ExecSQL("BEGIN VELTA.PKG_VELTA.SET_EMPRESA(1); END;");
    }
    ~BancoDoDia() {
        if (raw_) {
            if (adotada_)
                velta::db::DetachServerHandle(*db_);
            db_.reset();
            PQfinish(raw_);
            Apaga();
        }
    }
    BancoDoDia(const BancoDoDia&) = delete;
    BancoDoDia& operator=(const BancoDoDia&) = delete;

    // On the server, the planner's statistics of the rows the set-up wrote,
    // as the server's own autovacuum keeps them on a plant's database (a
    // database just filled has none, and its plans start from the wrong
    // table); on the file, nothing.
    void Estatisticas() {
        if (!raw_)
            return;
        PGresult* r = PQexec(raw_, "ANALYZE");
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        if (!ok)
            throw std::runtime_error(std::string("ANALYZE: ") + PQerrorMessage(raw_));
    }

    velta::db::Database& Db() { return *db_; }
    bool Servidor() const { return raw_ != nullptr; }
    // The raw connection to the database (the server only).
    PGconn* Raw() { return raw_; }

private:
    void Apaga() {
        PGconn* c = PQconnectdb(
            velta::db::engine::pg::Connection::WithDatabase(servidor_, "postgres").c_str());
        PQsetNoticeProcessor(
            c, [](void*, const char*) {}, nullptr);
        if (PQstatus(c) == CONNECTION_OK)
            PQclear(PQexec(c, ("DROP DATABASE IF EXISTS " + nome_ + " WITH (FORCE)").c_str()));
        PQfinish(c);
    }

    std::string servidor_;
    std::string nome_;
    // The folder outlives the connection to the file in it.
    PastaTemporaria pasta_{"dia"};
    std::unique_ptr<velta::db::Database> db_;
    PGconn* raw_ = nullptr;
    bool adotada_ = false;
};

}  // namespace velta::bench

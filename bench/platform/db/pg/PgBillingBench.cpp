// The billing run (FATURAMENTO of a load of 50 orders x 40 items) on a
// PostgreSQL server against raw libpq running the statements the run sent,
// captured from the connection (PgCapture.h), in the same run: target within
// 1.5 times.
//
// The server is VELTA_BENCH_PG_URI: the benchmark makes a database of its own
// beside the one it names (the schema applied, the load written) and drops it
// at the end.
#include <libpq-fe.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "../../../support/CargaFaturamento.h"
#include "PgBenchSupport.h"
#include "PgCapture.h"
#include "database/Accounts.h"
#include "database/schema/Schema.h"
#include "platform/db/Database.h"
#include "platform/db/ServerHandle.h"
#include "platform/db/engine/pg/PgConnection.h"
#include "platform/rtl/DateTime.h"

namespace {

using namespace velta;
using bench::pg::AgainstRaw;
using bench::pg::CapturedStatements;
using bench::pg::NeedServer;
using bench::pg::RawConnection;
using bench::pg::ServerUri;
using db::engine::pg::Connection;

// A database of its own on the run's server, with the schema, an account
// and the load; dropped with the object.
class BillingDatabase {
public:
    BillingDatabase()
        : name_("velta_bench_billing_" + std::to_string(getpid())),
          uri_(Connection::WithDatabase(ServerUri(), name_)) {
        drop();
        db::Database db("Data_Base");
        db.Params().SetValue("SERVER NAME", uri_);
        db.Params().SetValue("USER NAME", "BENCH");
        db.Params().SetValue("PASSWORD", "bench");
        db.Create();
        database::ApplySchema(db);
        database::CreateAccount(db, "BENCH", "bench", 1000);
        bench::CargaFaturamento(db);
    }
    ~BillingDatabase() { drop(); }
    BillingDatabase(const BillingDatabase&) = delete;
    BillingDatabase& operator=(const BillingDatabase&) = delete;
    const std::string& Uri() const { return uri_; }

private:
    void drop() {
        const RawConnection server(Connection::WithDatabase(ServerUri(), "postgres"));
        server.Exec(("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)").c_str());
    }
    std::string name_;
    std::string uri_;
};

void BM_PgFaturamentoDaCarga(benchmark::State& state) {
    if (!NeedServer(state))
        return;
    const BillingDatabase base;
    // The engine on a connection of the benchmark's, so that what it sends
    // can be traced; the floor runs on the same connection.
    const RawConnection raw(base.Uri());
    db::Database db("Data_Base");
    db.Params().SetValue("USER NAME", "BENCH");
    db::AdoptServerHandle(db, raw.conn);
    db::Params p;
    p.CreateParam("R").SetAsFloat(1);
    p.CreateParam("D").SetAsDateTime(rtl::Date());
    auto run = [&] {
        db.StartTransaction();
        db.ExecSQL("BEGIN VELTA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(:R, :D); END;", p);
        db.Rollback();
    };
    // The statements of the first run (every one prepared in it).
    CapturedStatements captured(raw.conn);
    run();
    captured.Stop();
    if (captured.Count() == 0) {
        state.SkipWithError("libpq's trace gave no statements of the run");
        db::DetachServerHandle(db);
        return;
    }
    AgainstRaw(state, 1, run, [&] { benchmark::DoNotOptimize(captured.Run(raw.conn)); });
    state.counters["statements"] = captured.Count();
    db::DetachServerHandle(db);
}
BENCHMARK(BM_PgFaturamentoDaCarga)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

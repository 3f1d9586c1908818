// Autonomous statements: written to the store when a transaction is open, run
// on the database after it, and run after a crash by the next connection.
#include <memory>
#include <string>
#include <utility>

#include "platform/db/engine/AutonomousStore.h"
#include "platform/db/engine/Connection.h"
#include "platform/db/engine/Errors.h"

namespace velta::db {

namespace {

constexpr const char* kDoneTable = "VELTA_ENGINE_AUTONOMOUS_DONE";

// USER and SYSDATE of the session that wrote a statement, while it runs.
class AsWritten {
public:
    AsWritten(Database::Impl& c, const engine::StoredWork& work)
        : c_(c), user_(c.user), clock_(std::move(c.serverClock)) {
        c_.user = work.user;
        const rtl::TDateTime moment = work.moment;
        c_.serverClock = [moment] { return moment; };
    }
    ~AsWritten() {
        c_.user = std::move(user_);
        c_.serverClock = std::move(clock_);
    }
    AsWritten(const AsWritten&) = delete;
    AsWritten& operator=(const AsWritten&) = delete;

private:
    Database::Impl& c_;
    std::string user_;
    std::function<rtl::TDateTime()> clock_;
};

// Runs `sql` of the done marks with `mark` as its parameter: the engine's
// result (a row, the end, or an error).
int StepWithMark(Database::Impl& c, const std::string& sql, const std::string& mark) {
    sqlite3_stmt* s = c.Acquire(sql);
    sqlite3_bind_text(s, 1, mark.c_str(), -1, SQLITE_TRANSIENT);
    const int rc = sqlite3_step(s);
    c.Release(sql, s);
    return rc;
}

}  // namespace

engine::AutonomousStore& Database::Impl::openStore() {
    if (!store)
        store = std::make_unique<engine::AutonomousStore>(storePath, true);
    return *store;
}

std::function<void(Database&)> Database::Impl::storedRunner(
    std::shared_ptr<const engine::StoredWork> work) {
    return [this, work](Database& database) {
        const bool kept = work->id != 0;
        if (kept) {
            Exec(std::string("CREATE TABLE IF NOT EXISTS ") + kDoneTable +
                 " (MARK VARCHAR2(32) PRIMARY KEY)");
            const int rc = StepWithMark(
                *this, std::string("SELECT 1 FROM ") + kDoneTable + " WHERE MARK = ?1", work->mark);
            if (rc == SQLITE_ROW)
                return;  // run before; the store did not hear of it
            if (rc != SQLITE_DONE)
                engine::RaiseEngineError(db, rc);
        }
        {
            const AsWritten session(*this, *work);
            db::Params values = work->params;
            database.ExecSQL(work->sql, values);
        }
        if (kept) {
            const int rc = StepWithMark(
                *this, std::string("INSERT INTO ") + kDoneTable + " (MARK) VALUES (?1)",
                work->mark);
            if (rc != SQLITE_DONE)
                engine::RaiseEngineError(db, rc);
        }
    };
}

void Database::Impl::forgetStored(
    const std::vector<std::shared_ptr<const engine::StoredWork>>& works) {
    std::vector<std::int64_t> ids;
    for (const auto& work : works)
        if (work && work->id != 0)
            ids.push_back(work->id);
    if (!store || ids.empty())
        return;
    try {
        store->Remove(ids);
        const bool own = !InTransaction();
        if (own)
            Exec("BEGIN");
        try {
            for (const auto& work : works)
                if (work && work->id != 0)
                    StepWithMark(*this,
                                 std::string("DELETE FROM ") + kDoneTable + " WHERE MARK = ?1",
                                 work->mark);
        } catch (...) {
            if (own)
                Exec("ROLLBACK");
            throw;
        }
        if (own)
            Exec("COMMIT");
    } catch (const std::exception&) {
        // They ran and their marks say so: a later connection that finds
        // them in the store skips them and removes them then.
    }
}

void Database::Impl::RunAutonomousStatement(std::shared_ptr<engine::StoredWork> work) {
    if (!InTransaction() && running == 0 && !flushing) {
        RunAutonomousNow(storedRunner(work));
        return;
    }
    if (!storePath.empty()) {
        try {
            openStore().Add(*work);  // safe from here on, also from a crash
        } catch (const std::exception&) {
            // A store that cannot be written (a full disk): the statement
            // waits in memory, as work does, rather than be lost.
            work->id = 0;
        }
    }
    autonomous.push_back({storedRunner(work), work->id != 0 ? work : nullptr});
}

void Database::Impl::RecoverAutonomous() noexcept {
    if (storePath.empty())
        return;
    try {
        if (!store) {
            auto existing = std::make_unique<engine::AutonomousStore>(storePath, false);
            if (!existing->Open())
                return;  // no statement was ever kept for this database
            store = std::move(existing);
        }
        for (engine::StoredWork& w : store->TakeOrphans()) {
            auto work = std::make_shared<const engine::StoredWork>(std::move(w));
            autonomous.push_back({storedRunner(work), work});
        }
    } catch (const std::exception&) {
        return;  // the store keeps them: a later connection takes them
    }
    FlushAutonomousQuietly();  // what fails stays in the store
}

}  // namespace velta::db

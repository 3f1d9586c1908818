#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/dialect/Translator.h"
#include "platform/db/engine/pg/PgConnection.h"

namespace velta::db::engine {
struct PreparedText;
}

namespace velta::db::engine::pg {

// A Database's connection to a PostgreSQL server: the Oracle texts
// translated for the server and prepared once per text, transactions and
// savepoints of the server, locks with the connection's lock time-out, and
// autonomous writes on a second connection of their own.
//
// Inside a transaction every statement runs under a savepoint of its own,
// so that a failing statement undoes itself only, as Oracle's do; the
// server would otherwise refuse everything up to the end of the
// transaction.
class Session : public dialect::SchemaInfo {
public:
    struct Settings {
        std::string conninfo;
        std::string password;
        std::string user;  // USER of the session (upper case)
        int lockTimeoutMs = Database::kDefaultLockTimeoutMs;
    };
    Session(Database::Impl& owner, Settings settings);
    ~Session() override;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // A new database on the server of `conninfo`, named as `conninfo` names
    // it, copied from the database `source` ("" : the server's template1).
    // ORA-01501 when it cannot be made (it exists already, the source is in
    // use).
    static void CreateDatabase(const std::string& conninfo, const std::string& password,
                               const std::string& source);

    Connection& Server() { return conn_; }
    const Settings& Options() const { return settings_; }

    // The text translated for the server (cached per text).
    std::shared_ptr<const PreparedText> Lookup(std::string_view sql);
    // Runs a statement that is no query; returns the rows it changed.
    std::int64_t Execute(const PreparedText& text, Params& params);
    // Runs a query with `params`, all of its rows at once.
    Result Query(const PreparedText& text, const Params& params);
    // The values of the text's placeholders from `params` ("No value for
    // parameter" when one is missing), and a query run with them.
    std::vector<BoundValue> Values(const PreparedText& text, const Params& params) const {
        return values(text, params);
    }
    Result Query(const PreparedText& text, const std::vector<BoundValue>& bound);
    // Describes the columns of a query without running it (once per text:
    // a text the server cannot take fails here).
    const Result& Describe(const PreparedText& text);

    bool InTransaction() const { return inTransaction_; }
    void Begin();
    void Commit();
    void Rollback();
    std::string NewSavepoint();
    void ReleaseSavepoint(const std::string& name);
    void RollbackToSavepoint(const std::string& name);

    // Autonomous writes: a second connection to the same database whose
    // transactions commit at once, whatever this one does after.
    void RunAutonomous(const std::function<void(Database&)>& work);
    void RunAutonomous(std::string_view sql, const Params& params);

    const std::map<std::string, DeclaredType>* Columns(const std::string& table) override;
    std::vector<std::string> ColumnOrder(const std::string& table) override;
    bool IsTemporary(const std::string& table) override;

private:
    struct Prepared {
        std::string name;
        std::vector<unsigned> types;
    };
    // The values of the text's placeholders from `params`.
    std::vector<BoundValue> values(const PreparedText& text, const Params& params) const;
    // The statement prepared for `text` with the types of `bound`; nullptr
    // when there is none yet.
    const std::string* findPrepared(const PreparedText& text,
                                    const std::vector<BoundValue>& bound) const;
    // The statement prepared for `text` with the types of `bound`.
    const std::string& prepared(const PreparedText& text, const std::vector<BoundValue>& bound);
    // Runs `run` as one statement: under a savepoint inside a transaction.
    Result atomically(const std::function<Result()>& run);
    void schemaChanged();
    // Before a CREATE: the schemas it names, made when the server lacks them
    // (a schema of the Oracle texts is a server schema).
    void ensureSchemas(const dialect::Translation& tr);
    // After DDL: a new global temporary table is marked and copied for this
    // connection; an altered one is copied again.
    void temporaryTables(const dialect::Translation& tr);
    // The connection's own copy (pg_temp) of the global temporary table
    // `engineName`, keeping rows to the commit or to the end of the session.
    void shadow(const std::string& engineName, bool deleteRows);
    Result runTranslated(const PreparedText& text, const Params& params);
    // runTranslated as one statement: inside a transaction under a savepoint
    // sent with it.
    Result runStatement(const PreparedText& text, const std::vector<BoundValue>& bound);

    Database::Impl& owner_;
    Settings settings_;
    Connection conn_;
    bool inTransaction_ = false;
    int savepointSerial_ = 0;
    int statementSerial_ = 0;
    std::unordered_map<std::string, std::shared_ptr<PreparedText>> texts_;
    std::unordered_map<std::string, std::vector<Prepared>> prepared_;
    std::unordered_map<std::string, Result> described_;  // by server text
    std::unordered_map<std::string, std::optional<std::map<std::string, DeclaredType>>> tables_;
    std::unique_ptr<Database> autonomous_;
    // Global temporary tables by engine name: true when a commit empties them.
    std::map<std::string, bool> temporary_;
    std::vector<std::string> schemas_;  // made or found by ensureSchemas
};

}  // namespace velta::db::engine::pg

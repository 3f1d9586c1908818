#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/dialect/Translator.h"
#include "platform/db/engine/TextCache.h"
#include "platform/db/engine/TextMap.h"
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
    // A session on `adopted`, the host program's open connection, which the
    // host keeps and closes: its address and password are read from it (for
    // the autonomous connection); what the session sets on it (the search
    // path, date style, lock time-out, ...) is set back, and the statements
    // it prepared are dropped, when the session ends. ORA-03113 when it is
    // not connected, ORA-01453 when it is inside a transaction.
    Session(Database::Impl& owner, Settings settings, PGconn* adopted);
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
    // The Database of the connection, and its national settings.
    Database& Owner();
    const NlsSettings& Nls() const;
    const Settings& Options() const { return settings_; }

    // The text translated for the server (cached per text).
    std::shared_ptr<const PreparedText> Lookup(std::string_view sql);
    // Runs a statement that is no query, or a block; returns the rows it
    // changed.
    std::int64_t Execute(const PreparedText& text, Params& params);
    // Runs one translated statement (no block, COMMIT or ROLLBACK) with the
    // values of its placeholders.
    Result Run(const dialect::Translation& tr, const std::vector<BoundValue>& bound);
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
    // A COMMIT or ROLLBACK run inside a block: ends the work so far and goes
    // on in a new transaction (under BlocksKeepTransaction a COMMIT commits
    // nothing and a ROLLBACK dooms the caller's transaction).
    void EndInside(bool commit);
    // Blocks under way on this connection.
    bool InBlock() const { return blocks_ > 0; }
    // The frame of a block: a transaction of its own outside one (true), a
    // savepoint inside one; Leave ends it.
    bool EnterBlock();
    void LeaveBlock(bool own, bool keep);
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
        std::vector<unsigned> types;  // the key (typesOf)
        // The types given to the server, and whether the statement serves
        // values of any kind with those types (the server settled every
        // placeholder's type from the text, none an integer).
        std::vector<unsigned> given;
        bool anyKind = false;
    };
    // The values of the text's placeholders from `params`.
    std::vector<BoundValue> values(const PreparedText& text, const Params& params) const;
    // The statement prepared for `text` with the types of `bound`; nullptr
    // when there is none yet.
    const std::string* findPrepared(const dialect::Translation& tr,
                                    const std::vector<BoundValue>& bound) const;
    // The statement prepared for `tr` with the types of `bound`.
    const std::string& prepared(const dialect::Translation& tr,
                                const std::vector<BoundValue>& bound);
    // Marks the statement prepared for `tr` with the untyped values `none`
    // as serving values of any kind when the server's description of it
    // (`described`) settles every placeholder to a type other than an
    // integer.
    void servesAnyKind(const dialect::Translation& tr, const std::vector<BoundValue>& none,
                       const Result& described);
    // ORA-02091 when a block's ROLLBACK doomed the transaction.
    void checkTransaction() const;
    // Runs `run` as one statement: under a savepoint inside a transaction.
    Result atomically(const std::function<Result()>& run);
    // A LOCK TABLE inside a transaction, under a savepoint of its own.
    Result lockUnderSavepoint(const std::string& lock);
    void schemaChanged();
    // A text naming the master database (@MASTER): its link made or found
    // (PgMaster.h) for the schemas it names. True when that was done now
    // (the master's tables were unknown before).
    bool master(const dialect::Translation& tr);
    // What the constructors share: the stand-ins, the session settings and
    // the copies of the global temporary tables.
    void start();
    // An adopted connection's settings as the host had them, and the
    // statements prepared on it, dropped.
    void giveBack() noexcept;
    // Before a CREATE: the schemas it names, made when the server lacks them
    // (a schema of the Oracle texts is a server schema).
    void ensureSchemas(const dialect::Translation& tr);
    // After DDL: a new global temporary table is marked and copied for this
    // connection; an altered one is copied again.
    void temporaryTables(const dialect::Translation& tr);
    // The connection's own copy (pg_temp) of the global temporary table
    // `engineName`, keeping rows to the commit or to the end of the session;
    // with `keepRows` a copy the connection has already (an adopted
    // connection's, its host's rows in it) is kept as it is.
    void shadow(const std::string& engineName, bool deleteRows, bool keepRows = false);
    // The CREATE TEMPORARY TABLE text of a copy after its keyword TABLE.
    std::string copyDefinition(const std::string& engineName, bool deleteRows) const;
    // Makes the copies `tr` names that the connection may lack.
    void makeCopies(const dialect::Translation& tr);
    // Runs a query or DML statement, again when the server asked for values
    // of database functions (PgCalls.h).
    Result runStatement(const dialect::Translation& tr, const std::vector<BoundValue>& bound);
    // Gives the server the connection's clock and national settings when
    // they changed.
    void settings();
    // A rollback: the settings sent inside the transaction are undone.
    void settingsMayBeUndone();
    // True when `tr` with `bound` is to run unnamed: no values, met for the
    // first time (it is prepared when met again).
    bool runUnnamed(const dialect::Translation& tr, const std::vector<BoundValue>& bound);
    // One run: inside a transaction under a savepoint sent with it.
    Result runOnce(const dialect::Translation& tr, const std::vector<BoundValue>& bound);
    // Computes the calls the server asked for (the details of its notices)
    // and gives their values to the server's stand-ins (PgCalls.cpp).
    void settleCalls(std::vector<std::string> calls);
    // A query that only calls one database function with the statement's
    // values (SELECT F(:A, :B) X FROM DUAL) answered in the client, where the
    // function runs, without asking the server (after its column is
    // described, once); nullopt for any other.
    std::optional<Result> answerInClient(const dialect::Translation& tr,
                                         const std::vector<BoundValue>& bound);
    // The values given end with the outermost statement: on a connection of
    // its own they are dropped with the next statement sent (forgetPending_),
    // on the host's at once.
    void forgetCalls();
    // `frame` with the drop of the values given before it, when one is due.
    const std::vector<std::string>& forgetting(const std::vector<std::string>& frame,
                                               std::vector<std::string>& built) const;
    // The insert of the values computed, when the server lacks some.
    std::optional<Connection::Lead> callsToGive() const;
    // Drops the values given now, when that is due (before a statement that
    // does not run through runOnce).
    void forgetNow();
    // Ends the reads' savepoint (PgSession.cpp), before work a later read's
    // failure must not undo.
    void leaveReads();

    Database::Impl& owner_;
    Settings settings_;
    Connection conn_;
    bool inTransaction_ = false;
    int blocks_ = 0;           // blocks under way
    int blockFrames_ = 0;      // of which framed by a savepoint
    bool readsFrame_ = false;  // the reads' savepoint is taken (the last one)
    std::string txLost_;       // why the transaction is doomed ("" while sound)
    int callDepth_ = 0;        // statements run while computing calls the server asked for
    bool cached_ = false;      // values given to the server's stand-ins
    // Values of earlier statements may be left in the server's table (a
    // rollback may also have brought back ones dropped): they are dropped
    // before the next statement runs.
    bool forgetPending_ = false;
    // The values computed for the outermost statement (JSON arrays of name,
    // arguments and value, comma separated), and whether the server lacks
    // some of them: they go with the statement's next run, all of them (an
    // undone run undoes their insert too).
    std::string callRows_;
    bool callsToSend_ = false;
    // Of the server texts met: the call a text only makes (answerInClient).
    struct ClientCall {
        char kind = 0;  // N, T or D: the stand-in's kind of value
        std::string name;
        std::vector<int> values;  // the statement's values, in order
        // The column the server describes for the text, once asked.
        bool described = false;
        std::string column;
        unsigned type = 0;
        int size = 0;
        int modifier = -1;
    };
    std::unordered_map<std::string, std::optional<ClientCall>> clientCalls_;
    std::string clockSent_;  // the clock the server has (velta.clock), "" none
    std::string nlsSent_;    // the separators it has (velta.nls_numeric)
    // False when a rollback may have undone the settings sent; true when
    // they were sent inside the transaction under way.
    bool settingsKnown_ = false;
    bool settingsInside_ = false;
    int savepointSerial_ = 0;
    int statementSerial_ = 0;
    // The translations of the texts met, the least recently used giving way.
    TextCache<std::shared_ptr<PreparedText>> texts_{4000};
    TextMap<std::vector<Prepared>> prepared_;
    std::unordered_set<std::string> metOnce_;            // server texts run unnamed once
    std::unordered_map<std::string, Result> described_;  // by server text
    std::unordered_map<std::string, std::optional<std::map<std::string, DeclaredType>>> tables_;
    std::unique_ptr<Database> autonomous_;
    // Global temporary tables by engine name: true when a commit empties them.
    std::map<std::string, bool> temporary_;
    // Of those emptied at each commit: the ones whose copy this connection
    // may lack, and the ones made inside the transaction under way.
    std::set<std::string> unmade_;
    std::vector<std::string> madeInside_;
    std::vector<std::string> schemas_;  // made or found by ensureSchemas
    // The master's address the link was made for, and its schemas known.
    std::string masterAddress_;
    std::vector<std::string> masterSchemas_;
    bool masterLinked_ = false;
    // Of an adopted connection: the settings the session changes, with the
    // values the host had.
    std::vector<std::pair<std::string, std::string>> hostSettings_;
};

}  // namespace velta::db::engine::pg

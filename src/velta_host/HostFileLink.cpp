// The host's session on a database file.

#include <sqlite3.h>

#include <stdexcept>

#include "velta_host/HostLink.h"

namespace velta::host_program {

namespace {

class Statement {
public:
    Statement(sqlite3* db, const std::string& sql) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// How long the session waits for another connection's lock.
constexpr int kLockWaitMs = 30000;

class FileLink final : public HostLink {
public:
    explicit FileLink(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            const std::string reason = db_ != nullptr ? sqlite3_errmsg(db_) : "cannot open";
            sqlite3_close(db_);
            db_ = nullptr;
            throw std::runtime_error(reason);
        }
        // Another workstation's write lock (a print numbering its forms) is
        // waited for, by this session and by the library that adopts it,
        // instead of failing at once with "database is locked".
        sqlite3_busy_timeout(db_, kLockWaitMs);
    }
    ~FileLink() override { sqlite3_close(db_); }
    FileLink(const FileLink&) = delete;
    FileLink& operator=(const FileLink&) = delete;

    int Run(const std::string& sql, std::initializer_list<HostValue> values) override {
        Statement statement(db_, sql);
        int position = 0;
        for (const HostValue& value : values) {
            ++position;
            if (const auto* text = std::get_if<std::string>(&value))
                sqlite3_bind_text(statement.get(), position, text->c_str(), -1, SQLITE_TRANSIENT);
            else
                sqlite3_bind_int(statement.get(), position, std::get<int>(value));
        }
        if (sqlite3_step(statement.get()) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(db_));
        return sqlite3_changes(db_);
    }

    long long Count(const std::string& sql) override {
        Statement statement(db_, sql);
        if (sqlite3_step(statement.get()) != SQLITE_ROW)
            throw std::runtime_error(sqlite3_errmsg(db_));
        return sqlite3_column_int64(statement.get(), 0);
    }

    bool HasSessionTable() override {
        return Count(
                   "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND upper(name) = "
                   "'VELTA__VELTA_SESSION'") > 0;
    }

    // A temporary table of the same name and columns: the library's
    // unqualified VELTA__VELTA_SESSION finds it before the file's own.
    std::string PrivateSessionTable() override {
        Statement definition(db_,
                             "SELECT sql FROM main.sqlite_master WHERE type = 'table' AND "
                             "upper(name) = 'VELTA__VELTA_SESSION'");
        if (sqlite3_step(definition.get()) != SQLITE_ROW)
            throw std::runtime_error("not a VELTA database (it has no VELTA.VELTA_SESSION)");
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(definition.get(), 0));
        const std::string create = text != nullptr ? text : "";
        const std::string plain = "CREATE TABLE ";
        if (create.compare(0, plain.size(), plain) != 0)
            throw std::runtime_error("VELTA.VELTA_SESSION has an unexpected definition");
        Run("CREATE TEMP TABLE IF NOT EXISTS " + create.substr(plain.size()), {});
        return "temp.VELTA__VELTA_SESSION";
    }

    sqlite3* FileHandle() const override { return db_; }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace

std::unique_ptr<HostLink> OpenFileLink(const std::string& path) {
    return std::make_unique<FileLink>(path);
}

}  // namespace velta::host_program

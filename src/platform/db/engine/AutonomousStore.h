#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/db/Params.h"
#include "platform/rtl/DateTime.h"

struct sqlite3;
struct sqlite3_stmt;

namespace velta::db::engine {

// An autonomous statement waiting to be run on its database: the text, the
// values it was given, and the session it was written in.
struct StoredWork {
    std::int64_t id = 0;
    std::string mark;  // unique: tells whether the database has run it
    std::string sql;
    Params params;
    std::string user;           // USER when it was written
    rtl::TDateTime moment = 0;  // SYSDATE when it was written
};

// The file beside a database that keeps autonomous statements from the
// moment they are written until their database has run them (SERVER NAME
// followed by "-autonomous"). Each statement belongs to the process that
// wrote it; one whose process is gone (or that failed) is taken by the next
// connection that opens the database. Safe from a crash of the program
// (WAL, synchronous = NORMAL), as the database itself is.
class AutonomousStore {
public:
    static std::string PathFor(const std::string& database);

    // Opens the store of `path`, creating it when `create`; nullptr-like
    // (Open() false) when it does not exist and may not be made.
    AutonomousStore(std::string path, bool create);
    ~AutonomousStore();
    AutonomousStore(const AutonomousStore&) = delete;
    AutonomousStore& operator=(const AutonomousStore&) = delete;
    bool Open() const { return db_ != nullptr; }
    const std::string& Path() const { return path_; }

    // Writes `work` (its id and mark are set) as this process's, committed
    // when the call returns.
    void Add(StoredWork& work);
    // The database ran them: they go (one transaction).
    void Remove(const std::vector<std::int64_t>& ids);
    // It failed: kept, with the failure, for the next connection to open the
    // database.
    void Release(std::int64_t id, const std::string& failure);
    // Takes for this process the statements whose process is gone, or that
    // failed before, in the order they were written.
    std::vector<StoredWork> TakeOrphans();

private:
    void exec(const char* sql);
    std::string newMark();
    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;  // Add's statement, kept prepared
    bool paramRows_ = false;          // the values of an older store's statements
    std::mt19937_64 marks_;
};

}  // namespace velta::db::engine

#pragma once

#include <string>

#include "platform/db/Database.h"

namespace velta::testing {

// A write that the database refuses, as a plant's own trigger would refuse
// it: a test makes one step of an action fail this way and checks what the
// action leaves. The same on a file (an engine trigger) and on a server (a
// trigger with its function); the write fails with `message`.
struct WriteRefusal {
    std::string name;              // of the trigger
    std::string table;             // SCHEMA.TABLE (or the file's SCHEMA__TABLE)
    std::string event = "UPDATE";  // INSERT, UPDATE or UPDATE OF COLUMN
    std::string when;              // a condition on NEW.COLUMN; "" (or "1"): every row
    std::string message;
    bool after = false;      // refused after the write instead of before it
    bool temporary = false;  // the connection's own (the file's TEMP trigger)
};

// Installs the refusal on `db`'s database (through `db`'s own connection:
// a temporary table's refusal holds for that connection's rows).
void RefuseWrites(db::Database& db, const WriteRefusal& refusal);
// Takes it away again.
void AllowWrites(db::Database& db, const WriteRefusal& refusal);

// The next commit of a transaction that wrote `table` refused by the database
// itself (as a deferred check fails at the commit), for as long as the
// object lives: the file's commit hook of `db`'s connection, a deferred
// constraint trigger on the server.
class CommitRefusal {
public:
    CommitRefusal(db::Database& db, const std::string& table);
    ~CommitRefusal();
    CommitRefusal(const CommitRefusal&) = delete;
    CommitRefusal& operator=(const CommitRefusal&) = delete;

    // How many commits were refused so far.
    int Refused() const;

private:
    db::Database& db_;
    std::string table_;
    int left_ = 1;  // the file's: commits still to refuse
};

}  // namespace velta::testing

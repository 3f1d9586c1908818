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

}  // namespace velta::testing

#pragma once

// The rows of a connection's temporary tables, copied out of the engine so
// that a transaction can begin again with the write lock and still hold them
// as its own, undone by its rollback (Connection.cpp, TakeWriteLock).

#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

namespace velta::db::engine {

class TemporaryRows {
public:
    // Every temporary table of the connection, its definition and its rows
    // as the transaction sees them now.
    static TemporaryRows Read(sqlite3* db);

    // Writes them back into the transaction under way: a table the rollback
    // took away is made again, and each table holds the rows read, no more.
    void Write(sqlite3* db) const;

private:
    struct ValueFree {
        void operator()(sqlite3_value* v) const { sqlite3_value_free(v); }
    };
    using Value = std::unique_ptr<sqlite3_value, ValueFree>;
    struct Table {
        std::string name;
        std::string definition;
        int columns = 0;
        std::vector<Value> values;  // row after row
    };
    std::vector<Table> tables_;
};

}  // namespace velta::db::engine

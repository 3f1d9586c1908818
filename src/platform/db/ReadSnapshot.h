#pragma once

namespace velta::db {

class Database;

// A run of reads that see one state of the database. Outside a transaction
// the scope opens one, committed when the scope ends (so a write made inside
// is kept, as a statement of its own would be), and the queries inside share
// its snapshot: what another connection commits meanwhile is seen after the
// scope, and the engine takes its read lock on the file once instead of once
// per statement. Inside a transaction it does nothing: the transaction reads
// one snapshot already. StartTransaction inside the scope raises, as inside
// any transaction.
class ReadSnapshot {
public:
    explicit ReadSnapshot(Database& db);
    ~ReadSnapshot();
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

private:
    Database& db_;
    bool own_ = false;
};

}  // namespace velta::db

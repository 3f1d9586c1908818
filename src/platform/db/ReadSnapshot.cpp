#include "platform/db/ReadSnapshot.h"

#include "platform/db/Database.h"

namespace velta::db {

ReadSnapshot::ReadSnapshot(Database& db) : db_(db) {
    if (!db_.InTransaction()) {
        db_.StartTransaction();
        own_ = true;
    }
}

ReadSnapshot::~ReadSnapshot() {
    if (!own_ || !db_.Connected() || !db_.InTransaction())
        return;
    try {
        db_.Commit();
    } catch (...) {
        // A destructor does not raise: the statement that found the
        // transaction lost has reported it.
        try {
            db_.Rollback();
        } catch (...) {
        }
    }
}

}  // namespace velta::db

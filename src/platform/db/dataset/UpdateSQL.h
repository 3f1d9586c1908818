#pragma once

#include <string>

#include "platform/db/dataset/SqlStrings.h"

namespace velta::db {

enum class UpdateKind { Modify, Insert, Delete };

// An update object: the statements that write a query's changed, new and
// deleted rows. In them ":NAME" takes the new value of the row's field NAME
// and ":OLD_NAME" the value it had in the database. A statement made only of
// comments writes nothing (rows that live only in the query).
class UpdateSQL {
public:
    explicit UpdateSQL(std::string name = {}) : name_(std::move(name)) {}
    UpdateSQL(const UpdateSQL&) = delete;
    UpdateSQL& operator=(const UpdateSQL&) = delete;

    const std::string& Name() const { return name_; }
    SqlStrings& ModifySQL() { return modify_; }
    SqlStrings& InsertSQL() { return insert_; }
    SqlStrings& DeleteSQL() { return delete_; }
    SqlStrings& SQL(UpdateKind kind) {
        return kind == UpdateKind::Modify   ? modify_
               : kind == UpdateKind::Insert ? insert_
                                            : delete_;
    }

private:
    std::string name_;
    SqlStrings modify_, insert_, delete_;
};

}  // namespace velta::db

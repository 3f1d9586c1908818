#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/Params.h"
#include "platform/db/Statement.h"

namespace velta::db {

class Database;

// Rows inserted into one table several to a statement: each time a
// statement's worth of rows is waiting, one INSERT of that many VALUES rows
// writes them; Flush writes the rest one row to a statement. The rows reach
// the table in the order given, and each value is checked as a single-row
// INSERT would check it (a text too long for its column is refused with the
// same error).
//
// A column takes either a value per row (set through the parameters Row
// answers, in the order of those columns) or an SQL expression written into
// every row: a sequence's NEXTVAL (drawn row by row, in order) or a
// parameter common to every row, set through Common.
class BatchInsert {
public:
    struct Column {
        std::string name;
        std::string expression;  // empty: a value per row
    };

    BatchInsert(Database& db, std::string table, std::vector<Column> columns,
                std::size_t rowsPerStatement = 32);
    BatchInsert(const BatchInsert&) = delete;
    BatchInsert& operator=(const BatchInsert&) = delete;

    // The parameters that the expressions name (created here, set by the
    // caller before the first row is written).
    Params& Common() { return common_; }
    // The next row: its first value parameter, the others following it.
    // A full statement's worth of rows waiting is written first.
    Param* Row();
    // Writes the rows waiting.
    void Flush();

private:
    // The name of row `row`'s parameter of its `column`th value ("V<row>_<column>").
    static std::string valueName(std::size_t row, std::size_t column);
    static void appendValueName(std::string& to, std::size_t row, std::size_t column);
    std::string text(std::size_t rows) const;
    void writeBatch();

    Database& db_;
    std::string table_;
    std::vector<Column> columns_;
    std::size_t perRow_ = 0;  // columns with a value per row
    std::size_t rows_;
    std::size_t waiting_ = 0;
    Params common_;
    Params batch_;  // the common parameters, then each row's values
    std::optional<Statement> batchStatement_, rowStatement_;
    Params row_;
};

}  // namespace velta::db

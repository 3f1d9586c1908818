/*
 * Gathers rows in one parameter list, batch_, and writes them with a multi-row INSERT once rows_
 * of them wait. Row hands out the next slot for the caller to fill, writing a full batch first;
 * Flush sends a partial batch row by row through a second, single-row statement. Both statements
 * are prepared on first use and kept. Nothing is written on destruction, so the caller must finish
 * with Flush.
 */
#include "platform/db/BatchInsert.h"

#include <stdexcept>
#include <utility>

#include "platform/db/Database.h"

namespace velta::db {

BatchInsert::BatchInsert(Database& db, std::string table, std::vector<Column> columns,
                         std::size_t rowsPerStatement)
    : db_(db),
      table_(std::move(table)),
      columns_(std::move(columns)),
      rows_(rowsPerStatement < 1 ? 1 : rowsPerStatement) {
    for (const Column& c : columns_) {
        if (c.expression.empty())
            ++perRow_;
        else
            for (const std::string& name : ParseParamNames(c.expression))
                common_.CreateParam(name);
    }
    if (perRow_ == 0)
        throw std::invalid_argument("BatchInsert: no column takes a value per row");
    // The lists are made whole: their names are all different, so none is
    // looked for among the others.
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(common_.Count()) + rows_ * perRow_);
    for (const Param& c : common_)
        names.push_back(c.name);
    for (std::size_t c = 0; c < perRow_; ++c)
        names.push_back(valueName(0, c));
    // row_ takes the names so far, the common ones and then V0_0, V0_1 and so on, which are the
    // ones text(1) writes. batch_ starts with the same names, so both lists share the offset of
    // the first value.
    row_.Rebuild(names);
    for (std::size_t r = 1; r < rows_; ++r)
        for (std::size_t c = 0; c < perRow_; ++c)
            names.push_back(valueName(r, c));
    batch_.Rebuild(names);
}

std::string BatchInsert::valueName(std::size_t row, std::size_t column) {
    std::string name;
    appendValueName(name, row, column);
    return name;
}

void BatchInsert::appendValueName(std::string& to, std::size_t row, std::size_t column) {
    // Twenty digits hold the largest 64-bit number; they are filled from the end backwards.
    char digits[2][20];
    const auto write = [](char* end, std::size_t n) {
        do {
            *--end = static_cast<char>('0' + n % 10);
            n /= 10;
        } while (n > 0);
        return end;
    };
    const char* r = write(digits[0] + 20, row);
    const char* c = write(digits[1] + 20, column);
    to += 'V';
    to.append(r, static_cast<std::size_t>(digits[0] + 20 - r));
    to += '_';
    to.append(c, static_cast<std::size_t>(digits[1] + 20 - c));
}

// INSERT INTO table (columns) VALUES (row 0), ..., (row n - 1).
std::string BatchInsert::text(std::size_t rows) const {
    std::string sql = "INSERT INTO " + table_ + " (";
    std::size_t rowLength = 4;
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        if (c > 0)
            sql += ", ";
        sql += columns_[c].name;
        rowLength += 2 + (columns_[c].expression.empty() ? 12 : columns_[c].expression.size());
    }
    sql += ") VALUES ";
    sql.reserve(sql.size() + rows * rowLength);
    for (std::size_t r = 0; r < rows; ++r) {
        sql += r > 0 ? ", (" : "(";
        std::size_t value = 0;
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            if (c > 0)
                sql += ", ";
            if (!columns_[c].expression.empty()) {
                sql += columns_[c].expression;
            } else {
                sql += ':';
                // Counts only the columns without an expression, as the constructor does: with
                // columns ID (an expression), A and B, row 2 gets :V2_0 and :V2_1.
                appendValueName(sql, r, value++);
            }
        }
        sql += ')';
    }
    return sql;
}

Param* BatchInsert::Row() {
    // A full batch waits until the next call because the caller fills the last row only after
    // receiving its pointer.
    if (waiting_ == rows_)
        writeBatch();
    // With 2 common parameters, 3 values per row and 4 rows waiting, the new row starts at 2 + 4 *
    // 3 = 14. Its slots are not cleared here, so the caller sets every value.
    const std::size_t at = static_cast<std::size_t>(common_.Count()) + waiting_++ * perRow_;
    return &batch_[static_cast<int>(at)];
}

void BatchInsert::writeBatch() {
    if (!batchStatement_)
        batchStatement_.emplace(db_.Prepare(text(rows_)));
    for (int k = 0; k < common_.Count(); ++k)
        batch_[k] = common_[k];
    // Reset before executing: if the statement throws, these rows are dropped, not sent again.
    waiting_ = 0;
    batchStatement_->Execute(batch_);
}

void BatchInsert::Flush() {
    if (waiting_ == rows_) {
        writeBatch();
        return;
    }
    if (waiting_ == 0)
        return;
    if (!rowStatement_)
        rowStatement_.emplace(db_.Prepare(text(1)));
    const int common = common_.Count();
    for (int k = 0; k < common; ++k)
        row_[k] = common_[k];
    const std::size_t rows = waiting_;
    waiting_ = 0;
    for (std::size_t r = 0; r < rows; ++r) {
        for (std::size_t c = 0; c < perRow_; ++c) {
            Param& to = row_[common + static_cast<int>(c)];
            const Param& from = batch_[common + static_cast<int>(r * perRow_ + c)];
            // The name is not copied: row_ keeps V0_c, whichever row the value comes from.
            to.value = from.value;
            to.dataType = from.dataType;
            to.bound = from.bound;
        }
        rowStatement_->Execute(row_);
    }
}

}  // namespace velta::db

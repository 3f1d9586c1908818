#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/FieldType.h"
#include "platform/db/Params.h"
#include "platform/rtl/Variant.h"

namespace velta::db {

class Database;
namespace detail {
class StatementCore;
}

// A prepared statement over one Oracle SQL text, obtained from
// Database::Prepare. The translation and the engine's prepared form are
// cached by the connection per SQL text, so preparing the same text again
// costs a lookup. A statement borrows the connection: it must not outlive the
// Database it came from.
//
// Queries: Bind, then Step until it answers false; read the current row with
// the column accessors (no allocation per row: AsText is valid until the next
// Step or Reset). Everything else (DML, anonymous blocks, session statements):
// Execute, which binds, runs and writes output parameters back (RETURNING ...
// INTO, out arguments of a block).
class Statement {
public:
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    // The SQL text as given.
    const std::string& Sql() const;
    // Parameter names as BDE parses them (see ParseParamNames).
    const std::vector<std::string>& ParamNames() const;
    // True for a SELECT (or WITH ...): a statement that returns rows.
    bool IsQuery() const;

    // Binds the parameters that the statement uses, by name. A used name
    // without a value in `params` (absent, or not bound) raises EDatabaseError
    // "No value for parameter 'X'". Empty text binds as Null; Blob and Memo
    // values bind their bytes. Resets a running query first.
    void Bind(const Params& params);
    // Advances to the next row of a query; false at the end.
    bool Step();

    int ColumnCount() const;
    // Column name as the database reports it: unquoted names in upper case,
    // quoted aliases as written.
    const std::string& ColumnName(int index) const;
    // Kind and size from the declared type of the column; an expression
    // column takes the kind of its value in the first row read since the
    // last Bind (numbers read as Float).
    FieldType ColumnType(int index) const;
    int ColumnSize(int index) const;
    // The whole digits a numeric column of a table holds (NUMBER(p,s): p - s);
    // 0 when unbounded or not a table's numeric column.
    int ColumnDigits(int index) const;

    // Current row.
    bool IsNull(int index) const;
    double AsDouble(int index) const;
    std::int64_t AsInt64(int index) const;
    // The number of a column, or nothing for Null: the null test and the read
    // in one look at the cell (the read of a whole result calls these).
    std::optional<double> AsDoubleOrNull(int index) const;
    std::optional<std::int64_t> AsInt64OrNull(int index) const;
    std::string_view AsText(int index) const;  // bytes of text or blob
    // The text of a column known to hold text (or Null): AsText without
    // asking the column's kind first.
    std::string_view TextOf(int index) const;
    rtl::Variant Value(int index) const;  // by ColumnType; Null for NULL

    // How ReadRow reads a column: as AsDoubleOrNull, AsInt64OrNull, TextOf or
    // AsText read it, or not at all.
    enum class CellRead : std::uint8_t { Number, Integer, Text, Bytes, Skip };
    // A cell that ReadRow read; `text` is valid until the next Step or Reset.
    struct CellValue {
        bool null = true;
        double number = 0;
        std::int64_t integer = 0;
        std::string_view text;
    };
    // Reads the cells of the current row that `how` names (one entry per
    // column, from the first) into `cells`: a whole row in one call.
    void ReadRow(std::span<const CellRead> how, std::span<CellValue> cells) const;

    // Back to before the first row; the bindings stay.
    void Reset();

    // Takes the statement for another run on `db`: true while it was prepared
    // there, the connection stayed open and no schema change came since (the
    // run counts as a cache hit); false when the text must be prepared again.
    bool Reuse(Database& db);

    // Binds `params`, runs the statement to its end and writes output
    // parameters back into `params`. A query is run to its first row only.
    void Execute(Params& params);
    void Execute();
    // Rows inserted, updated or deleted by the last Execute.
    std::int64_t RowsAffected() const;

private:
    friend class Database;
    explicit Statement(std::unique_ptr<detail::StatementCore> core);

    std::unique_ptr<detail::StatementCore> core_;
};

}  // namespace velta::db

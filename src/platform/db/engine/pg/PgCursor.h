#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/FieldType.h"
#include "platform/db/Params.h"
#include "platform/db/engine/pg/PgConnection.h"
#include "platform/db/engine/pg/PgResult.h"
#include "platform/rtl/Variant.h"

namespace velta::db::engine {
struct PreparedText;
}

namespace velta::db::engine::pg {

class Session;

// A query of a Statement on the server: bound, then run at its first Step;
// its rows are read from the result as Step moves on.
class Cursor {
public:
    Cursor(Session& session, std::shared_ptr<const PreparedText> text);

    void Bind(const Params& params);
    bool Step();
    void Reset();

    int ColumnCount();
    const std::string& ColumnName(int index);
    FieldType ColumnType(int index);
    int ColumnSize(int index);
    int ColumnDigits(int index);

    bool IsNull(int index) const;
    double AsDouble(int index) const;
    std::int64_t AsInt64(int index) const;
    // The same, or nothing for Null, in one read of the cell.
    std::optional<double> AsDoubleOrNull(int index) const;
    std::optional<std::int64_t> AsInt64OrNull(int index) const;
    std::string_view AsText(int index) const;
    rtl::Variant Value(int index);

private:
    // The column names, kinds and sizes from `described`.
    void describe(const Result& described);
    // True when the columns of `run` have the types described.
    bool describedAs(const Result& run) const;
    void ensureDescribed();

    Session& session_;
    std::shared_ptr<const PreparedText> text_;
    std::vector<BoundValue> values_;  // bound by Bind, as the server takes them
    bool bound_ = false;
    bool ran_ = false;
    Result rows_;
    int row_ = -1;
    bool described_ = false;
    std::vector<std::string> names_;
    std::vector<FieldType> kinds_;
    std::vector<int> sizes_;
    std::vector<int> digits_;
    std::vector<unsigned> types_;
    mutable std::vector<std::string> bytes_;  // blob columns of the row, decoded
    mutable std::vector<int> bytesRow_;
};

}  // namespace velta::db::engine::pg

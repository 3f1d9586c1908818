#pragma once

#include <sqlite3.h>

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/engine/Connection.h"

namespace velta::db::engine::pg {
class Cursor;
}

namespace velta::db::detail {

// The state behind a Statement: the cached translation of its text and, for
// a query, the engine statement it reads from.
class StatementCore {
public:
    StatementCore(Database::Impl* conn, std::shared_ptr<const engine::PreparedText> text);
    ~StatementCore();

    // The connection went away: drop the engine statement.
    void Detach();

    Database::Impl* conn;
    std::shared_ptr<const engine::PreparedText> text;
    sqlite3_stmt* stmt = nullptr;
    // A query on a PostgreSQL server reads through this instead.
    std::unique_ptr<engine::pg::Cursor> cursor;
    bool hasRow = false;
    bool bound = false;
    std::int64_t rows = 0;
    unsigned schemaSerial = 0;  // the connection's schema when prepared

    // Column description, filled on first use: the text's, and the kinds of
    // this statement (value-based ones settled by its first row).
    const engine::ResultColumns* columns = nullptr;
    bool typesFinal = false;
    std::vector<FieldType> types;
    std::vector<FieldType> boundKinds;  // kind of each bound placeholder

    // What a placeholder of the engine statement holds, as far as it is
    // known: the engine keeps a binding from run to run, so a number or Null
    // bound again unchanged need not be bound again.
    struct HeldValue {
        enum class Kind : std::uint8_t { Unknown, Null, Integer, Float };
        Kind kind = Kind::Unknown;
        std::uint64_t bits = 0;

        static HeldValue Of(const rtl::Variant& v) {
            switch (v.kind()) {
                case rtl::Variant::Kind::Unassigned:
                case rtl::Variant::Kind::Null:
                    return {Kind::Null, 0};
                case rtl::Variant::Kind::Integer:
                    return {Kind::Integer, static_cast<std::uint64_t>(*v.IntegerIf())};
                case rtl::Variant::Kind::Float:
                    return {Kind::Float, std::bit_cast<std::uint64_t>(*v.FloatIf())};
                default:
                    return {};  // bound every time
            }
        }
        bool Holds(const rtl::Variant& v) const {
            if (kind == Kind::Unknown)
                return false;
            const HeldValue other = Of(v);
            return other.kind == kind && other.bits == bits;
        }
    };
    // The first placeholders of `stmt` (kept in place: a statement of a
    // screen is often bound only once); nothing is known of a statement just
    // taken from the pool, whose bindings were cleared.
    std::array<HeldValue, 4> held{};

    const engine::ResultColumns& Describe();
    // The kinds of the columns: the text's, or this statement's own copy
    // when values settle some.
    const std::vector<FieldType>& Types() { return Describe().valueKinds ? types : columns->types; }
    void FinishTypes();  // settles value-based kinds from the current row
    // The engine statement, taken from the connection on first use.
    sqlite3_stmt* Engine() { return stmt ? stmt : acquire(); }
    // Column `index` of the current row, read in place (a connection is used
    // by one thread at a time).
    sqlite3_value* Cell(int index) const { return sqlite3_column_value(stmt, index); }
    // The text of a cell of engine type `type` (a number's text for a number).
    std::string_view TextOf(sqlite3_value* v, int type) const;
    std::string_view TextOf(sqlite3_value* v) const { return TextOf(v, sqlite3_value_type(v)); }

private:
    sqlite3_stmt* acquire();
};

}  // namespace velta::db::detail

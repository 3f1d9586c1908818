#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/Routines.h"
#include "platform/rtl/Variant.h"

namespace velta::db::engine {

// One routine as a connection's engine calls it from SQL: the call itself,
// and for a pure routine its last call in the row a query is producing, so
// that the same call again in that row is answered at once.
class RoutineDispatch {
public:
    RoutineDispatch(Database& owner, const Routine& routine) : owner_(owner), routine_(routine) {}
    RoutineDispatch(const RoutineDispatch&) = delete;
    RoutineDispatch& operator=(const RoutineDispatch&) = delete;

    // Runs the routine with the engine's arguments; the result, or the
    // routine's error, goes to `ctx`.
    void Call(sqlite3_context* ctx, int argc, sqlite3_value** argv);

private:
    // An argument as the engine gave it: its storage class and its number or
    // bytes.
    struct Argument {
        int type = SQLITE_NULL;
        std::uint64_t number = 0;  // the bits of the double
        std::string bytes;
    };
    // Reads the engine's arguments once into `given_`.
    void read(int argc, sqlite3_value** argv);
    // The arguments read are those of the last call, in row `row`.
    bool repeats(std::uint64_t row) const;

    Database& owner_;
    const Routine& routine_;
    // Room for the arguments of the next call.
    std::vector<rtl::Variant> values_;
    std::vector<Argument> given_;
    // The last call kept (row 0: none).
    std::uint64_t row_ = 0;
    std::vector<Argument> arguments_;
    rtl::Variant result_;
};

}  // namespace velta::db::engine

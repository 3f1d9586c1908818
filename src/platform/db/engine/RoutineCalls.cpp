#include "platform/db/engine/RoutineCalls.h"

#include <bit>
#include <exception>
#include <string_view>
#include <utility>

#include "platform/db/Database.h"
#include "platform/db/engine/TableFunctions.h"

namespace velta::db::engine {

namespace {

// The storage class an argument is compared by: integers and reals are both
// numbers to a routine (it reads them as Float).
int argumentType(sqlite3_value* v) {
    const int type = sqlite3_value_type(v);
    return type == SQLITE_INTEGER ? SQLITE_FLOAT : type;
}

std::string_view argumentBytes(sqlite3_value* v) {
    const auto* p = static_cast<const char*>(sqlite3_value_blob(v));
    return p ? std::string_view(p, static_cast<std::size_t>(sqlite3_value_bytes(v)))
             : std::string_view();
}

}  // namespace

bool RoutineDispatch::repeats(std::uint64_t row, int argc, sqlite3_value** argv) const {
    if (row == 0 || row != row_ || static_cast<std::size_t>(argc) != arguments_.size())
        return false;
    for (int i = 0; i < argc; ++i) {
        const Argument& kept = arguments_[static_cast<std::size_t>(i)];
        const int type = argumentType(argv[i]);
        if (type != kept.type)
            return false;
        if (type == SQLITE_FLOAT) {
            if (std::bit_cast<std::uint64_t>(sqlite3_value_double(argv[i])) != kept.number)
                return false;
        } else if (type != SQLITE_NULL && argumentBytes(argv[i]) != kept.bytes) {
            return false;
        }
    }
    return true;
}

void RoutineDispatch::keep(std::uint64_t row, int argc, sqlite3_value** argv,
                           const rtl::Variant& result) {
    arguments_.resize(static_cast<std::size_t>(argc));
    for (int i = 0; i < argc; ++i) {
        Argument& kept = arguments_[static_cast<std::size_t>(i)];
        kept.type = argumentType(argv[i]);
        kept.number = kept.type == SQLITE_FLOAT
                          ? std::bit_cast<std::uint64_t>(sqlite3_value_double(argv[i]))
                          : 0;
        if (kept.type == SQLITE_TEXT || kept.type == SQLITE_BLOB)
            kept.bytes.assign(argumentBytes(argv[i]));
        else
            kept.bytes.clear();
    }
    result_ = result;
    row_ = row;
}

void RoutineDispatch::Call(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    try {
        // The row is read before the call: what the routine runs itself
        // does not move it on unless it writes.
        const std::uint64_t row = routine_.pure ? owner_.RowSerial() : 0;
        if (repeats(row, argc, argv)) {
            ResultValue(ctx, result_);
            return;
        }
        // A call made from inside this one (a query the routine runs calling
        // it again) finds the room taken and makes its own.
        std::vector<rtl::Variant> given = std::move(values_);
        given.clear();
        for (int i = 0; i < argc; ++i)
            given.push_back(ArgumentValue(argv[i]));
        RoutineCall call(owner_, routine_.params, CallValues(routine_, std::move(given)));
        const rtl::Variant result = routine_.body(call);
        values_ = std::move(call).TakeValues();
        if (row != 0 && owner_.RowSerial() == row)
            keep(row, argc, argv, result);
        ResultValue(ctx, result);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

}  // namespace velta::db::engine

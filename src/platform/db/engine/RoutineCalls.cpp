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

void RoutineDispatch::read(int argc, sqlite3_value** argv) {
    given_.resize(static_cast<std::size_t>(argc));
    for (int i = 0; i < argc; ++i) {
        Argument& a = given_[static_cast<std::size_t>(i)];
        a.type = argumentType(argv[i]);
        a.number = a.type == SQLITE_FLOAT
                       ? std::bit_cast<std::uint64_t>(sqlite3_value_double(argv[i]))
                       : 0;
        if (a.type == SQLITE_TEXT || a.type == SQLITE_BLOB)
            a.bytes.assign(argumentBytes(argv[i]));
        else
            a.bytes.clear();
    }
}

bool RoutineDispatch::repeats(std::uint64_t row) const {
    if (row == 0 || row != row_ || given_.size() != arguments_.size())
        return false;
    for (std::size_t i = 0; i < given_.size(); ++i) {
        const Argument& a = given_[i];
        const Argument& kept = arguments_[i];
        if (a.type != kept.type || a.number != kept.number ||
            (a.type != SQLITE_NULL && a.type != SQLITE_FLOAT && a.bytes != kept.bytes))
            return false;
    }
    return true;
}

void RoutineDispatch::Call(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    try {
        // The row is read before the call: what the routine runs itself
        // does not move it on unless it writes.
        const std::uint64_t row = routine_.pure ? owner_.RowSerial() : 0;
        read(argc, argv);
        if (repeats(row)) {
            ResultValue(ctx, result_);
            return;
        }
        // A call made from inside this one (a query the routine runs calling
        // it again) finds the room taken and makes its own.
        std::vector<rtl::Variant> given = std::move(values_);
        given.clear();
        for (const Argument& a : given_) {
            if (a.type == SQLITE_NULL)
                given.push_back(rtl::Variant::Null());
            else if (a.type == SQLITE_FLOAT)
                given.push_back(rtl::Variant(std::bit_cast<double>(a.number)));
            else
                given.push_back(rtl::Variant(a.bytes));
        }
        std::vector<Argument> arguments = std::move(given_);
        RoutineCall call(owner_, routine_.params, CallValues(routine_, std::move(given)));
        const rtl::Variant result = routine_.body(call);
        values_ = std::move(call).TakeValues();
        if (row != 0 && owner_.RowSerial() == row) {
            std::swap(arguments_, arguments);
            result_ = result;
            row_ = row;
        }
        given_ = std::move(arguments);  // room for the next call
        ResultValue(ctx, result);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

}  // namespace velta::db::engine

#include "platform/db/engine/pg/PgResult.h"

#include <libpq-fe.h>

#include <cstdlib>

namespace velta::db::engine::pg {

Result::~Result() {
    if (result_)
        PQclear(result_);
}

Result& Result::operator=(Result&& other) noexcept {
    if (this != &other) {
        if (result_)
            PQclear(result_);
        result_ = other.result_;
        other.result_ = nullptr;
    }
    return *this;
}

int Result::Rows() const {
    return result_ ? PQntuples(result_) : 0;
}

int Result::Columns() const {
    return result_ ? PQnfields(result_) : 0;
}

bool Result::IsNull(int row, int column) const {
    return PQgetisnull(result_, row, column) != 0;
}

std::string_view Result::Text(int row, int column) const {
    return {PQgetvalue(result_, row, column),
            static_cast<std::size_t>(PQgetlength(result_, row, column))};
}

const char* Result::Name(int column) const {
    return PQfname(result_, column);
}

unsigned Result::Type(int column) const {
    return PQftype(result_, column);
}

int Result::Modifier(int column) const {
    return PQfmod(result_, column);
}

std::int64_t Result::Affected() const {
    const char* n = result_ ? PQcmdTuples(result_) : nullptr;
    return n && *n ? std::strtoll(n, nullptr, 10) : 0;
}

}  // namespace velta::db::engine::pg

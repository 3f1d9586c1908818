#pragma once

#include <cstdint>
#include <string_view>

typedef struct pg_result PGresult;

namespace velta::db::engine::pg {

// One result of the server (rows of a query, or the outcome of a command),
// freed with the object.
class Result {
public:
    Result() = default;
    explicit Result(PGresult* result) : result_(result) {}
    ~Result();
    Result(Result&& other) noexcept : result_(other.result_) { other.result_ = nullptr; }
    Result& operator=(Result&& other) noexcept;
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;

    PGresult* get() const { return result_; }
    explicit operator bool() const { return result_ != nullptr; }

    int Rows() const;
    int Columns() const;
    bool IsNull(int row, int column) const;
    // The value's text (the server's text form); "" for Null.
    std::string_view Text(int row, int column) const;
    const char* Name(int column) const;
    unsigned Type(int column) const;  // the column's type (its base type for a domain)
    int Modifier(int column) const;   // the type's modifier (-1: none)
    // Rows inserted, updated or deleted by the command.
    std::int64_t Affected() const;

private:
    PGresult* result_ = nullptr;
};

}  // namespace velta::db::engine::pg

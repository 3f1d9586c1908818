#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/db/Params.h"
#include "platform/db/Session.h"
#include "platform/rtl/Variant.h"

namespace velta::db {

class Database;

// One formal parameter of a database routine.
struct RoutineParam {
    std::string name;
    ParamDirection direction = ParamDirection::Input;
    // Value taken when the caller leaves the argument out; without one the
    // argument is required.
    std::optional<rtl::Variant> defaultValue;
};

// One call of a routine: its arguments by name, its out values, and the
// calling connection (the routine may run SQL on it).
class RoutineCall {
public:
    RoutineCall(Database& db, std::vector<RoutineParam> const& params,
                std::vector<rtl::Variant> values);

    Database& Db() const { return db_; }
    SessionState& Session() const;

    // Value of an in or in-out argument (Null when the caller passed Null).
    const rtl::Variant& Arg(std::string_view name) const;
    // The same by position in the routine's parameter list (0 first), for a
    // routine called once per row: no look-up by name.
    const rtl::Variant& ArgAt(std::size_t index) const { return values_.at(index); }
    // Sets an out or in-out argument.
    void SetOut(std::string_view name, rtl::Variant value);
    // All argument values, in the routine's parameter order, after the call.
    const std::vector<rtl::Variant>& Values() const { return values_; }
    // The same taken away, once the call is done (their room serves the next
    // call).
    std::vector<rtl::Variant> TakeValues() && { return std::move(values_); }

private:
    std::size_t indexOf(std::string_view name) const;

    Database& db_;
    std::vector<RoutineParam> const& params_;
    std::vector<rtl::Variant> values_;
};

// A database routine written in C++: a package procedure or function
// ("SCHEMA.PACKAGE.ROUTINE") or a schema-level one ("SCHEMA.ROUTINE").
// Callable from anonymous blocks (procedures and functions) and, for a
// function with only in parameters, inside SQL.
struct Routine {
    std::string name;  // qualified, any case
    std::vector<RoutineParam> params;
    bool isFunction = false;
    // A function returns its result; a procedure returns anything (ignored).
    std::function<rtl::Variant(RoutineCall&)> body;
    // The result follows from the arguments and the rows the routine reads,
    // and the routine changes nothing (no write, no sequence, no session
    // setting): a query that calls it again with the same arguments for the
    // same row is answered from the last result. The engine tells when the
    // rows cannot have changed since (Database::RowSerial: a read-only query
    // producing one row, nothing written from inside it).
    bool pure = false;
};

// One column of the rows a table function yields: its name and its declared
// Oracle type ("NUMBER", "VARCHAR2(60)", "DATE"), which gives the column's
// kind to the datasets.
struct TableColumn {
    std::string name;
    std::string type = "NUMBER";
};

// A pipelined table function written in C++ ("SCHEMA.PACKAGE.FUNCTION"),
// read as a table in SQL:
//
//     SELECT T.PRECO FROM TABLE(VELTA_VEN.PKG_X.PPL_Y(:EMPRESA, :DATA)) T
//
// The arguments come by position into `params` (in parameters only; one
// left out takes its default). The body hands each row to `pipeRow` (PL/SQL's
// PIPE ROW), its values in the order of `columns`; an exception ends the
// query with its text. The body may run SQL on the calling connection.
struct TableFunction {
    using PipeRow = std::function<void(std::vector<rtl::Variant> row)>;

    std::string name;  // qualified, any case
    std::vector<RoutineParam> params;
    std::vector<TableColumn> columns;
    std::function<void(RoutineCall&, const PipeRow& pipeRow)> body;
};

// The process-wide registry of database routines and table functions. Names
// compare without regard to case. Registering a name again replaces the
// routine.
class RoutineRegistry {
public:
    static RoutineRegistry& Instance();

    void Register(Routine routine);
    // nullptr when unknown.
    const Routine* Find(std::string_view qualifiedName) const;
    // The qualified names (upper case) of every function registered: a new
    // connection installs them all, since views call them from SQL the
    // connection never translates.
    std::vector<std::string> FunctionNames() const;

    // Table functions have a registry of their own: TABLE(...) looks only here.
    void RegisterTableFunction(TableFunction function);
    const TableFunction* FindTableFunction(std::string_view qualifiedName) const;

private:
    RoutineRegistry() = default;
    // By upper-case name; the pointers stay valid while the process runs.
    std::unordered_map<std::string, std::unique_ptr<Routine>> routines_;
    std::unordered_map<std::string, std::unique_ptr<TableFunction>> tableFunctions_;
};

}  // namespace velta::db

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/FieldType.h"
#include "platform/rtl/Variant.h"

namespace velta::db {

enum class ParamDirection { Unknown, Input, Output, InputOutput, Result };

// One named parameter of a statement. Large objects (Blob, Memo) carry their
// bytes in a text value, binary-safe. `bound` tells whether a value was
// given; an unbound parameter that the statement uses is an error.
struct Param {
    std::string name;
    rtl::Variant value;
    FieldType dataType = FieldType::Unknown;
    ParamDirection direction = ParamDirection::Input;
    bool bound = false;

    // Delphi's Value := v: keeps dataType, or takes it from the value's kind
    // when it is still Unknown.
    void SetValue(const rtl::Variant& v);
    // Delphi's AsString := ... and friends: each sets the value and its kind.
    void SetAsString(std::string_view v);
    void SetAsFloat(double v);
    void SetAsInteger(std::int64_t v);
    void SetAsDateTime(rtl::TDateTime v);
    void SetAsBoolean(bool v);
    void SetAsMemo(std::string v);
    void SetAsBlob(std::string bytes);
    // Null value, not bound.
    void Clear();

    bool IsNull() const { return value.IsNullOrEmpty(); }
    std::string AsString() const { return rtl::VarToStr(value); }
    double AsFloat() const;
    std::int64_t AsInteger() const;
    rtl::TDateTime AsDateTime() const;
    bool AsBoolean() const;
};

// The ordered parameter list of a statement. Names compare without regard to
// case.
class Params {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    Param& operator[](int index) { return items_.at(static_cast<std::size_t>(index)); }
    const Param& operator[](int index) const { return items_.at(static_cast<std::size_t>(index)); }

    // nullptr when absent.
    Param* FindParam(std::string_view name);
    const Param* FindParam(std::string_view name) const;
    // Raises EDatabaseError "Parameter 'X' not found" when absent.
    Param& ParamByName(std::string_view name);
    const Param& ParamByName(std::string_view name) const;

    // Appends a parameter (or returns the existing one of that name).
    Param& CreateParam(std::string_view name, FieldType dataType = FieldType::Unknown,
                       ParamDirection direction = ParamDirection::Input);
    void Clear() { items_.clear(); }
    // Replaces the list by `names`, keeping the value, kind and direction of
    // every name that was already there (what a query does when its SQL text
    // changes).
    void Rebuild(const std::vector<std::string>& names);
    // Copies value, kind and bound flag of each parameter of `other` into the
    // parameter of the same name here, when there is one.
    void AssignValues(const Params& other);

    std::vector<Param>::iterator begin() { return items_.begin(); }
    std::vector<Param>::iterator end() { return items_.end(); }
    std::vector<Param>::const_iterator begin() const { return items_.begin(); }
    std::vector<Param>::const_iterator end() const { return items_.end(); }

private:
    std::vector<Param> items_;
};

// The parameter names of an SQL text as BDE finds them, in order of first
// appearance: ":name" anywhere outside a quoted literal ('...' or "...")
// creates a parameter, also inside a comment; "::" is a literal colon and
// creates none; ":=" creates none; a name repeated is listed once (compared
// without regard to case). A name is letters, digits, '_', '$' and '#'.
std::vector<std::string> ParseParamNames(std::string_view sql);

}  // namespace velta::db

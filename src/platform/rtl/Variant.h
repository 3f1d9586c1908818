#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "platform/rtl/DateTime.h"

namespace velta::rtl {

// Delphi's Variant, limited to the kinds the system uses: Unassigned, Null,
// integer, float, text, date-time and Boolean, with Delphi's conversions.
class Variant {
public:
    enum class Kind { Unassigned, Null, Integer, Float, String, DateTime, Boolean };

    Variant() = default;  // Unassigned
    Variant(int v) : value_(static_cast<std::int64_t>(v)) {}
    Variant(long v) : value_(static_cast<std::int64_t>(v)) {}
    Variant(long long v) : value_(static_cast<std::int64_t>(v)) {}
    Variant(unsigned v) : value_(static_cast<std::int64_t>(v)) {}
    Variant(double v) : value_(v) {}
    Variant(bool v) : value_(v) {}
    Variant(const char* v) : value_(std::string(v)) {}
    Variant(std::string v) : value_(std::move(v)) {}
    Variant(std::string_view v) : value_(std::string(v)) {}

    static Variant Null() {
        Variant v;
        v.value_ = NullTag{};
        return v;
    }
    static Variant FromDateTime(TDateTime v) {
        Variant r;
        r.value_ = DateTag{v};
        return r;
    }

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    bool IsNull() const { return kind() == Kind::Null; }
    bool IsEmpty() const { return kind() == Kind::Unassigned; }
    // Null or Unassigned (Delphi's VarIsClear / VarIsNull taken together).
    bool IsNullOrEmpty() const { return IsNull() || IsEmpty(); }
    bool IsNumeric() const { return kind() == Kind::Integer || kind() == Kind::Float; }
    // The text of a String value, read in place (no copy); nullptr for the
    // other kinds.
    const std::string* TextIf() const noexcept { return std::get_if<std::string>(&value_); }
    // The same for an Integer and a Float value.
    const std::int64_t* IntegerIf() const noexcept { return std::get_if<std::int64_t>(&value_); }
    const double* FloatIf() const noexcept { return std::get_if<double>(&value_); }
    // Makes the value the String `v`, in place: a String value keeps its
    // buffer when `v` fits it.
    void SetText(std::string_view v);

    // Conversions as Delphi performs them for a Variant. Unassigned converts to
    // 0 / "" / False; Null raises EVariantError for numbers, dates and Booleans
    // and gives "" for text (VarToStr). Text converts with the current format
    // settings (decimal comma) and raises EConvertError when it is not a value.
    std::int64_t AsInteger() const;
    double AsFloat() const;
    std::string AsString() const;
    TDateTime AsDateTime() const;
    bool AsBoolean() const;

    bool operator==(const Variant& other) const;

private:
    struct NullTag {
        bool operator==(const NullTag&) const = default;
    };
    struct DateTag {
        TDateTime value;
        bool operator==(const DateTag&) const = default;
    };
    std::variant<std::monostate, NullTag, std::int64_t, double, std::string, DateTag, bool> value_;
};

// Delphi's VarToStr: Null and Unassigned give "".
std::string VarToStr(const Variant& v);
// Delphi's VarIsNull (true for Null only) and VarIsNullOrEmpty-like helper.
inline bool VarIsNull(const Variant& v) {
    return v.IsNull();
}
// Null or Unassigned or an empty text.
bool VarIsBlank(const Variant& v);

}  // namespace velta::rtl

#include "platform/rtl/Variant.h"

#include <cmath>
#include <limits>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace velta::rtl {

namespace {

const char* kindName(Variant::Kind k) {
    switch (k) {
        case Variant::Kind::Unassigned:
            return "Empty";
        case Variant::Kind::Null:
            return "Null";
        case Variant::Kind::Integer:
            return "Int64";
        case Variant::Kind::Float:
            return "Double";
        case Variant::Kind::String:
            return "UnicodeString";
        case Variant::Kind::DateTime:
            return "Date";
        case Variant::Kind::Boolean:
            return "Boolean";
    }
    return "Unknown";
}

[[noreturn]] void cannotConvert(Variant::Kind from, const char* to) {
    throw EVariantError(std::string("Could not convert variant of type (") + kindName(from) +
                        ") into type (" + to + ")");
}

}  // namespace

void Variant::SetText(std::string_view v) {
    if (auto* text = std::get_if<std::string>(&value_))
        text->assign(v);
    else
        value_.emplace<std::string>(v);
}

std::int64_t Variant::AsInteger() const {
    switch (kind()) {
        case Kind::Unassigned:
            return 0;
        case Kind::Integer:
            return std::get<std::int64_t>(value_);
        case Kind::Boolean:
            return std::get<bool>(value_) ? -1 : 0;  // Delphi's True is -1
        case Kind::Float:
        case Kind::DateTime: {
            const double d = AsFloat();
            if (!(std::fabs(d) < 9.2e18))
                cannotConvert(kind(), "Int64");
            return std::llrint(d);  // Delphi rounds half to even here
        }
        case Kind::String: {
            const std::string& s = std::get<std::string>(value_);
            int i = 0;
            if (TryStrToInt(s, i))
                return i;
            return std::llrint(StrToFloat(s));
        }
        case Kind::Null:
            break;
    }
    cannotConvert(kind(), "Int64");
}

double Variant::AsFloat() const {
    switch (kind()) {
        case Kind::Unassigned:
            return 0;
        case Kind::Integer:
            return static_cast<double>(std::get<std::int64_t>(value_));
        case Kind::Float:
            return std::get<double>(value_);
        case Kind::DateTime:
            return std::get<DateTag>(value_).value;
        case Kind::Boolean:
            return std::get<bool>(value_) ? -1 : 0;
        case Kind::String:
            return StrToFloat(std::get<std::string>(value_));
        case Kind::Null:
            break;
    }
    cannotConvert(kind(), "Double");
}

std::string Variant::AsString() const {
    switch (kind()) {
        case Kind::Unassigned:
        case Kind::Null:
            return "";
        case Kind::Integer:
            return IntToStr(std::get<std::int64_t>(value_));
        case Kind::Float:
            return FloatToStr(std::get<double>(value_));
        case Kind::DateTime:
            return DateTimeToStr(std::get<DateTag>(value_).value);
        case Kind::Boolean:
            return std::get<bool>(value_) ? "True" : "False";
        case Kind::String:
            return std::get<std::string>(value_);
    }
    return "";
}

TDateTime Variant::AsDateTime() const {
    switch (kind()) {
        case Kind::Unassigned:
            return 0;
        case Kind::Integer:
        case Kind::Float:
        case Kind::DateTime:
            return AsFloat();
        case Kind::String:
            return StrToDateTime(std::get<std::string>(value_));
        case Kind::Boolean:
        case Kind::Null:
            break;
    }
    cannotConvert(kind(), "Date");
}

bool Variant::AsBoolean() const {
    switch (kind()) {
        case Kind::Unassigned:
            return false;
        case Kind::Boolean:
            return std::get<bool>(value_);
        case Kind::Integer:
            return std::get<std::int64_t>(value_) != 0;
        case Kind::Float:
        case Kind::DateTime:
            return AsFloat() != 0;
        case Kind::String: {
            const std::string& s = std::get<std::string>(value_);
            std::string upper;
            for (char c : s)
                upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (upper == "TRUE")
                return true;
            if (upper == "FALSE")
                return false;
            double d = 0;
            if (TryStrToFloat(s, d))
                return d != 0;
            throw EVariantError(
                "Could not convert variant of type (UnicodeString) into type (Boolean)");
        }
        case Kind::Null:
            break;
    }
    cannotConvert(kind(), "Boolean");
}

bool Variant::operator==(const Variant& other) const {
    if (IsNumeric() && other.IsNumeric())
        return AsFloat() == other.AsFloat();
    return value_ == other.value_;
}

std::string VarToStr(const Variant& v) {
    return v.AsString();
}

bool VarIsBlank(const Variant& v) {
    return v.IsNullOrEmpty() || (v.kind() == Variant::Kind::String && v.AsString().empty());
}

}  // namespace velta::rtl

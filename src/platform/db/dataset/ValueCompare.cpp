#include "platform/db/dataset/ValueCompare.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"

namespace velta::db {

using rtl::Variant;

std::string UpperText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const char32_t c = rtl::DecodeUtf8(text, pos);
        const char32_t upper = rtl::UnicodeUpper(c);
        if (upper == c)
            out.append(text.substr(start, pos - start));  // keeps bytes of broken sequences
        else
            rtl::AppendUtf8(out, upper);
    }
    return out;
}

namespace {

bool isNumberLike(const Variant& v) {
    switch (v.kind()) {
        case Variant::Kind::Integer:
        case Variant::Kind::Float:
        case Variant::Kind::DateTime:
        case Variant::Kind::Boolean:
            return true;
        default:
            return false;
    }
}

int compareNumbers(double a, double b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

int compareTexts(const std::string& a, const std::string& b, bool caseInsensitive) {
    return caseInsensitive ? rtl::AnsiCompareText(a, b) : rtl::AnsiCompareStr(a, b);
}

}  // namespace

int CompareValues(const Variant& a, const Variant& b, bool caseInsensitive) {
    const bool aNull = a.IsNullOrEmpty(), bNull = b.IsNullOrEmpty();
    if (aNull || bNull)
        return aNull == bNull ? 0 : (aNull ? -1 : 1);
    if (isNumberLike(a) && isNumberLike(b))
        return compareNumbers(a.AsFloat(), b.AsFloat());
    if (isNumberLike(a) || isNumberLike(b)) {
        const Variant& other = isNumberLike(a) ? a : b;
        const Variant& text = isNumberLike(a) ? b : a;
        double number = 0;
        const bool converts = other.kind() == Variant::Kind::DateTime
                                  ? rtl::TryStrToDateTime(text.AsString(), number)
                                  : rtl::TryStrToFloat(text.AsString(), number);
        if (converts) {
            return isNumberLike(a) ? compareNumbers(a.AsFloat(), number)
                                   : compareNumbers(number, b.AsFloat());
        }
    }
    return compareTexts(a.AsString(), b.AsString(), caseInsensitive);
}

bool KeyMatches(const Field& field, const Variant& value, const Variant& key,
                LocateOptions options) {
    if (key.IsNullOrEmpty())
        return value.IsNullOrEmpty();
    if (value.IsNullOrEmpty())
        return false;
    try {
        if (value.kind() == Variant::Kind::String) {
            std::string a = value.AsString();
            std::string b = key.AsString();
            if (options & loCaseInsensitive) {
                a = UpperText(a);
                b = UpperText(b);
            }
            if (options & loPartialKey)
                return a.compare(0, b.size(), b) == 0;
            return a == b;
        }
        switch (field.DataType()) {
            case FieldType::DateTime:
                return value.AsFloat() == key.AsDateTime();
            case FieldType::Boolean:
                return value.AsBoolean() == key.AsBoolean();
            default:
                return value.AsFloat() == key.AsFloat();
        }
    } catch (const rtl::Exception&) {
        return false;  // a key of another kind matches nothing
    }
}

}  // namespace velta::db

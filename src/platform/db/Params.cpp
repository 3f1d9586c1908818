#include "platform/db/Params.h"

#include <algorithm>
#include <cctype>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

namespace velta::db {

namespace {

FieldType kindOf(const rtl::Variant& v) {
    switch (v.kind()) {
        case rtl::Variant::Kind::Integer:
            return FieldType::Integer;
        case rtl::Variant::Kind::Float:
            return FieldType::Float;
        case rtl::Variant::Kind::String:
            return FieldType::String;
        case rtl::Variant::Kind::DateTime:
            return FieldType::DateTime;
        case rtl::Variant::Kind::Boolean:
            return FieldType::Boolean;
        default:
            return FieldType::Unknown;
    }
}

bool isNameChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || c == '$' || c == '#' || u >= 0x80;
}

}  // namespace

void Param::SetValue(const rtl::Variant& v) {
    value = v;
    if (dataType == FieldType::Unknown)
        dataType = kindOf(v);
    bound = true;
}

void Param::SetAsString(std::string_view v) {
    value.SetText(v);
    dataType = FieldType::String;
    bound = true;
}

void Param::SetAsFloat(double v) {
    value = rtl::Variant(v);
    dataType = FieldType::Float;
    bound = true;
}

void Param::SetAsInteger(std::int64_t v) {
    value = rtl::Variant(static_cast<long long>(v));
    dataType = FieldType::Integer;
    bound = true;
}

void Param::SetAsDateTime(rtl::TDateTime v) {
    value = rtl::Variant::FromDateTime(v);
    dataType = FieldType::DateTime;
    bound = true;
}

void Param::SetAsBoolean(bool v) {
    value = rtl::Variant(v);
    dataType = FieldType::Boolean;
    bound = true;
}

void Param::SetAsMemo(std::string v) {
    value = rtl::Variant(std::move(v));
    dataType = FieldType::Memo;
    bound = true;
}

void Param::SetAsBlob(std::string bytes) {
    value = rtl::Variant(std::move(bytes));
    dataType = FieldType::Blob;
    bound = true;
}

void Param::Clear() {
    value = rtl::Variant::Null();
    bound = false;
}

double Param::AsFloat() const {
    return IsNull() ? 0.0 : value.AsFloat();
}
std::int64_t Param::AsInteger() const {
    return IsNull() ? 0 : value.AsInteger();
}
rtl::TDateTime Param::AsDateTime() const {
    return IsNull() ? 0.0 : value.AsDateTime();
}
bool Param::AsBoolean() const {
    return IsNull() ? false : value.AsBoolean();
}

Param* Params::FindParam(std::string_view name) {
    for (auto& p : items_) {
        if (p.name.size() == name.size() && rtl::SameText(p.name, name))
            return &p;
    }
    return nullptr;
}

const Param* Params::FindParam(std::string_view name) const {
    return const_cast<Params*>(this)->FindParam(name);
}

Param& Params::ParamByName(std::string_view name) {
    if (Param* p = FindParam(name))
        return *p;
    throw rtl::EDatabaseError("Parameter '" + std::string(name) + "' not found");
}

const Param& Params::ParamByName(std::string_view name) const {
    return const_cast<Params*>(this)->ParamByName(name);
}

Param& Params::CreateParam(std::string_view name, FieldType dataType, ParamDirection direction) {
    if (Param* p = FindParam(name))
        return *p;
    // A list is built a parameter at a time: room for several at once.
    if (items_.size() == items_.capacity())
        items_.reserve(std::max<std::size_t>(8, items_.size() * 2));
    // Built whole in its place: no cleared parameter to fill in afterwards.
    return items_.emplace_back(
        Param{std::string(name), rtl::Variant::Null(), dataType, direction, false});
}

void Params::Rebuild(const std::vector<std::string>& names) {
    std::vector<Param> next;
    next.reserve(names.size());
    for (const auto& n : names) {
        if (const Param* old = FindParam(n)) {
            next.push_back(*old);
            next.back().name = n;
        } else {
            Param p;
            p.name = n;
            p.value = rtl::Variant::Null();
            next.push_back(std::move(p));
        }
    }
    items_ = std::move(next);
}

void Params::AssignValues(const Params& other) {
    for (const auto& o : other.items_) {
        if (Param* p = FindParam(o.name)) {
            p->value = o.value;
            p->dataType = o.dataType;
            p->bound = o.bound;
        }
    }
}

std::vector<std::string> ParseParamNames(std::string_view sql) {
    std::vector<std::string> names;
    const std::size_t n = sql.size();
    char quote = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = sql[i];
        if (quote) {
            if (c == quote)
                quote = 0;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            continue;
        }
        if (c != ':')
            continue;
        if (i + 1 < n && sql[i + 1] == ':') {
            ++i;  // "::" is a literal colon
            continue;
        }
        std::size_t j = i + 1;
        while (j < n && isNameChar(sql[j]))
            ++j;
        if (j == i + 1)
            continue;  // ":=" or a lone colon
        std::string name(sql.substr(i + 1, j - i - 1));
        bool seen = false;
        for (const auto& existing : names) {
            if (rtl::SameText(existing, name)) {
                seen = true;
                break;
            }
        }
        if (!seen)
            names.push_back(std::move(name));
        i = j - 1;
    }
    return names;
}

}  // namespace velta::db

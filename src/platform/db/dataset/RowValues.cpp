#include "platform/db/dataset/RowValues.h"

#include <cstring>

#include "platform/rtl/Exceptions.h"

namespace velta::db {

void RowValues::release(std::size_t i) {
    Cell& c = cells_[i];
    if (c.kind == Kind::Text)
        garbage_ += c.slice.length;
}

void RowValues::SetNull(std::size_t i) {
    release(i);
    cells_[i].kind = Kind::Null;
}

void RowValues::SetInteger(std::size_t i, std::int64_t v) {
    release(i);
    cells_[i].integer = v;
    cells_[i].kind = Kind::Integer;
}

void RowValues::SetFloat(std::size_t i, double v) {
    release(i);
    cells_[i].number = v;
    cells_[i].kind = Kind::Float;
}

void RowValues::SetText(std::size_t i, std::string_view v) {
    if (v.size() > UINT32_MAX / 2)
        throw rtl::EDatabaseError("Value too large for a field");
    Cell& c = cells_[i];
    // A new value that fits where the old one was takes its place.
    if (c.kind == Kind::Text && v.size() <= c.slice.length) {
        if (!v.empty())
            std::memmove(text_.data() + c.slice.offset, v.data(), v.size());
        garbage_ += c.slice.length - v.size();
        c.slice.length = static_cast<std::uint32_t>(v.size());
        return;
    }
    if (v.data() >= text_.data() && v.data() < text_.data() + text_.size()) {
        const std::string copy(v);  // the value lives in this row's own area
        SetText(i, copy);
        return;
    }
    release(i);
    c.kind = Kind::Null;
    if (garbage_ > 4096 && garbage_ > text_.size() / 2)
        compact();
    if (text_.size() + v.size() > UINT32_MAX)
        throw rtl::EDatabaseError("Row too large");
    c.slice.offset = static_cast<std::uint32_t>(text_.size());
    c.slice.length = static_cast<std::uint32_t>(v.size());
    c.kind = Kind::Text;
    text_.append(v);
}

void RowValues::compact() {
    std::string packed;
    packed.reserve(text_.size() - garbage_);
    for (Cell& c : cells_) {
        if (c.kind != Kind::Text)
            continue;
        const auto offset = static_cast<std::uint32_t>(packed.size());
        packed.append(text_, c.slice.offset, c.slice.length);
        c.slice.offset = offset;
    }
    text_.swap(packed);
    garbage_ = 0;
}

void RowValues::CopyCell(std::size_t to, const RowValues& other, std::size_t from) {
    switch (other.KindAt(from)) {
        case Kind::Null:
            SetNull(to);
            break;
        case Kind::Integer:
            SetInteger(to, other.IntegerAt(from));
            break;
        case Kind::Float:
            SetFloat(to, other.FloatAt(from));
            break;
        case Kind::Text:
            SetText(to, other.TextAt(from));
            break;
    }
}

bool RowValues::SameCell(std::size_t i, const RowValues& other, std::size_t j) const {
    if (KindAt(i) != other.KindAt(j))
        return false;
    switch (KindAt(i)) {
        case Kind::Null:
            return true;
        case Kind::Integer:
            return IntegerAt(i) == other.IntegerAt(j);
        case Kind::Float:
            return FloatAt(i) == other.FloatAt(j);
        case Kind::Text:
            return TextAt(i) == other.TextAt(j);
    }
    return false;
}

}  // namespace velta::db

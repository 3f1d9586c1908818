#include "platform/db/engine/pg/PgCursor.h"

#include <charconv>

#include "platform/db/engine/Connection.h"
#include "platform/db/engine/pg/PgSession.h"
#include "platform/db/engine/pg/PgValues.h"
#include "platform/rtl/Exceptions.h"

namespace velta::db::engine::pg {

namespace {

// The server names unquoted names in lower case; Oracle in upper case. A
// name with a capital letter, or a letter beyond ASCII, was quoted as
// written ("Valor", "Índice") and stays.
std::string oracleName(const char* name) {
    std::string s = name ? name : "";
    for (char c : s) {
        if ((c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80)
            return s;
    }
    for (char& c : s) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return s;
}

}  // namespace

Cursor::Cursor(Session& session, std::shared_ptr<const PreparedText> text)
    : session_(session), text_(std::move(text)) {}

void Cursor::Bind(const Params& params) {
    values_ = session_.Values(*text_, params);
    bound_ = true;
    ran_ = false;
    row_ = -1;
    rows_ = Result();
}

bool Cursor::Step() {
    if (!bound_ && !text_->translation.slots.empty())
        throw rtl::EDatabaseError("No value for parameter '" + text_->translation.slots[0].name +
                                  "'");
    if (!ran_) {
        rows_ = session_.Query(*text_, values_);
        ran_ = true;
        row_ = -1;
        // The description came before the values: a parameter read as a
        // column (:ABERTO P_ABERTO) takes the kind of the value bound.
        if (!described_ || !describedAs(rows_))
            describe(rows_);
        bytes_.assign(names_.size(), {});
        bytesRow_.assign(names_.size(), -1);
    }
    if (row_ + 1 < rows_.Rows()) {
        ++row_;
        return true;
    }
    // The end: the next Step runs the query again, as the engine's does.
    row_ = -1;
    ran_ = false;
    rows_ = Result();
    return false;
}

void Cursor::Reset() {
    ran_ = false;
    row_ = -1;
    rows_ = Result();
}

void Cursor::describe(const Result& described) {
    names_.clear();
    kinds_.clear();
    sizes_.clear();
    digits_.clear();
    types_.clear();
    const auto& hints = text_->translation.columnHints;
    const bool hinted = hints.size() == static_cast<std::size_t>(described.Columns());
    for (int i = 0; i < described.Columns(); ++i) {
        names_.push_back(oracleName(described.Name(i)));
        const unsigned type = described.Type(i);
        FieldType kind = KindOf(type);
        // An expression the server gives as text (a parameter, a CASE of
        // literals) takes the kind the translation found for it.
        if ((type == oid::kText || type == 705) && hinted &&
            hints[static_cast<std::size_t>(i)] != FieldType::Unknown)
            kind = hints[static_cast<std::size_t>(i)];
        kinds_.push_back(kind);
        sizes_.push_back(SizeOf(type, described.Modifier(i)));
        digits_.push_back(DigitsOf(type, described.Modifier(i)));
        types_.push_back(type);
    }
    described_ = true;
}

bool Cursor::describedAs(const Result& run) const {
    if (run.Columns() != static_cast<int>(types_.size()))
        return false;
    for (int i = 0; i < run.Columns(); ++i) {
        if (run.Type(i) != types_[static_cast<std::size_t>(i)])
            return false;
    }
    return true;
}

void Cursor::ensureDescribed() {
    if (!described_)
        describe(session_.Describe(*text_));
}

int Cursor::ColumnCount() {
    ensureDescribed();
    return static_cast<int>(names_.size());
}

const std::string& Cursor::ColumnName(int index) {
    ensureDescribed();
    return names_.at(static_cast<std::size_t>(index));
}

FieldType Cursor::ColumnType(int index) {
    ensureDescribed();
    return kinds_.at(static_cast<std::size_t>(index));
}

int Cursor::ColumnSize(int index) {
    ensureDescribed();
    return sizes_.at(static_cast<std::size_t>(index));
}

int Cursor::ColumnDigits(int index) {
    ensureDescribed();
    return digits_.at(static_cast<std::size_t>(index));
}

bool Cursor::IsNull(int index) const {
    return row_ < 0 || rows_.IsNull(row_, index);
}

std::optional<double> Cursor::AsDoubleOrNull(int index) const {
    if (IsNull(index))
        return std::nullopt;
    const std::string_view t = rows_.Text(row_, index);
    if (KindOf(types_[static_cast<std::size_t>(index)]) == FieldType::DateTime)
        return TimestampFromText(t);
    double d = 0;
    std::from_chars(t.data(), t.data() + t.size(), d);
    return d;
}

std::optional<std::int64_t> Cursor::AsInt64OrNull(int index) const {
    const std::optional<double> d = AsDoubleOrNull(index);
    if (!d)
        return std::nullopt;
    return static_cast<std::int64_t>(*d);
}

double Cursor::AsDouble(int index) const {
    return AsDoubleOrNull(index).value_or(0);
}

std::int64_t Cursor::AsInt64(int index) const {
    return AsInt64OrNull(index).value_or(0);
}

std::string_view Cursor::AsText(int index) const {
    if (IsNull(index))
        return {};
    const std::string_view t = rows_.Text(row_, index);
    const auto i = static_cast<std::size_t>(index);
    if (types_[i] != oid::kBytea)
        return t;
    if (bytesRow_[i] != row_) {
        bytes_[i] = BytesFromText(t);
        bytesRow_[i] = row_;
    }
    return bytes_[i];
}

rtl::Variant Cursor::Value(int index) {
    if (IsNull(index))
        return rtl::Variant::Null();
    const auto i = static_cast<std::size_t>(index);
    return FromServer(rows_.Text(row_, index), types_[i], kinds_[i]);
}

}  // namespace velta::db::engine::pg

/*
 * Converts one column's value between the form its row holds and the type a caller asks for. Reads
 * go by the kind of value actually present in the row, while writes go by storage_, which the
 * constructor derives from the field type. Field keeps no value itself: row() and writableRow()
 * fetch the row from the dataset, and index_ picks the slot in it. A write stores into the
 * writable row and then calls changed(), so the dataset hears of it only after the value is in
 * place.
 */
#include "platform/db/dataset/Field.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"

namespace velta::db {

using rtl::Variant;

FieldStorage StorageOf(FieldType type) {
    switch (type) {
        case FieldType::Integer:
        case FieldType::Boolean:
            return FieldStorage::Integer;
        case FieldType::Float:
        case FieldType::DateTime:
            return FieldStorage::Float;
        case FieldType::String:
        case FieldType::Memo:
        case FieldType::Blob:
            return FieldStorage::Text;
        case FieldType::Unknown:
            break;
    }
    return FieldStorage::Any;
}

namespace {

// Only the first letter counts, so "true", "Yes" and "S" are all true. A digit must be the whole
// text: "1" is true, "10" is false.
bool textAsBoolean(std::string_view s) {
    if (s.empty())
        return false;
    const char c = s.front();
    return c == 'T' || c == 't' || c == 'Y' || c == 'y' || c == 'S' || c == 's' || s == "1";
}

}  // namespace

Field::Field(Dataset& dataset, std::string name, FieldType type, int size, FieldKind kind)
    : dataset_(dataset),
      name_(std::move(name)),
      type_(type),
      kind_(kind),
      storage_(StorageOf(type)),
      size_(size) {}

bool Field::IsBlob() const {
    return type_ == FieldType::Blob || type_ == FieldType::Memo;
}

const RowValues& Field::row() const {
    return dataset_.activeRow();
}

bool Field::IsNull() const {
    return row().IsNull(index_);
}

std::string Field::AsString() const {
    const RowValues& r = row();
    // The row's kind picks the conversion and the field type refines it: the integer 1 reads
    // "True" in a Boolean field and "1" in any other.
    switch (r.KindAt(index_)) {
        case RowValues::Kind::Null:
            return {};
        case RowValues::Kind::Text:
            return std::string(r.TextAt(index_));
        case RowValues::Kind::Integer: {
            const std::int64_t v = r.IntegerAt(index_);
            if (type_ == FieldType::Boolean)
                return v != 0 ? "True" : "False";
            return rtl::IntToStr(v);
        }
        case RowValues::Kind::Float: {
            const double v = r.FloatAt(index_);
            if (type_ == FieldType::DateTime)
                return rtl::DateTimeToStr(v);
            return rtl::FloatToStr(v);
        }
    }
    return {};
}

std::string_view Field::AsString(std::string& room) const {
    const RowValues& r = row();
    if (r.KindAt(index_) == RowValues::Kind::Text)
        return r.TextAt(index_);
    room = AsString();
    return room;
}

double Field::AsFloat() const {
    const RowValues& r = row();
    switch (r.KindAt(index_)) {
        case RowValues::Kind::Float:
            return r.FloatAt(index_);
        case RowValues::Kind::Integer:
            return static_cast<double>(r.IntegerAt(index_));
        case RowValues::Kind::Text:
            return rtl::StrToFloat(r.TextAt(index_));
        case RowValues::Kind::Null:
            break;
    }
    return 0;
}

std::int64_t Field::AsInteger() const {
    const RowValues& r = row();
    switch (r.KindAt(index_)) {
        case RowValues::Kind::Integer:
            return r.IntegerAt(index_);
        case RowValues::Kind::Float: {
            const double v = r.FloatAt(index_);
            // Written as a negated "less than" so that NaN, which fails every comparison, is
            // refused too. The bound lies just below 2^63 (about 9.223e18), which keeps llrint
            // within 64 bits.
            if (!(std::fabs(v) < 9.2e18))
                dataset_.Error("Value out of range for field '" + name_ + "'");
            // Rounds instead of truncating. In the default rounding mode halves go to the even
            // neighbour: 2.5 gives 2 and 3.5 gives 4.
            return std::llrint(v);
        }
        case RowValues::Kind::Text:
            return Variant(r.TextAt(index_)).AsInteger();
        case RowValues::Kind::Null:
            break;
    }
    return 0;
}

// Only text needs parsing as a date. A number held is already the date value, and Null comes back
// from AsFloat as 0.
rtl::TDateTime Field::AsDateTime() const {
    const RowValues& r = row();
    if (r.KindAt(index_) == RowValues::Kind::Text)
        return rtl::StrToDateTime(r.TextAt(index_));
    return AsFloat();
}

bool Field::AsBoolean() const {
    const RowValues& r = row();
    switch (r.KindAt(index_)) {
        case RowValues::Kind::Integer:
            return r.IntegerAt(index_) != 0;
        case RowValues::Kind::Float:
            return r.FloatAt(index_) != 0;
        case RowValues::Kind::Text:
            return textAsBoolean(r.TextAt(index_));
        case RowValues::Kind::Null:
            break;
    }
    return false;
}

// Takes the row as a parameter, so a value can be read from a record that is not the current one,
// as findRecord and Lookup do. The field type decides the Variant's kind where it says more than
// the stored number: an integer 3 in a Float field comes out as the float 3.0, and in a Boolean
// field as True.
Variant Field::valueIn(const RowValues& r) const {
    switch (r.KindAt(index_)) {
        case RowValues::Kind::Null:
            return Variant::Null();
        case RowValues::Kind::Text:
            return Variant(std::string(r.TextAt(index_)));
        case RowValues::Kind::Integer: {
            const std::int64_t v = r.IntegerAt(index_);
            if (type_ == FieldType::Boolean)
                return Variant(v != 0);
            if (type_ == FieldType::Float)
                return Variant(static_cast<double>(v));
            if (type_ == FieldType::DateTime)
                return Variant::FromDateTime(static_cast<double>(v));
            return Variant(static_cast<long long>(v));
        }
        case RowValues::Kind::Float: {
            const double v = r.FloatAt(index_);
            if (type_ == FieldType::DateTime)
                return Variant::FromDateTime(v);
            if (type_ == FieldType::Boolean)
                return Variant(v != 0);
            return Variant(v);
        }
    }
    return Variant::Null();
}

Variant Field::Value() const {
    return valueIn(row());
}

bool Field::ValueIs(const Variant& value) const {
    const RowValues& r = row();
    if (r.KindAt(index_) == RowValues::Kind::Text) {
        // TextIf gives null for a value that is not a string, so text never equals a number, even
        // if both would print alike.
        const std::string* text = value.TextIf();
        return text != nullptr && *text == r.TextAt(index_);
    }
    const Variant mine = valueIn(r);  // a number, a date or Null: nothing to copy
    if (mine.kind() != value.kind())
        return false;
    // Comparing bits tells 0.0 from -0.0 and lets a NaN equal an identical NaN, neither of which
    // == does. The kinds were found equal above, so value has a float to dereference as well.
    if (const double* x = mine.FloatIf())
        return std::bit_cast<std::uint64_t>(*x) == std::bit_cast<std::uint64_t>(*value.FloatIf());
    return mine == value;
}

Variant Field::OldValue() const {
    return dataset_.oldValueOf(*this);
}

void Field::SetDisplayFormat(std::string v) {
    displayFormat_ = std::move(v);
    // Controls showing the field read its format again.
    for (DataSource* source : dataset_.sources_)
        ++source->formatSerial_;
}

// The format is applied only to Float, Integer and DateTime fields; other types show their plain
// text even when a format is set. Null is tested first, so an empty blob shows nothing, not
// "(BLOB)".
std::string Field::DisplayText() const {
    if (IsNull())
        return {};
    if (type_ == FieldType::Blob)
        return "(BLOB)";
    if (displayFormat_.empty())
        return AsString();
    switch (type_) {
        case FieldType::Float:
        case FieldType::Integer:
            return rtl::FormatFloat(displayFormat_, AsFloat());
        case FieldType::DateTime:
            return rtl::FormatDateTime(displayFormat_, AsDateTime());
        default:
            return AsString();
    }
}

RowValues& Field::writableRow() {
    return dataset_.writableRow(*this);
}

void Field::changed() {
    dataset_.fieldChanged(*this);
}

void Field::Clear() {
    // Runs before writableRow(), so a handler that raises stops the change before the dataset is
    // asked for a row to write.
    if (OnValidate)
        OnValidate(*this, {});
    writableRow().SetNull(index_);
    changed();
}

void Field::SetAsString(std::string_view v) {
    // Clear does its own validation and notification, so returning here keeps OnValidate and
    // changed() from running twice.
    if (v.empty()) {
        Clear();
        return;
    }
    if (OnValidate)
        OnValidate(*this, v);
    switch (storage_) {
        case FieldStorage::Text:
        case FieldStorage::Any: {
            // size_ counts characters, while substr needs a byte count, hence the conversion
            // through Utf8Offset. Memo and Blob texts are stored whole.
            if (type_ == FieldType::String && size_ > 0)
                v = v.substr(0, rtl::Utf8Offset(v, static_cast<std::size_t>(size_)));
            writableRow().SetText(index_, v);
            break;
        }
        case FieldStorage::Float: {
            // Converted before writableRow() is called, so text that does not parse leaves the row
            // untouched.
            const double d =
                type_ == FieldType::DateTime ? rtl::StrToDateTime(v) : rtl::StrToFloat(v);
            writableRow().SetFloat(index_, d);
            break;
        }
        case FieldStorage::Integer: {
            std::int64_t n = 0;
            if (type_ == FieldType::Boolean) {
                // The text is not empty here, so front() has a character to read. "No" and "0"
                // store 0, "yes" stores 1, and "maybe" matches neither group and throws.
                const char c = v.front();
                if (textAsBoolean(v))
                    n = 1;
                else if (!(c == 'F' || c == 'f' || c == 'N' || c == 'n' || v == "0"))
                    throw rtl::EConvertError("'" + std::string(v) +
                                             "' is not a valid boolean value for field '" + name_ +
                                             "'");
            } else {
                n = Variant(v).AsInteger();
            }
            writableRow().SetInteger(index_, n);
            break;
        }
    }
    changed();
}

void Field::SetAsFloat(double v) {
    RowValues& r = writableRow();
    switch (storage_) {
        // A column of unknown type keeps the double as it is, so a later read finds a Float in the
        // row.
        case FieldStorage::Float:
        case FieldStorage::Any:
            r.SetFloat(index_, v);
            break;
        case FieldStorage::Integer:
            if (type_ == FieldType::Boolean) {
                r.SetInteger(index_, v != 0 ? 1 : 0);
            } else {
                // The same limit as in AsInteger, and again NaN takes the error branch. The check
                // comes before llrint, whose result is unspecified for such values.
                if (!(std::fabs(v) < 9.2e18))
                    dataset_.Error("Value out of range for field '" + name_ + "'");
                r.SetInteger(index_, std::llrint(v));
            }
            break;
        case FieldStorage::Text:
            r.SetText(index_,
                      type_ == FieldType::DateTime ? rtl::DateTimeToStr(v) : rtl::FloatToStr(v));
            break;
    }
    changed();
}

void Field::SetAsInteger(std::int64_t v) {
    RowValues& r = writableRow();
    switch (storage_) {
        case FieldStorage::Float:
            r.SetFloat(index_, static_cast<double>(v));
            break;
        case FieldStorage::Integer:
            // A Boolean is stored as 0 or 1 only, so writing 5 stores 1; an Integer field keeps
            // the number as given.
            r.SetInteger(index_, type_ == FieldType::Boolean ? (v != 0 ? 1 : 0) : v);
            break;
        case FieldStorage::Any:
            r.SetInteger(index_, v);
            break;
        case FieldStorage::Text:
            r.SetText(index_, rtl::IntToStr(v));
            break;
    }
    changed();
}

// Text storage has its own branch because SetAsFloat would write the date into a String field as a
// bare number. In the other storages the date is handled as the double it is.
void Field::SetAsDateTime(rtl::TDateTime v) {
    if (storage_ == FieldStorage::Text) {
        writableRow().SetText(index_, rtl::DateTimeToStr(v));
        changed();
        return;
    }
    SetAsFloat(v);
}

void Field::SetAsBoolean(bool v) {
    if (storage_ == FieldStorage::Text) {
        // Stored as words, which textAsBoolean reads back correctly by their first letter; going
        // through SetAsInteger would store "1" or "0".
        writableRow().SetText(index_, v ? "True" : "False");
        changed();
        return;
    }
    SetAsInteger(v ? 1 : 0);
}

// The kind of the Variant chooses the setter, and the setter then converts to the field's storage:
// an integer 7 given to a String field ends up as the text "7".
void Field::SetValue(const Variant& v) {
    switch (v.kind()) {
        case Variant::Kind::Unassigned:
        case Variant::Kind::Null:
            Clear();
            break;
        case Variant::Kind::String:
            SetAsString(v.AsString());
            break;
        case Variant::Kind::Integer:
            SetAsInteger(v.AsInteger());
            break;
        case Variant::Kind::Float:
            SetAsFloat(v.AsFloat());
            break;
        case Variant::Kind::DateTime:
            SetAsDateTime(v.AsDateTime());
            break;
        case Variant::Kind::Boolean:
            SetAsBoolean(v.AsBoolean());
            break;
    }
}

}  // namespace velta::db

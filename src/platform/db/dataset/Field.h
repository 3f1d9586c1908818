#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/db/FieldType.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

namespace velta::db {

class Dataset;
class RowValues;

// Where a field's value comes from: a column of the data, the dataset's
// OnCalcFields handler, or a look-up in another dataset.
enum class FieldKind { Data, Calculated, Lookup };

// How a field keeps its value in a row: Integer (Integer, Boolean), Float
// (Float, DateTime), Text (String, Memo, Blob: bytes), or Any (a column of
// unknown kind keeps each value as it comes).
enum class FieldStorage { Integer, Float, Text, Any };

FieldStorage StorageOf(FieldType type);

// One column of a dataset's current record. A field belongs to its dataset;
// persistent fields (created with Dataset::AddField before opening) live as
// long as the dataset, the others from Open to Close.
//
// Reading a Null value gives "" / 0 / False, as Delphi's fields do; Value()
// gives Null. Writing needs the dataset in edit or insert state (calculated
// and look-up fields: inside OnCalcFields). An empty text, or Null, clears
// the field, so empty text is stored (and posted) as Null.
class Field {
public:
    Field(Dataset& dataset, std::string name, FieldType type, int size, FieldKind kind);
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    Dataset& DataSet() const { return dataset_; }
    const std::string& FieldName() const { return name_; }
    FieldType DataType() const { return type_; }
    FieldKind Kind() const { return kind_; }
    FieldStorage Storage() const { return storage_; }
    // Position among the dataset's fields (0-based).
    int Index() const { return index_; }
    bool IsBlob() const;
    bool Calculated() const { return kind_ == FieldKind::Calculated; }
    bool Lookup() const { return kind_ == FieldKind::Lookup; }

    // Current value.
    bool IsNull() const;
    std::string AsString() const;
    // AsString without a copy of a text held: a view of the row's text
    // (valid while the row stays as it is); any other value is written into
    // `room`, which the view then shows.
    std::string_view AsString(std::string& room) const;
    double AsFloat() const;
    std::int64_t AsInteger() const;
    rtl::TDateTime AsDateTime() const;
    bool AsBoolean() const;
    rtl::Variant Value() const;
    // Value() is `value` to the bit: the same kind, the same text, a number
    // with the same bits (what a control shows of it). A text held is
    // compared where it lies, without a copy.
    bool ValueIs(const rtl::Variant& value) const;
    // The value before the pending change: for a cached query the value last
    // read from (or applied to) the database, otherwise the record as it was
    // before Edit. NewValue is the current value.
    rtl::Variant OldValue() const;
    rtl::Variant NewValue() const { return Value(); }
    // Text for showing: DisplayFormat applied to numbers and dates.
    std::string DisplayText() const;
    // Set by every write, cleared when the record is posted or cancelled
    // (large-object fields' "modified" flag).
    bool Modified() const { return modified_; }

    void SetAsString(std::string_view v);
    void SetAsFloat(double v);
    void SetAsInteger(std::int64_t v);
    void SetAsDateTime(rtl::TDateTime v);
    void SetAsBoolean(bool v);
    void SetValue(const rtl::Variant& v);
    void Clear();

    // Persistent definition.
    const std::string& DisplayLabel() const {
        return displayLabel_.empty() ? name_ : displayLabel_;
    }
    void SetDisplayLabel(std::string v) { displayLabel_ = std::move(v); }
    const std::string& DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(std::string v);
    // Characters a text field holds (longer texts are cut); 0 = no limit.
    int Size() const { return size_; }
    void SetSize(int v) { size_ = v; }
    // Whole digits the numeric column behind the field holds (NUMBER(p,s):
    // p - s); 0 when unbounded. The edits refuse a larger value.
    int Digits() const { return digits_; }
    void SetDigits(int v) { digits_ = v; }
    bool Required() const { return required_; }
    void SetRequired(bool v) { required_ = v; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }
    bool Visible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }
    // Look-up fields: the value of LookupResultField in the row of
    // LookupDataSet whose LookupKeyFields equal this dataset's KeyFields
    // (lists of names separated by ';').
    Dataset* LookupDataSet() const { return lookupDataSet_; }
    void SetLookupDataSet(Dataset* v) { lookupDataSet_ = v; }
    const std::string& KeyFields() const { return keyFields_; }
    void SetKeyFields(std::string v) { keyFields_ = std::move(v); }
    const std::string& LookupKeyFields() const { return lookupKeyFields_; }
    void SetLookupKeyFields(std::string v) { lookupKeyFields_ = std::move(v); }
    const std::string& LookupResultField() const { return lookupResultField_; }
    void SetLookupResultField(std::string v) { lookupResultField_ = std::move(v); }

    // Called after each change of the value.
    std::function<void(Field&)> OnChange;
    // Called before SetAsString stores a text (whole, before any cut to
    // Size) or Clear empties the field (with ""): raising leaves the field
    // as it was. Numbers and dates written as such are not passed.
    std::function<void(Field&, std::string_view)> OnValidate;

private:
    friend class Dataset;

    const RowValues& row() const;
    RowValues& writableRow();
    void store(const rtl::Variant& v);
    void changed();
    rtl::Variant valueIn(const RowValues& row) const;

    Dataset& dataset_;
    std::string name_;
    FieldType type_;
    FieldKind kind_;
    FieldStorage storage_;
    int size_;
    int digits_ = 0;
    int index_ = -1;
    int column_ = -1;  // column of the result set (data fields only)
    bool persistent_ = false;
    bool modified_ = false;
    bool required_ = false;
    bool readOnly_ = false;
    bool visible_ = true;
    std::string displayLabel_;
    std::string displayFormat_;
    Dataset* lookupDataSet_ = nullptr;
    std::string keyFields_;
    std::string lookupKeyFields_;
    std::string lookupResultField_;
};

}  // namespace velta::db

/*
 * Opens and closes a dataset, binds its fields to columns, picks the row that field values are
 * read from and written to, and tells the attached sources what changed. state_ steers most of it:
 * Browse reads the current row of view_, Edit and Insert use editRow_, and calculating or
 * filtering puts overrideRow_ in place for a while. Opening binds fields, fetches rows, builds the
 * view and then notifies; closing undoes this but keeps the default fields, so that reopening with
 * the same columns is cheap. Serial numbers let caches notice that the field list has moved on.
 */
#include "platform/db/dataset/Dataset.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/FilterExpression.h"
#include "platform/db/dataset/NameKey.h"
#include "platform/rtl/Exceptions.h"

namespace velta::db {

using rtl::Variant;

Dataset::Dataset(std::string name) : name_(std::move(name)) {}

Dataset::~Dataset() {
    // Walks a copy because the handlers reached through datasetGone may detach sources from the
    // list.
    for (DataSource* source : std::vector<DataSource*>(sources_))
        source->datasetGone();
}

// Does not return. A dataset named Orders gives "Orders: " before the message, an unnamed one the
// bare message.
void Dataset::Error(const std::string& message) const {
    throw rtl::EDatabaseError(name_.empty() ? message : name_ + ": " + message);
}

void Dataset::CheckActive() const {
    if (state_ == DatasetState::Inactive)
        Error("Cannot perform this operation on a closed dataset");
}

// ---- opening and closing -------------------------------------------------

void Dataset::SetActive(bool active) {
    if (active)
        Open();
    else
        Close();
}

void Dataset::Open() {
    if (Active())
        return;
    if (BeforeOpen)
        BeforeOpen(*this);
    // The state is still Inactive here, so a failure closes again without any ActiveChange being
    // sent.
    try {
        bindFields(OpenData());
        FetchRows();
    } catch (...) {
        CloseNoEvents();
        throw;
    }
    // Set before the view is built: while Inactive, FindField sees persistent fields alone and
    // otherRow throws. A failure from here on does send ActiveChange through CloseNoEvents.
    state_ = DatasetState::Browse;
    modified_ = false;
    try {
        RebuildView();
    } catch (...) {
        CloseNoEvents();
        throw;
    }
    // An empty dataset has no current row and is at both ends at once; otherwise it starts on row
    // 0 with bof_ alone set.
    cur_ = view_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = view_.empty();
    // Done before the notice, so that links reading the first row find its calculated values in
    // place.
    if (cur_ >= 0 && hasCalcFields_)
        calculate(view_[0]->values);
    Notify(DataEvent::ActiveChange);
    if (AfterOpen)
        AfterOpen(*this);
    if (!view_.empty() && AfterScroll)
        AfterScroll(*this);
}

void Dataset::Close() {
    if (!Active())
        return;
    if (BeforeClose)
        BeforeClose(*this);
    CloseNoEvents();
    if (AfterClose)
        AfterClose(*this);
}

// Skips BeforeClose and AfterClose, but still tells the sources when the dataset was open. Also
// serves as the clean-up for an open that failed part way.
void Dataset::CloseNoEvents() {
    const bool wasActive = Active();
    // Changed first, so whatever runs during the release already finds the dataset closed.
    state_ = DatasetState::Inactive;
    modified_ = false;
    overrideRow_ = nullptr;
    try {
        CloseData();
    } catch (...) {
        // Closing never fails: what the descendant could not release is gone.
    }
    ClearRows();
    bof_ = eof_ = true;
    editRow_ = RowValues();
    // emptyRow_ stays (all Null, read only while open) for the next open.
    columnFields_.clear();
    fields_.clear();
    // With default fields only, the index stays for an open of the same
    // columns.
    spareIndex_.clear();
    // The saved index points at the default fields, which outlive the close. If OpenData failed,
    // fieldIndex_ is empty, and the size test in bindFields then sends the next open down the
    // general path.
    if (persistentFields_.empty())
        spareIndex_.swap(fieldIndex_);
    fieldIndex_.clear();
    // Tells a DataSource to drop the links it cached by field index.
    ++fieldListSerial_;
    filterExpr_.reset();  // it points at fields that may be gone
    // The default fields stay for the next open to take again (detached from
    // any column meanwhile).
    for (auto& f : dynamicFields_) {
        f->column_ = -1;
        f->index_ = -1;
    }
    for (auto& f : persistentFields_) {
        f->column_ = -1;
        f->index_ = -1;
    }
    if (wasActive)
        Notify(DataEvent::ActiveChange);
}

// Gives each column a field and builds fields_, fieldIndex_ and columnFields_. It either takes the
// last open's default fields whole or rebuilds the list, reusing those that match. An error thrown
// half way is cleaned up by Open.
void Dataset::bindFields(const std::vector<ColumnInfo>& columns) {
    fields_.clear();
    fieldIndex_.clear();
    ++fieldListSerial_;
    // Puts a reused default field back to the settings of a new one, so nothing set on it during
    // the last open carries over.
    auto reset = [](Field& f) {
        f.persistent_ = false;
        f.modified_ = false;
        f.readOnly_ = false;
        f.visible_ = true;
        f.displayLabel_.clear();
        f.displayFormat_.clear();
        f.lookupDataSet_ = nullptr;
        f.keyFields_.clear();
        f.lookupKeyFields_.clear();
        f.lookupResultField_.clear();
        f.OnChange = nullptr;
    };
    // The same columns as the last open, default fields only: its fields
    // and their index again, as the general path below would rebuild them.
    if (persistentFields_.empty() && !columns.empty() && columns == lastColumns_ &&
        dynamicFields_.size() == columns.size() && spareIndex_.size() == columns.size()) {
        columnFields_.assign(columns.size(), nullptr);
        hasCalcFields_ = false;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            Field& f = *dynamicFields_[c];
            reset(f);
            f.column_ = static_cast<int>(c);
            f.index_ = static_cast<int>(c);
            f.required_ = columns[c].required;
            f.digits_ = columns[c].digits;
            columnFields_[c] = &f;
            fields_.push_back(&f);
        }
        // fieldsByNameSerial_ is not raised on this path: names and Field objects are the same, so
        // what FindField remembered still holds.
        fieldIndex_.swap(spareIndex_);
        spareIndex_.clear();
        if (emptyRow_.size() != fields_.size())
            emptyRow_ = RowValues(fields_.size());
        return;
    }
    spareIndex_.clear();
    lastColumns_ = columns;
    // Makes the entries in foundByText_ stale; they may point at fields that are about to be
    // destroyed.
    ++fieldsByNameSerial_;
    // A default field of the last open is taken again for a column of the
    // same name, kind and size, as a new one would be.
    std::vector<std::unique_ptr<Field>> spare = std::move(dynamicFields_);
    dynamicFields_.clear();
    auto reuse = [&reset](Field& f, const std::string& name, const ColumnInfo& col) {
        if (f.name_ != name || f.type_ != col.type || f.size_ != col.size)
            return false;
        reset(f);
        return true;
    };
    columnFields_.assign(columns.size(), nullptr);
    hasCalcFields_ = false;

    std::unordered_map<std::string_view, int, NameHash, NameEqual> columnByName;
    if (!persistentFields_.empty())
        for (int c = 0; c < static_cast<int>(columns.size()); ++c)
            columnByName.emplace(columns[c].name, c);

    // index_ must be the position in fields_, since row values and the per-index caches go by it.
    auto add = [this](Field* f) {
        f->index_ = static_cast<int>(fields_.size());
        fields_.push_back(f);
        fieldIndex_.emplace(f->FieldName(), f);
    };
    // Persistent data fields first, in their order, then the other columns,
    // then calculated and look-up fields.
    for (auto& f : persistentFields_) {
        if (f->kind_ != FieldKind::Data)
            continue;
        auto it = columnByName.find(f->FieldName());
        if (it == columnByName.end())
            Error("Field '" + f->FieldName() + "' not found");
        f->column_ = it->second;
        f->digits_ = columns[it->second].digits;
        columnFields_[it->second] = f.get();
        add(f.get());
    }
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        if (columnFields_[c])
            continue;
        const ColumnInfo& col = columns[c];
        // A repeated column name gets a suffix, as Delphi's default fields do.
        std::string name = col.name;
        // Columns ID, ID, ID become ID, ID_1, ID_2. Names taken by persistent data fields count as
        // used too.
        for (int n = 1; fieldIndex_.count(name); ++n)
            name = col.name + "_" + std::to_string(n);
        const std::size_t k = dynamicFields_.size();
        std::unique_ptr<Field> field;
        // Tries just the spare at the same position. After ID, NAME, CITY, an open with ID, CITY
        // reuses ID but compares CITY with NAME and so makes a new field. Spares left over are
        // destroyed on return.
        if (k < spare.size() && reuse(*spare[k], name, col))
            field = std::move(spare[k]);
        else
            field = std::make_unique<Field>(*this, name, col.type, col.size, FieldKind::Data);
        field->column_ = c;
        field->required_ = col.required;
        field->digits_ = col.digits;
        columnFields_[c] = field.get();
        add(field.get());
        dynamicFields_.push_back(std::move(field));
    }
    for (auto& f : persistentFields_) {
        if (f->kind_ == FieldKind::Data)
            continue;
        // Such a field gets no suffix: its name was chosen by the caller, and clashing with a
        // column is an error.
        if (fieldIndex_.count(f->FieldName()))
            Error("Duplicate field name '" + f->FieldName() + "'");
        hasCalcFields_ = true;
        add(f.get());
    }
    if (emptyRow_.size() != fields_.size())
        emptyRow_ = RowValues(fields_.size());
}

std::vector<Dataset::ColumnInfo> Dataset::PersistentColumns() const {
    std::vector<ColumnInfo> columns;
    for (auto& f : persistentFields_)
        if (f->kind_ == FieldKind::Data)
            columns.push_back(ColumnInfo{f->FieldName(), f->DataType(), f->Size(), f->Required()});
    return columns;
}

void Dataset::AddFetchedRow(const RowValues& row) {
    Record& r = store_.emplace_back();
    // Ids count from 1 in fetch order, as the size is taken after the record was added.
    r.id = store_.size();
    r.values = RowValues::InArena(row, arena_);
}

void Dataset::AddFetchedRow(RowValues&& row) {
    Record& r = store_.emplace_back();
    r.id = store_.size();
    r.values = std::move(row);
}

void Dataset::ClearRows() {
    // view_ points into store_, and stored values may lie in arena_, so they are emptied in that
    // order.
    view_.clear();
    store_.clear();
    arena_.Clear();
    cur_ = -1;
}

bool Dataset::IsEmpty() const {
    // A row being inserted counts, even when the view has none yet.
    return view_.empty() && state_ != DatasetState::Insert;
}

// ---- fields --------------------------------------------------------------

Field& Dataset::Fields(int index) const {
    if (index < 0 || index >= FieldCount())
        Error("List index out of bounds (" + std::to_string(index) + ")");
    return *fields_[static_cast<std::size_t>(index)];
}

// Closed, it searches the persistent fields one by one, as fieldIndex_ is empty then. Open, it
// first tries a small cache of names already asked for, then the index. Though const, it writes
// that cache, so calls from several threads need a lock outside.
Field* Dataset::FindField(std::string_view name) const {
    if (!Active()) {
        for (auto& f : persistentFields_)
            if (NameEqual{}(f->FieldName(), name))
                return f.get();
        return nullptr;
    }
    if (name.size() > sizeof(FoundByText::text)) {
        auto it = fieldIndex_.find(name);
        return it == fieldIndex_.end() ? nullptr : it->second;
    }
    // One is added so that a serial of 0 does not match a zeroed slot.
    const std::uint64_t fieldList = fieldsByNameSerial_ + 1;
    // The address of the text merely picks the set. A hit also needs the same length and bytes, so
    // a buffer reused for another name misses instead of giving the wrong field.
    const std::uint64_t place = reinterpret_cast<std::uintptr_t>(name.data()) + name.size();
    const auto waysAt = [&] {
        const std::size_t set = (place * 0x9E3779B97F4A7C15ull) >> (64 - foundByTextBits_);
        return &foundByText_[set * kFoundByTextWays];
    };
    if (foundByText_) {
        FoundByText* ways = waysAt();
        for (std::size_t w = 0; w < kFoundByTextWays; ++w) {
            const FoundByText& found = ways[w];
            if (found.fieldList == fieldList && found.size == name.size() &&
                std::memcmp(found.text, name.data(), name.size()) == 0)
                return found.field;
        }
    }
    auto it = fieldIndex_.find(name);
    // Names not found are not remembered, so each such call goes to the index again.
    if (it == fieldIndex_.end())
        return nullptr;
    // As many sets as fields, so that each name the screens ask for finds a
    // place without pushing out another one that is still asked for.
    if (!foundByText_ || (std::size_t{1} << foundByTextBits_) < fields_.size()) {
        unsigned bits = kFoundByTextMinBits;
        // With 100 fields this goes up to 7 bits, or 128 sets, unless the minimum is already
        // higher. The new table starts empty.
        while ((std::size_t{1} << bits) < fields_.size())
            ++bits;
        foundByTextBits_ = bits;
        foundByText_ = std::make_unique<FoundByText[]>(kFoundByTextWays << bits);
    }
    // Worked out again, because the table and its number of bits may just have changed.
    FoundByText* ways = waysAt();
    // The newest first; the oldest of the set leaves.
    std::copy_backward(ways, ways + kFoundByTextWays - 1, ways + kFoundByTextWays);
    ways[0].fieldList = fieldList;
    ways[0].field = it->second;
    ways[0].size = static_cast<unsigned char>(name.size());
    std::memcpy(ways[0].text, name.data(), name.size());
    return it->second;
}

Field& Dataset::FieldByName(std::string_view name) const {
    Field* f = FindField(name);
    if (!f)
        Error("Field '" + std::string(name) + "' not found");
    return *f;
}

// The field lives on the heap, so the reference returned stays good while more fields are added,
// until RemovePersistentFields or the dataset's end.
Field& Dataset::AddField(std::string name, FieldType type, int size, FieldKind kind) {
    if (Active())
        Error("Cannot perform this operation on an open dataset");
    if (FindField(name))
        Error("Duplicate field name '" + name + "'");
    auto field = std::make_unique<Field>(*this, std::move(name), type, size, kind);
    field->persistent_ = true;
    persistentFields_.push_back(std::move(field));
    return *persistentFields_.back();
}

void Dataset::RemovePersistentFields() {
    if (Active())
        Error("Cannot perform this operation on an open dataset");
    persistentFields_.clear();
}

// Splits at semicolons and trims spaces, skipping empty parts: "ID; NAME;" gives ID and NAME. An
// unknown name throws through FieldByName.
std::vector<Field*> Dataset::fieldsOf(std::string_view names) const {
    std::vector<Field*> result;
    std::size_t start = 0;
    while (start <= names.size()) {
        std::size_t end = names.find(';', start);
        if (end == std::string_view::npos)
            end = names.size();
        std::string_view part = names.substr(start, end - start);
        while (!part.empty() && part.front() == ' ')
            part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ')
            part.remove_suffix(1);
        if (!part.empty())
            result.push_back(&FieldByName(part));
        // When the last part ended at names.size(), this steps past it and ends the loop.
        start = end + 1;
    }
    return result;
}

const RowValues& Dataset::otherRow() const {
    switch (state_) {
        case DatasetState::Browse:
            // With no current row, fields read the all-Null row instead of failing.
            return cur_ >= 0 ? view_[static_cast<std::size_t>(cur_)]->values : emptyRow_;
        case DatasetState::Edit:
        case DatasetState::Insert:
            return editRow_;
        case DatasetState::CalcFields:
        case DatasetState::Filter:
            // Set by evaluateOn for as long as one of these states lasts.
            return *overrideRow_;
        case DatasetState::Inactive:
            break;
    }
    CheckActive();
    return emptyRow_;
}

// The rules turn round with the state: while calculating, data fields are refused and the others
// may be written; in Edit or Insert it is the data fields alone, unless read-only. Filter state
// falls through to the "not in edit" error.
RowValues& Dataset::writableRow(const Field& field) {
    if (state_ == DatasetState::CalcFields) {
        if (field.kind_ == FieldKind::Data)
            Error("Field '" + field.DisplayLabel() + "' cannot be modified");
        return *overrideRow_;
    }
    CheckActive();
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert)
        Error("Dataset not in edit or insert mode");
    if (field.readOnly_ || field.kind_ != FieldKind::Data)
        Error("Field '" + field.DisplayLabel() + "' cannot be modified");
    return editRow_;
}

void Dataset::fieldChanged(Field& field) {
    // A change reported while calculating stops here, which keeps calculate from starting itself
    // again.
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert)
        return;
    modified_ = true;
    field.modified_ = true;
    // Recalculated before OnChange and the notice, so that both see calculated fields matching the
    // new value.
    if (hasCalcFields_)
        calculate(editRow_);
    if (field.OnChange)
        field.OnChange(field);
    Notify(DataEvent::FieldChange, reinterpret_cast<std::intptr_t>(&field));
}

Variant Dataset::FieldValueIn(const Field& field, const RowValues& row) const {
    return field.valueIn(row);
}

Variant Dataset::OldFieldValueIn(const Field& field, const Record& record) const {
    // original, where present, holds the values to compare against; a record without one answers
    // its present values.
    return field.valueIn(record.original ? *record.original : record.values);
}

Variant Dataset::oldValueOf(const Field& field) const {
    CheckActive();
    // A row being inserted has no earlier values, whatever record is current.
    if (state_ == DatasetState::Insert)
        return Variant::Null();
    const Record* r = current();
    if (!r)
        return Variant::Null();
    return OldFieldValueIn(field, *r);
}

// ---- calculated fields ---------------------------------------------------

void Dataset::evaluateOn(RowValues& row, DatasetState state, const std::function<void()>& fn) {
    const DatasetState savedState = state_;
    RowValues* savedRow = overrideRow_;
    state_ = state;
    overrideRow_ = &row;
    try {
        fn();
    } catch (...) {
        state_ = savedState;
        overrideRow_ = savedRow;
        throw;
    }
    state_ = savedState;
    overrideRow_ = savedRow;
}

// Refills the row's look-up fields in the order of fields_, then leaves the calculated ones to
// OnCalcFields. A look-up keyed on another look-up therefore needs that one earlier in the list,
// and one keyed on a calculated field does not see this pass's value.
void Dataset::calculate(RowValues& row) {
    if (!hasCalcFields_)
        return;
    evaluateOn(row, DatasetState::CalcFields, [&] {
        for (Field* f : fields_) {
            if (f->kind_ == FieldKind::Data)
                continue;
            // Cleared first, so a look-up whose dataset is missing or closed stays Null instead of
            // showing an old result.
            row.SetNull(static_cast<std::size_t>(f->index_));
            if (f->kind_ != FieldKind::Lookup || !f->lookupDataSet_ || !f->lookupDataSet_->Active())
                continue;
            std::vector<Variant> keys;
            for (Field* k : fieldsOf(f->keyFields_))
                keys.push_back(k->Value());
            f->SetValue(
                f->lookupDataSet_->Lookup(f->lookupKeyFields_, keys, f->lookupResultField_));
        }
        if (OnCalcFields)
            OnCalcFields(*this);
    });
}

void Dataset::CalcFields() {
    CheckActive();
    if (state_ == DatasetState::Edit || state_ == DatasetState::Insert)
        calculate(editRow_);
    else if (Record* r = current())
        calculate(r->values);
}

// ---- notification ----------------------------------------------------------

void Dataset::attach(DataSource* source) {
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end())
        sources_.push_back(source);
}

void Dataset::detach(DataSource* source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

// When in doubt it answers true. An index of -1 becomes a huge number when cast and so counts as
// past the end, which means changed.
bool KeptValues::Changed(const Field& field) const {
    if (&field.DataSet() != dataset_)
        return true;
    if (changed_ == nullptr)
        return false;
    const auto index = static_cast<std::size_t>(field.Index());
    return index >= changed_->size() || (*changed_)[index] != 0;
}

void Dataset::Notify(DataEvent event, std::intptr_t info) {
    // Counted even while controls are disabled, so code comparing the count still learns that
    // values may have moved.
    if (event != DataEvent::UpdateState && event != DataEvent::UpdateRecord)
        ++valueNotices_;
    if (disableCount_ > 0)
        return;
    if (sources_.size() == 1) {
        // One source: nothing to check after it, even when it leaves.
        sources_.front()->dataEvent(event, info);
        return;
    }
    // A source told earlier may detach or destroy others, so the loop walks a copy and checks that
    // each is still attached.
    for (DataSource* source : std::vector<DataSource*>(sources_))
        if (std::find(sources_.begin(), sources_.end(), source) != sources_.end())
            source->dataEvent(event, info);
}

void Dataset::DisableControls() {
    // Calls nest; the outermost one records the state that EnableControls compares with.
    if (disableCount_++ == 0)
        disabledState_ = state_;
}

void Dataset::EnableControls() {
    // A surplus call returns before the count can go below zero. After two disables, the first
    // enable makes it 1 and returns, and the second goes on.
    if (disableCount_ == 0 || --disableCount_ > 0)
        return;
    const bool wasActive = disabledState_ != DatasetState::Inactive;
    // Sums up what was missed. Browse then and Edit now sends UpdateState and LayoutChange; closed
    // then and open now sends ActiveChange alone.
    if (wasActive != Active())
        Notify(DataEvent::ActiveChange);
    else if (disabledState_ != state_)
        Notify(DataEvent::UpdateState);
    if (wasActive && Active())
        Notify(DataEvent::LayoutChange);
}

void Dataset::setState(DatasetState state) {
    if (state_ == state)
        return;
    state_ = state;
    // Entering another state starts with nothing modified; asking for the present state returns
    // above and keeps the flag.
    modified_ = false;
    Notify(DataEvent::UpdateState);
}

}  // namespace velta::db

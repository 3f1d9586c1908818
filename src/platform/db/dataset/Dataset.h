#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/NameKey.h"
#include "platform/db/dataset/RowValues.h"
#include "platform/rtl/Variant.h"

namespace velta::rtl {
class EDatabaseError;
}

namespace velta::db {

class DataSource;
class FilterExpression;

// CalcFields: inside OnCalcFields; Filter: inside OnFilterRecord (fields read
// the record being calculated or filtered).
enum class DatasetState { Inactive, Browse, Edit, Insert, CalcFields, Filter };

// Locate options (bit set): loCaseInsensitive compares texts ignoring case,
// loPartialKey lets a text key match the beginning of the value.
enum LocateOption : unsigned { loCaseInsensitive = 1, loPartialKey = 2 };
using LocateOptions = unsigned;

// Filter options (bit set): foCaseInsensitive compares texts ignoring case;
// foNoPartialCompare takes a '*' at the end of a text literal literally
// instead of as "begins with".
enum FilterOption : unsigned { foCaseInsensitive = 1, foNoPartialCompare = 2 };
using FilterOptions = unsigned;

// What OnPostError decides: fail (raise the error), abort (end silently) or retry.
enum class DataAction { Fail, Abort, Retry };

// State of a row in the update cache.
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

// Events a dataset sends to its data sources (and they to their links).
enum class DataEvent {
    ActiveChange,   // opened or closed
    DataSetChange,  // rows or order changed: show everything again
    DataSetScroll,  // the current row moved (info: distance)
    RecordChange,   // the current row's values changed as a whole
    FieldChange,    // one field of the current row changed (field)
    UpdateState,    // the state changed (browse, edit, insert ...)
    UpdateRecord,   // before Post: controls write their pending edits
    LayoutChange    // the field list changed
};

// Told with a RecordChange or DataSetChange when the current row is the one
// the links last heard, with the values they last heard but for the fields
// that Changed names: an edit begun (none) or an edit cancelled on the same
// row (the fields it had changed). A link showing one data field may then
// pass over the comparison of its value.
class KeptValues {
public:
    KeptValues(const Dataset& dataset, DataEvent event,
               const std::vector<unsigned char>* changed = nullptr)
        : dataset_(&dataset), event_(event), changed_(changed) {}
    // The record-wide event that tells it (what a link that does not look
    // at the kept values hears).
    DataEvent Event() const { return event_; }
    // The field's value may differ from the one last told (a field of
    // another dataset: always).
    bool Changed(const Field& field) const;
    // The same for the field at `index` of `dataset`'s field list.
    bool ChangedAt(const Dataset& dataset, int index) const {
        if (&dataset != dataset_)
            return true;
        if (changed_ == nullptr)
            return false;
        const auto at = static_cast<std::size_t>(index);
        return at >= changed_->size() || (*changed_)[at] != 0;
    }

private:
    const Dataset* dataset_;
    DataEvent event_;
    const std::vector<unsigned char>* changed_;  // by field index; null: none
};

// Marks a record so that the dataset can return to it (GotoBookmark). Taken
// on a query, it still finds the record at the same position after a reopen.
struct Bookmark {
    std::uint64_t id = 0;
    bool Empty() const { return id == 0; }
};

// The base of every dataset: fields, a current record, navigation, the
// browse / edit / insert state machine, bookmarks, Locate, filters, events
// and the notification of data sources. Rows are held in memory; a
// descendant fills them on Open and writes them on Post and Delete.
class Dataset {
public:
    using Event = std::function<void(Dataset&)>;

    explicit Dataset(std::string name = {});
    Dataset(const Dataset&) = delete;
    Dataset& operator=(const Dataset&) = delete;
    virtual ~Dataset();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Opening and state.
    void Open();
    void Close();
    bool Active() const { return state_ != DatasetState::Inactive; }
    void SetActive(bool active);
    DatasetState State() const { return state_; }
    bool IsEmpty() const;
    // Edit, Insert and Append are allowed.
    virtual bool CanModify() const { return !readOnly_; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    // A field of the current record was written since Edit / Insert.
    bool Modified() const { return modified_; }

    // Navigation. Moving while in edit or insert state posts a modified
    // record first (cancels an unmodified one).
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    int RecordCount() const;
    // 1-based position of the current record; 0 when empty, -1 for a record
    // being inserted.
    int RecNo() const;
    void SetRecNo(int recNo);

    // Fields.
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    Field& Fields(int index) const;
    const std::vector<Field*>& FieldList() const { return fields_; }
    // Names compare ignoring case. FieldByName raises "Field 'X' not found".
    Field& FieldByName(std::string_view name) const;
    Field* FindField(std::string_view name) const;
    // Moves on whenever the field list is made again (each open and close):
    // a field found before stays the same object while it has not moved.
    std::uint64_t FieldListSerial() const { return fieldListSerial_; }
    // Moves on only when a name may find another field than before: an open
    // that makes its fields anew. An open of the same columns takes the same
    // fields again under the same names, and this stays, so that fields found
    // by name while it holds are still the ones the names find.
    std::uint64_t FieldsByNameSerial() const { return fieldsByNameSerial_; }
    // Persistent fields, defined before opening and kept across Close/Open.
    // A data field takes the column of the same name; calculated and look-up
    // fields get their values from OnCalcFields and from LookupDataSet.
    Field& AddField(std::string name, FieldType type, int size = 0,
                    FieldKind kind = FieldKind::Data);
    void RemovePersistentFields();

    // Editing.
    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    // Asks the controls to write their pending edits (UpdateRecord event).
    void UpdateRecord();
    void CheckBrowseMode();

    // Bookmarks.
    Bookmark GetBookmark() const;
    void GotoBookmark(const Bookmark& bookmark);
    bool BookmarkValid(const Bookmark& bookmark) const;
    void FreeBookmark(Bookmark& bookmark) { bookmark = {}; }

    // Search. Locate makes the first matching record current (true) or
    // leaves the cursor (false); Lookup answers without moving. Key fields are
    // separated by ';', with one value per field.
    bool Locate(std::string_view keyFields, const rtl::Variant& keyValue,
                LocateOptions options = 0);
    bool Locate(std::string_view keyFields, const std::vector<rtl::Variant>& keyValues,
                LocateOptions options = 0);
    rtl::Variant Lookup(std::string_view keyFields, const std::vector<rtl::Variant>& keyValues,
                        std::string_view resultField);

    // Filtering: the Filter text (conditions on fields: = <> < > <= >=,
    // AND, OR, NOT, IS [NOT] NULL, parentheses, 'text' and numbers) and the
    // OnFilterRecord handler both apply while Filtered is set.
    const std::string& Filter() const { return filterText_; }
    void SetFilter(std::string text);
    bool Filtered() const { return filtered_; }
    void SetFiltered(bool filtered);
    FilterOptions GetFilterOptions() const { return filterOptions_; }
    void SetFilterOptions(FilterOptions options);

    // Controls.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }

    // Calculated and look-up fields of the current record again.
    void CalcFields();

    // Update cache (cached updates): status of the current record.
    UpdateStatus CurrentUpdateStatus() const;

    // Events, as Delphi's datasets raise them.
    Event BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    Event BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    Event BeforePost, AfterPost, BeforeCancel, AfterCancel;
    Event BeforeDelete, AfterDelete, OnNewRecord;
    Event BeforeScroll, AfterScroll, OnCalcFields;
    std::function<void(Dataset&, const rtl::EDatabaseError&, DataAction&)> OnPostError;
    std::function<void(Dataset&, bool& accept)> OnFilterRecord;

protected:
    // One row with its place in the update cache.
    struct Record {
        std::uint64_t id = 0;  // position in the store + 1
        RowValues values;
        // Values as last read from or applied to the database; kept from the
        // first cached change of the row until CommitUpdates.
        std::unique_ptr<RowValues> original;
        UpdateStatus status = UpdateStatus::Unmodified;
        bool gone = false;  // deleted for good (not in the update cache)
    };

    // A column of the data the descendant delivers on Open.
    struct ColumnInfo {
        std::string name;
        FieldType type = FieldType::Unknown;
        int size = 0;
        bool required = false;
        int digits = 0;  // whole digits a numeric column holds; 0 unbounded
        bool operator==(const ColumnInfo&) const = default;
    };
    // The columns that the persistent data fields describe.
    std::vector<ColumnInfo> PersistentColumns() const;

    // Descendants: describe the columns and deliver the rows. OpenData
    // returns the columns; rows come through AddFetchedRow after the fields
    // are bound (FetchRows is called once fields exist).
    virtual std::vector<ColumnInfo> OpenData() = 0;
    virtual void FetchRows() {}
    virtual void CloseData() {}
    // Writes one posted or deleted record: `values` are the new values
    // (Modified, Inserted), `old` the values before (Modified, Deleted).
    // Throwing leaves the dataset as it was before Post / Delete. Not called
    // while CachingUpdates() holds: the change then waits in the update cache.
    virtual void WriteRecord(const RowValues& values, const RowValues& old, UpdateStatus kind) {
        (void)values, (void)old, (void)kind;
    }
    virtual bool CachingUpdates() const { return false; }
    // The visible rows have an order of their own (SortView), so a posted
    // record may move.
    virtual bool HasOrder() const { return false; }
    // An edited record whose values change from `before` to `after` keeps
    // its place in that order (its sort columns compare equal), so a post
    // need not order the rows again.
    virtual bool KeepsPlace(const RowValues& before, const RowValues& after) const {
        (void)before, (void)after;
        return false;
    }

    // For FetchRows: appends a copy of `row` (one cell per field, in field
    // order) to the data, kept compactly with the other fetched rows.
    void AddFetchedRow(const RowValues& row);
    // The same for a row made in FetchArena (RowValues::NullsInArena): kept
    // as it is.
    void AddFetchedRow(RowValues&& row);
    RowArena& FetchArena() { return arena_; }
    // Removes every row (the dataset stays open).
    void ClearRows();
    // Data fields in column order (the field bound to column i, or null).
    const std::vector<Field*>& ColumnFields() const { return columnFields_; }

    // Update cache access for descendants.
    using RecordStore = std::deque<Record, RecycledAllocator<Record>>;
    RecordStore& Store() { return store_; }
    bool HasPendingUpdates() const;
    void ClearUpdateCache();
    void RevertUpdateCache();
    // Value of a field in a record (current or original values).
    rtl::Variant FieldValueIn(const Field& field, const RowValues& row) const;
    rtl::Variant OldFieldValueIn(const Field& field, const Record& record) const;

    // Rebuilds the visible rows (filter, order) keeping the current record.
    void RebuildView();
    // Orders the visible rows; the base keeps store order.
    virtual void SortView(std::vector<Record*>& view) { (void)view; }
    void Notify(DataEvent event, std::intptr_t info = 0);
    void CheckActive() const;
    void CloseNoEvents();
    [[noreturn]] void Error(const std::string& message) const;

private:
    friend class Field;
    friend class DataSource;

    // The row the fields read: the current record in browse state (inline:
    // it is on the path of every field read), else the edit buffer or the
    // record being calculated or filtered.
    const RowValues& activeRow() const {
        if (state_ == DatasetState::Browse && cur_ >= 0)
            return view_[static_cast<std::size_t>(cur_)]->values;
        return otherRow();
    }
    const RowValues& otherRow() const;
    RowValues& writableRow(const Field& field);
    rtl::Variant oldValueOf(const Field& field) const;
    void fieldChanged(Field& field);
    void bindFields(const std::vector<ColumnInfo>& columns);
    void setState(DatasetState state);
    void afterMove(DataEvent event, int distance);
    void moveTo(int position);
    int positionOf(const Bookmark& bookmark) const;
    void applyFilter();
    // Applies a changed filter setting; when that fails (a filter text that
    // does not parse or a row it cannot be tested on), `undo` puts the old
    // setting back and the rows are shown as before, then the error goes on.
    void refilter(const std::function<void()>& undo);
    void writePosted();
    void clearFieldFlags();
    void beginInsert(bool append);
    void checkRequired();
    void discardEdit();
    // Marks in editChanged_ the fields whose value in `edited` is not the
    // one of `restored` (numbers bit for bit).
    void markChanged(const RowValues& edited, const RowValues& restored);
    void calculate(RowValues& row);
    void evaluateOn(RowValues& row, DatasetState state, const std::function<void()>& fn);
    bool accepts(Record& record);
    int findRecord(const std::vector<Field*>& keys, const std::vector<rtl::Variant>& values,
                   LocateOptions options);
    std::vector<Field*> fieldsOf(std::string_view names) const;
    Record* current() const;
    void attach(DataSource* source);
    void detach(DataSource* source);

    std::string name_;
    DatasetState state_ = DatasetState::Inactive;
    bool readOnly_ = false;
    bool modified_ = false;
    bool bof_ = true;
    bool eof_ = true;

    std::vector<std::unique_ptr<Field>> persistentFields_;
    std::vector<std::unique_ptr<Field>> dynamicFields_;
    std::vector<Field*> fields_;
    std::vector<Field*> columnFields_;
    std::unordered_map<std::string, Field*, NameHash, NameEqual> fieldIndex_;  // by name, any case
    // The columns of the last open and, while closed, its index of the
    // default fields: an open of the same columns takes both again.
    std::vector<ColumnInfo> lastColumns_;
    std::unordered_map<std::string, Field*, NameHash, NameEqual> spareIndex_;
    std::uint64_t fieldListSerial_ = 0;
    std::uint64_t fieldsByNameSerial_ = 0;
    // The fields last found by name, by where the name's text lies: screens
    // ask for the same written names again and again. An entry answers only
    // for the field list it was found in and for the same characters, so
    // another text at the same place finds its own field.
    struct FoundByText {
        std::uint64_t fieldList = 0;  // FieldsByNameSerial + 1 when found; 0: empty
        Field* field = nullptr;
        unsigned char size = 0;
        char text[31] = {};
    };
    // Sets of two entries, as many sets as fields (at least 64), made when a
    // name is first found and made again when the field list outgrows them.
    static constexpr std::size_t kFoundByTextWays = 2;
    static constexpr unsigned kFoundByTextMinBits = 6;
    mutable std::unique_ptr<FoundByText[]> foundByText_;
    mutable unsigned foundByTextBits_ = kFoundByTextMinBits;
    bool hasCalcFields_ = false;

    RecordStore store_;          // every row in fetch / insert order, deleted ones too
    RowArena arena_;             // storage of the fetched rows
    std::vector<Record*> view_;  // visible rows in order
    int cur_ = -1;               // index into view_
    RowValues emptyRow_;         // what an empty dataset reads

    // Edit buffer: the row being edited or inserted.
    RowValues editRow_;
    int insertPos_ = -1;  // where it goes in view_
    int prevCur_ = -1;    // current record before Insert
    // The fields a cancelled edit had changed (by field index), kept for
    // the next cancel.
    std::vector<unsigned char> editChanged_;
    // The row being calculated (CalcFields state) or filtered (Filter state).
    RowValues* overrideRow_ = nullptr;

    std::string filterText_;
    std::unique_ptr<FilterExpression> filterExpr_;
    bool filtered_ = false;
    FilterOptions filterOptions_ = 0;

    int disableCount_ = 0;
    // Moves on with every event that may tell other values or another row
    // (all but state changes and UpdateRecord), also while controls are
    // disabled.
    std::uint64_t valueNotices_ = 0;
    DatasetState disabledState_ = DatasetState::Inactive;
    std::vector<DataSource*> sources_;
};

}  // namespace velta::db

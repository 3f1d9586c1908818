// The edit / insert state machine of a dataset and its update cache.
#include <algorithm>
#include <bit>
#include <cstdint>

#include "platform/db/dataset/Dataset.h"
#include "platform/rtl/Exceptions.h"

namespace velta::db {

void Dataset::clearFieldFlags() {
    for (Field* f : fields_)
        f->modified_ = false;
}

void Dataset::discardEdit() {
    editRow_ = RowValues();
    clearFieldFlags();
}

void Dataset::markChanged(const RowValues& edited, const RowValues& restored) {
    editChanged_.assign(fields_.size(), 1);
    for (std::size_t i = 0; i < fields_.size() && i < edited.size() && i < restored.size(); ++i) {
        const bool same = edited.KindAt(i) == RowValues::Kind::Float
                              ? restored.KindAt(i) == RowValues::Kind::Float &&
                                    std::bit_cast<std::uint64_t>(edited.FloatAt(i)) ==
                                        std::bit_cast<std::uint64_t>(restored.FloatAt(i))
                              : edited.SameCell(i, restored, i);
        editChanged_[i] = same ? 0 : 1;
    }
}

void Dataset::UpdateRecord() {
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert)
        Error("Dataset not in edit or insert mode");
    Notify(DataEvent::UpdateRecord);
}

void Dataset::CheckBrowseMode() {
    CheckActive();
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert)
        return;
    UpdateRecord();
    if (modified_)
        Post();
    else
        Cancel();
}

void Dataset::Edit() {
    if (state_ == DatasetState::Edit || state_ == DatasetState::Insert)
        return;
    CheckActive();
    if (view_.empty()) {
        Insert();
        return;
    }
    if (!CanModify())
        Error("Cannot modify a read-only dataset");
    if (BeforeEdit)
        BeforeEdit(*this);
    editRow_ = current()->values;
    clearFieldFlags();
    const std::uint64_t notices = valueNotices_;
    setState(DatasetState::Edit);
    if (state_ == DatasetState::Edit && notices == valueNotices_) {
        // The buffer holds the values of the row just shown.
        const KeptValues kept(*this, DataEvent::RecordChange);
        Notify(DataEvent::RecordChange, reinterpret_cast<std::intptr_t>(&kept));
    } else {
        Notify(DataEvent::RecordChange);
    }
    if (AfterEdit)
        AfterEdit(*this);
}

void Dataset::Insert() {
    beginInsert(false);
}

void Dataset::Append() {
    beginInsert(true);
}

void Dataset::beginInsert(bool append) {
    CheckBrowseMode();
    if (!CanModify())
        Error("Cannot modify a read-only dataset");
    if (BeforeInsert)
        BeforeInsert(*this);
    if (BeforeScroll)
        BeforeScroll(*this);
    prevCur_ = cur_;
    insertPos_ = append || cur_ < 0 ? static_cast<int>(view_.size()) : cur_;
    editRow_ = RowValues(fields_.size());
    clearFieldFlags();
    setState(DatasetState::Insert);
    bof_ = false;
    eof_ = append;
    try {
        calculate(editRow_);
        if (OnNewRecord)
            OnNewRecord(*this);
    } catch (...) {
        discardEdit();
        setState(DatasetState::Browse);
        cur_ = prevCur_;
        bof_ = eof_ = view_.empty();
        Notify(DataEvent::DataSetChange);
        throw;
    }
    modified_ = false;
    Notify(DataEvent::DataSetChange);
    if (AfterInsert)
        AfterInsert(*this);
    if (AfterScroll)
        AfterScroll(*this);
}

void Dataset::checkRequired() {
    for (Field* f : fields_)
        if (f->required_ && f->kind_ == FieldKind::Data &&
            editRow_.IsNull(static_cast<std::size_t>(f->index_)))
            Error("Field '" + f->DisplayLabel() + "' must have a value");
}

void Dataset::writePosted() {
    const bool caching = CachingUpdates();
    if (state_ == DatasetState::Insert) {
        if (!caching)
            WriteRecord(editRow_, emptyRow_, UpdateStatus::Inserted);
        Record& r = store_.emplace_back();
        r.id = store_.size();
        r.values = std::move(editRow_);
        r.status = caching ? UpdateStatus::Inserted : UpdateStatus::Unmodified;
        const int position = std::min(insertPos_, static_cast<int>(view_.size()));
        view_.insert(view_.begin() + position, &r);
        cur_ = position;
    } else {
        Record& r = *current();
        if (caching) {
            if (r.status == UpdateStatus::Unmodified) {
                r.original = std::make_unique<RowValues>(r.values);
                r.status = UpdateStatus::Modified;
            }
        } else {
            WriteRecord(editRow_, r.values, UpdateStatus::Modified);
        }
        r.values = std::move(editRow_);
    }
}

void Dataset::Post() {
    CheckActive();
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert)
        return;
    UpdateRecord();
    if (BeforePost)
        BeforePost(*this);
    checkRequired();
    const bool reorder =
        HasOrder() && (state_ == DatasetState::Insert || !KeepsPlace(current()->values, editRow_));
    for (;;) {
        try {
            writePosted();
            break;
        } catch (const rtl::EDatabaseError& e) {
            DataAction action = DataAction::Fail;
            if (OnPostError)
                OnPostError(*this, e, action);
            if (action == DataAction::Retry)
                continue;
            if (action == DataAction::Abort)
                rtl::Abort();
            throw;
        }
    }
    discardEdit();
    setState(DatasetState::Browse);
    if (reorder || filtered_)
        RebuildView();
    bof_ = eof_ = view_.empty();
    if (Record* r = current(); r && hasCalcFields_)
        calculate(r->values);
    Notify(DataEvent::DataSetChange);
    if (AfterPost)
        AfterPost(*this);
}

void Dataset::Cancel() {
    CheckActive();
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert)
        return;
    if (BeforeCancel)
        BeforeCancel(*this);
    const bool wasInsert = state_ == DatasetState::Insert;
    const Record* edited = wasInsert ? nullptr : current();
    RowValues buffer = std::move(editRow_);
    discardEdit();
    const std::uint64_t notices = valueNotices_;
    setState(DatasetState::Browse);
    if (wasInsert)
        cur_ = std::min(prevCur_, static_cast<int>(view_.size()) - 1);
    bof_ = eof_ = view_.empty();
    Record* r = current();
    if (r && hasCalcFields_)
        calculate(r->values);
    if (edited != nullptr && r == edited && state_ == DatasetState::Browse &&
        notices == valueNotices_) {
        // The same row, no rows added or removed: only the fields the edit
        // changed show other values.
        markChanged(buffer, r->values);
        const KeptValues kept(*this, DataEvent::DataSetChange, &editChanged_);
        Notify(DataEvent::DataSetChange, reinterpret_cast<std::intptr_t>(&kept));
    } else {
        Notify(DataEvent::DataSetChange);
    }
    if (AfterCancel)
        AfterCancel(*this);
}

void Dataset::Delete() {
    CheckActive();
    if (state_ == DatasetState::Insert) {
        Cancel();
        return;
    }
    if (view_.empty())
        Error("Cannot perform this operation on an empty dataset");
    if (!CanModify())
        Error("Cannot modify a read-only dataset");
    if (BeforeDelete)
        BeforeDelete(*this);
    if (BeforeScroll)
        BeforeScroll(*this);
    Record& r = *current();
    if (!CachingUpdates()) {
        WriteRecord(r.values, r.values, UpdateStatus::Deleted);
        r.gone = true;
        r.values = RowValues();
    } else if (r.status == UpdateStatus::Inserted) {
        r.gone = true;  // never reached the database: nothing to apply
        r.values = RowValues();
    } else {
        if (r.status == UpdateStatus::Unmodified)
            r.original = std::make_unique<RowValues>(r.values);
        r.status = UpdateStatus::Deleted;
    }
    discardEdit();
    setState(DatasetState::Browse);
    view_.erase(view_.begin() + cur_);
    cur_ = std::min(cur_, static_cast<int>(view_.size()) - 1);
    bof_ = eof_ = view_.empty();
    if (Record* c = current(); c && hasCalcFields_)
        calculate(c->values);
    Notify(DataEvent::DataSetChange);
    if (AfterDelete)
        AfterDelete(*this);
    if (AfterScroll)
        AfterScroll(*this);
}

// ---- update cache --------------------------------------------------------

UpdateStatus Dataset::CurrentUpdateStatus() const {
    CheckActive();
    if (state_ == DatasetState::Insert)
        return UpdateStatus::Inserted;
    const Record* r = current();
    return r ? r->status : UpdateStatus::Unmodified;
}

bool Dataset::HasPendingUpdates() const {
    return std::any_of(store_.begin(), store_.end(), [](const Record& r) {
        return !r.gone && r.status != UpdateStatus::Unmodified;
    });
}

void Dataset::ClearUpdateCache() {
    for (Record& r : store_) {
        if (r.gone)
            continue;
        if (r.status == UpdateStatus::Deleted) {
            r.gone = true;
            r.values = RowValues();
        }
        r.status = UpdateStatus::Unmodified;
        r.original.reset();
    }
}

void Dataset::RevertUpdateCache() {
    if (!Active())
        return;
    Cancel();
    for (Record& r : store_) {
        if (r.gone)
            continue;
        switch (r.status) {
            case UpdateStatus::Unmodified:
                break;
            case UpdateStatus::Inserted:
                r.gone = true;
                r.values = RowValues();
                break;
            case UpdateStatus::Modified:
            case UpdateStatus::Deleted:
                r.values = std::move(*r.original);
                break;
        }
        r.status = UpdateStatus::Unmodified;
        r.original.reset();
    }
    RebuildView();
    bof_ = eof_ = view_.empty();
    if (Record* c = current(); c && hasCalcFields_)
        calculate(c->values);
    Notify(DataEvent::DataSetChange);
}

}  // namespace velta::db

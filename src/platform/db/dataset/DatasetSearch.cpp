// The visible rows of a dataset (filter and order), Locate and Lookup.
#include <algorithm>
#include <utility>

#include "platform/db/dataset/Dataset.h"
#include "platform/db/dataset/FilterExpression.h"
#include "platform/db/dataset/ValueCompare.h"
#include "platform/rtl/Exceptions.h"

namespace velta::db {

using rtl::Variant;

// A row is visible when it is neither gone nor deleted and, with the filter on, both the filter
// text and the OnFilterRecord handler let it through. The handler is not asked about a row the
// text has already refused.
bool Dataset::accepts(Record& r) {
    if (r.gone || r.status == UpdateStatus::Deleted)
        return false;
    // Runs before the filter test, so a filter can use calculated values, and they are filled in
    // for accepted rows even with the filter off.
    calculate(r.values);
    if (!filtered_)
        return true;
    bool accept = true;
    evaluateOn(r.values, DatasetState::Filter, [&] {
        if (filterExpr_)
            accept = filterExpr_->Matches();
        // The handler receives accept as true, so one that leaves it alone keeps the row.
        if (accept && OnFilterRecord)
            OnFilterRecord(*this, accept);
    });
    return accept;
}

void Dataset::RebuildView() {
    // Outside Browse no record is remembered, and the cursor falls back to its old position.
    Record* keep = state_ == DatasetState::Browse ? current() : nullptr;
    const int oldCur = cur_;
    if (filtered_ && !filterText_.empty() && !filterExpr_)
        filterExpr_ = FilterExpression::Parse(filterText_, *this, filterOptions_);
    // Built aside, so a row the filter fails on leaves the view as it was.
    std::vector<Record*> view;
    view.reserve(store_.size());
    for (Record& r : store_)
        if (accepts(r))
            view.push_back(&r);
    SortView(view);
    view_.swap(view);
    auto it = keep ? std::find(view_.begin(), view_.end(), keep) : view_.end();
    // The cursor follows its record to the new position. If that record is no longer visible, the
    // old position is clamped: cursor 7 with 5 rows left becomes 4, and no rows gives -1.
    if (it != view_.end())
        cur_ = static_cast<int>(it - view_.begin());
    else
        cur_ = view_.empty() ? -1 : std::clamp(oldCur, 0, static_cast<int>(view_.size()) - 1);
}

void Dataset::applyFilter() {
    if (!Active())
        return;
    CheckBrowseMode();
    RebuildView();
    First();
}

// The caller has already stored the new setting, and undo puts the former one back if applying it
// throws.
void Dataset::refilter(const std::function<void()>& undo) {
    filterExpr_.reset();
    try {
        applyFilter();
    } catch (...) {
        undo();
        filterExpr_.reset();
        // The view is rebuilt under the restored setting. A second failure is swallowed so that
        // the caller gets the first one.
        try {
            if (Active() && state_ == DatasetState::Browse)
                RebuildView();
        } catch (...) {
        }
        throw;
    }
}

void Dataset::SetFilter(std::string text) {
    std::string before = std::exchange(filterText_, std::move(text));
    if (filtered_)
        refilter([&] { filterText_ = std::move(before); });
    else
        filterExpr_.reset();
}

void Dataset::SetFiltered(bool filtered) {
    if (filtered == filtered_)
        return;
    filtered_ = filtered;
    // The early return above guarantees a real change, so !filtered is the former value.
    refilter([&] { filtered_ = !filtered; });
}

void Dataset::SetFilterOptions(FilterOptions options) {
    const FilterOptions before = std::exchange(filterOptions_, options);
    if (filtered_)
        refilter([&] { filterOptions_ = before; });
    else
        filterExpr_.reset();
}

// Scans view_ in display order and returns the first match, so rows hidden by the filter are not
// found.
int Dataset::findRecord(const std::vector<Field*>& keys, const std::vector<Variant>& values,
                        LocateOptions options) {
    if (keys.size() != values.size())
        Error("Number of key values does not match the key fields");
    for (std::size_t pos = 0; pos < view_.size(); ++pos) {
        const RowValues& row = view_[pos]->values;
        bool all = true;
        for (std::size_t k = 0; k < keys.size() && all; ++k)
            all = KeyMatches(*keys[k], keys[k]->valueIn(row), values[k], options);
        if (all)
            return static_cast<int>(pos);
    }
    return -1;
}

bool Dataset::Locate(std::string_view keyFields, const Variant& keyValue, LocateOptions options) {
    return Locate(keyFields, std::vector<Variant>{keyValue}, options);
}

bool Dataset::Locate(std::string_view keyFields, const std::vector<Variant>& keyValues,
                     LocateOptions options) {
    CheckBrowseMode();
    const int position = findRecord(fieldsOf(keyFields), keyValues, options);
    if (position < 0)
        return false;
    moveTo(position);
    return true;
}

Variant Dataset::Lookup(std::string_view keyFields, const std::vector<Variant>& keyValues,
                        std::string_view resultField) {
    CheckActive();
    const Field& result = FieldByName(resultField);
    const int position = findRecord(fieldsOf(keyFields), keyValues, 0);
    if (position < 0)
        return Variant::Null();
    // Read straight from the found row; unlike Locate, the cursor does not move.
    return result.valueIn(view_[static_cast<std::size_t>(position)]->values);
}

}  // namespace velta::db

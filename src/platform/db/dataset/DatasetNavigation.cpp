// Navigation of a dataset: the current record, Bof / Eof and scroll events.
#include <algorithm>

#include "platform/db/dataset/Dataset.h"

namespace velta::db {

Dataset::Record* Dataset::current() const {
    if (cur_ < 0 || cur_ >= static_cast<int>(view_.size()))
        return nullptr;
    return view_[static_cast<std::size_t>(cur_)];
}

void Dataset::afterMove(DataEvent event, int distance) {
    if (Record* r = current(); r && hasCalcFields_)
        calculate(r->values);
    Notify(event, distance);
    if (AfterScroll)
        AfterScroll(*this);
}

int Dataset::RecordCount() const {
    CheckActive();
    return static_cast<int>(view_.size());
}

int Dataset::RecNo() const {
    CheckActive();
    if (state_ == DatasetState::Insert)
        return -1;
    return cur_ + 1;
}

void Dataset::First() {
    CheckBrowseMode();
    if (BeforeScroll)
        BeforeScroll(*this);
    cur_ = view_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = view_.empty();
    afterMove(DataEvent::DataSetChange, 0);
}

void Dataset::Last() {
    CheckBrowseMode();
    if (BeforeScroll)
        BeforeScroll(*this);
    cur_ = static_cast<int>(view_.size()) - 1;
    eof_ = true;
    bof_ = view_.empty();
    afterMove(DataEvent::DataSetChange, 0);
}

void Dataset::Next() {
    MoveBy(1);
}

void Dataset::Prior() {
    MoveBy(-1);
}

int Dataset::MoveBy(int distance) {
    CheckBrowseMode();
    if (BeforeScroll)
        BeforeScroll(*this);
    if (!((distance > 0 && !eof_) || (distance < 0 && !bof_)))
        return 0;
    bof_ = eof_ = false;
    const int last = static_cast<int>(view_.size()) - 1;
    int target = cur_ + distance;
    if (target > last) {
        target = last;
        eof_ = true;
    }
    if (target < 0) {
        target = 0;
        bof_ = true;
    }
    const int moved = target - cur_;
    cur_ = target;
    afterMove(DataEvent::DataSetScroll, moved);
    return moved;
}

void Dataset::SetRecNo(int recNo) {
    CheckBrowseMode();
    if (view_.empty())
        return;
    const int target = std::clamp(recNo, 1, static_cast<int>(view_.size())) - 1;
    if (target == cur_)
        return;
    if (BeforeScroll)
        BeforeScroll(*this);
    cur_ = target;
    bof_ = eof_ = false;
    afterMove(DataEvent::DataSetChange, 0);
}

void Dataset::moveTo(int position) {
    if (BeforeScroll)
        BeforeScroll(*this);
    cur_ = position;
    bof_ = eof_ = false;
    afterMove(DataEvent::DataSetChange, 0);
}

// ---- bookmarks -----------------------------------------------------------

Bookmark Dataset::GetBookmark() const {
    CheckActive();
    const Record* r = current();
    return r ? Bookmark{r->id} : Bookmark{};
}

int Dataset::positionOf(const Bookmark& bookmark) const {
    if (bookmark.id == 0 || bookmark.id > store_.size())
        return -1;
    const Record* r = &store_[bookmark.id - 1];
    auto it = std::find(view_.begin(), view_.end(), r);
    return it == view_.end() ? -1 : static_cast<int>(it - view_.begin());
}

bool Dataset::BookmarkValid(const Bookmark& bookmark) const {
    return Active() && positionOf(bookmark) >= 0;
}

void Dataset::GotoBookmark(const Bookmark& bookmark) {
    CheckBrowseMode();
    const int position = positionOf(bookmark);
    if (position < 0)
        Error("Record not found");
    moveTo(position);
}

}  // namespace velta::db

/*
 * Repeats one panel of controls over the records of a dataset, keeping the view position, the
 * texts of the panels and the panel's layout. The data link's callback marks the cached texts
 * dirty, and RowTexts rebuilds them at the next read by walking the dataset. TopRow scrolls from
 * CurrentRow and RecordCount, while LayOutPanel places the controls that PanelHeight then
 * measures. Rows count from 0 here but RecNo counts from 1, so ClickRow and CurrentRow convert.
 */
#include "platform/ui/DBCtrlGrid.h"

#include <algorithm>

#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/GridData.h"
#include "platform/ui/Layout.h"

namespace velta::ui {

namespace {

db::Dataset* DataOf(db::DataSource* source) {
    return source != nullptr ? source->DataSet() : nullptr;
}

constexpr int kPad = 4;

// The field a child of the panel shows, or null.
db::Field* FieldOf(Control& c) {
    // Only the kinds tested here give a field; another data-aware kind has an empty text in
    // RowTexts until it is added.
    if (auto* e = dynamic_cast<DBEdit*>(&c))
        return e->Field();
    if (auto* e = dynamic_cast<DBComboBox*>(&c))
        return e->Field();
    if (auto* e = dynamic_cast<DBCheckBox*>(&c))
        return e->Field();
    if (auto* e = dynamic_cast<DBText*>(&c))
        return e->Field();
    if (auto* e = dynamic_cast<DBDateEdit*>(&c))
        return e->Field();
    if (auto* e = dynamic_cast<DBLookupComboBox*>(&c))
        return e->Field();
    if (auto* e = dynamic_cast<DBMemo*>(&c))
        return e->Field();
    return nullptr;
}

}  // namespace

DBCtrlGrid::DBCtrlGrid(Component* owner, std::string name)
    : WinControl(owner, std::move(name)), link_(std::make_unique<GridDataLink>([this] {
          dirty_ = true;
          Changed("Data");
      })) {
    SetDefaultSize(200, 3 * 31);
    // A scroll leaves dirty_ alone: the texts of the records stay, only the current panel moves.
    link_->OnScrolled = [this] { Changed("Data"); };
}

DBCtrlGrid::~DBCtrlGrid() = default;

void DBCtrlGrid::SetDataSource(db::DataSource* source) {
    dataSource_ = source;
    link_->SetDataSource(source);
    dirty_ = true;
}

void DBCtrlGrid::SetRowCount(int rows) {
    rowCount_ = std::max(1, rows);
    Changed("RowCount");
}

int DBCtrlGrid::PanelHeight() const {
    if (panelHeight_ > 0)
        return panelHeight_;
    // Without a set height the lowest visible child decides: top 4 and height 23 give 27, plus
    // kPad 31.
    int bottom = 0;
    for (Control* c : ControlList()) {
        if (c->Visible())
            bottom = std::max(bottom, c->Top() + c->Height());
    }
    return bottom + kPad;
}

void DBCtrlGrid::ClickRow(int row) {
    db::Dataset* data = DataOf(dataSource_);
    if (data == nullptr || !data->Active())
        return;
    data->SetRecNo(row + 1);
}

int DBCtrlGrid::RecordCount() const {
    db::Dataset* data = DataOf(dataSource_);
    return data != nullptr && data->Active() ? data->RecordCount() : 0;
}

int DBCtrlGrid::CurrentRow() const {
    db::Dataset* data = DataOf(dataSource_);
    if (data == nullptr || !data->Active() || data->IsEmpty())
        return -1;
    return data->RecNo() - 1;
}

int DBCtrlGrid::TopRow() const {
    const int current = CurrentRow();
    const int count = RecordCount();
    // Scrolls no further than needed: with 3 rows, top 0 and current 5 the top becomes 3, showing
    // records 3 to 5.
    if (current >= 0) {
        if (current < topRow_)
            topRow_ = current;
        else if (current >= topRow_ + rowCount_)
            topRow_ = current - rowCount_ + 1;
    }
    // Fewer records may leave the old top too far down: 10 records with 3 rows allow at most 7,
    // and 2 records give 0.
    topRow_ = std::clamp(topRow_, 0, std::max(0, count - rowCount_));
    return topRow_;
}

const std::vector<std::vector<std::string>>& DBCtrlGrid::RowTexts() {
    db::Dataset* data = DataOf(dataSource_);
    if (data == nullptr || !data->Active()) {
        rowTexts_.clear();
        return rowTexts_;
    }
    // During an edit the last texts stand; a dirty_ already set stays set, so the first read back
    // in Browse rebuilds them.
    if (!dirty_ || data->State() != db::DatasetState::Browse)
        return rowTexts_;
    std::vector<std::vector<std::string>> rows;
    {
        link_->SetQuiet(true);
        // Ends the quiet time even when a read throws. Declared before the walk, it is destroyed
        // after it, so the link is still quiet while the walk finishes.
        struct Loud {
            GridDataLink& link;
            ~Loud() { link.SetQuiet(false); }
        } loud{*link_};
        DatasetWalk walk(*data);
        for (int i = 0; i < data->RecordCount(); ++i) {
            walk.MoveTo(i);
            std::vector<std::string> texts;
            for (Control* c : ControlList()) {
                db::Field* field = FieldOf(*c);
                texts.push_back(field != nullptr ? field->DisplayText() : std::string());
            }
            rows.push_back(std::move(texts));
        }
    }
    // Built aside and moved in last: an exception above keeps the former texts and dirty_.
    rowTexts_ = std::move(rows);
    dirty_ = false;
    return rowTexts_;
}

int DBCtrlGrid::LayOutPanel() {
    // One row, in the grid's order, across the width the scroll bar leaves.
    const int scroll = 18;
    std::vector<Control*> free;
    int declaredWidth = 0, fixed = 0;
    for (Control* c : ControlList()) {
        if (!c->Visible())
            continue;
        if (c->DeclaredBounds() & kDeclaredPosition)
            continue;
        free.push_back(c);
        if (c->DeclaredBounds() & kDeclaredWidth) {
            declaredWidth += c->Width();
            ++fixed;
        }
    }
    const int count = static_cast<int>(free.size());
    // With width 200 and three controls of no declared width, room is 200 - 18 - 16 = 166 and each
    // gets 55, at x 4, 63 and 122.
    const int room = Width() - scroll - kPad * (count + 1) - declaredWidth;
    // The test also avoids a division by zero when every width is declared. The minimum of 40 can
    // push controls past the right edge of a narrow grid.
    const int share = count > fixed ? std::max(40, room / (count - fixed)) : 0;
    int x = kPad, height = 0;
    for (Control* c : free) {
        const int width = (c->DeclaredBounds() & kDeclaredWidth) ? c->Width() : share;
        const int h = (c->DeclaredBounds() & kDeclaredHeight) ? c->Height() : 23;
        c->PlaceBounds(x, kPad, width, h);
        x += width + kPad;
        height = std::max(height, h);
    }
    // PanelHeight reads the children's bounds, so it has to come after they are placed.
    return rowCount_ * PanelHeight();
}

}  // namespace velta::ui

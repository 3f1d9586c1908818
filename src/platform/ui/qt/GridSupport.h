#pragma once

// What the grid views share: the modifier keys of a click, cell styles,
// the watch on a grid's dataset and the table widget they all show.

#include <utility>

#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/ui/GridData.h"
#include "platform/ui/qt/GridModel.h"

class QTableView;
class QWidget;

namespace velta::ui::qt {

class Session;

ShiftState CurrentShift();

void ApplyStyle(const CellStyle& style, GridCell& cell);
// A column's alignment on its cells (left: as the cell is).
void ApplyAlignment(Alignment alignment, GridCell& cell);

// Reading rows moves the dataset's cursor; a record being edited must not
// be posted by a repaint, so rows are read in browse state only.
inline bool Readable(db::Dataset* dataset) {
    return dataset != nullptr && dataset->Active() && dataset->State() == db::DatasetState::Browse;
}

// Hears every change of the grid's dataset (rows, values, the cursor, the
// state), also those made by code, and has the windows brought up to date.
// The view's own reading moves the cursor too: it is muted meanwhile, or
// each repaint would ask for the next.
class DatasetWatch : public db::DataLink {
public:
    explicit DatasetWatch(Session& session) : session_(session) {}
    void Follow(db::DataSource* source) {
        if (source != GetDataSource()) {
            SetDataSource(source);
            changed_ = true;
        }
    }
    // Something changed since the last call.
    bool TakeChanged() { return std::exchange(changed_, false); }
    class Mute {
    public:
        explicit Mute(DatasetWatch& watch) : watch_(watch), was_(watch.muted_) {
            watch.muted_ = true;
        }
        ~Mute() { watch_.muted_ = was_; }
        Mute(const Mute&) = delete;
        Mute& operator=(const Mute&) = delete;

    private:
        DatasetWatch& watch_;
        bool was_;
    };

    void ActiveChanged() override { Heard(); }
    void DataSetChanged() override { Heard(); }
    void DataSetScrolled(int) override { Heard(); }
    void RecordChanged(db::Field*) override { Heard(); }
    void StateChanged() override { Heard(); }
    void LayoutChanged() override { Heard(); }

private:
    void Heard();
    Session& session_;
    bool changed_ = true;
    bool muted_ = false;
};

// A table over `model` (which it then owns): whole rows selected, no
// editing until UseCellEditors, rows 18 pixels high.
QTableView* MakeTable(QWidget* parent, GridModel* model);
// The table's current cell follows the grid's current row and column.
void ShowCurrent(QTableView* table, int row, int column);
void SetColumnWidths(QTableView* table, GridSource& source);
// A column whose form gave it no width: as wide as its title and about as
// many characters as its field holds (within reason), `width` at least.
int FittingWidth(const QWidget& table, const QString& title, const db::Field* field, int width);

}  // namespace velta::ui::qt

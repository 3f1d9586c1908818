#pragma once

// Delphi's TDBCtrlGrid: a panel repeated for every record of its dataset.
// The controls put on the grid are the panel's; they edit the current
// record, and a renderer shows the other records' values in the other
// panels. RowCount panels show at once; the rest scroll.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace velta::db {
class DataSource;
}

namespace velta::ui {

class GridDataLink;

class DBCtrlGrid : public WinControl {
    VELTA_UI_CLASS("TDBCtrlGrid")
public:
    explicit DBCtrlGrid(Component* owner, std::string name = {});

    ~DBCtrlGrid() override;
    db::DataSource* DataSource() const { return dataSource_; }
    void SetDataSource(db::DataSource* source);
    // Panels shown at once.
    int RowCount() const { return rowCount_; }
    void SetRowCount(int rows);
    // The height of one panel (the form's, or what its controls need).
    int PanelHeight() const;
    void SetPanelHeight(int height) {
        panelHeight_ = height;
        LayoutChanged();
    }
    // The person clicks the panel of the record at `row` (from 0): it
    // becomes the current record.
    void ClickRow(int row);
    // Records of the dataset (0 when it is closed) and the current one
    // (from 0, -1 when none).
    int RecordCount() const;
    int CurrentRow() const;

    // What the panel of each record shows: per record, per child of the
    // grid, the text of the child's field (empty for a child without one).
    // Read while the dataset browses; kept while a record is edited.
    const std::vector<std::vector<std::string>>& RowTexts();
    // The first record shown (the current one is always in view).
    int TopRow() const;

    // Lays the panel's controls out in one row (those the form did not
    // place) and answers the grid's height for RowCount panels.
    int LayOutPanel();

private:
    db::DataSource* dataSource_ = nullptr;
    std::unique_ptr<GridDataLink> link_;
    bool dirty_ = true;
    int rowCount_ = 3;
    int panelHeight_ = 0;
    mutable int topRow_ = 0;
    std::vector<std::vector<std::string>> rowTexts_;
};

}  // namespace velta::ui

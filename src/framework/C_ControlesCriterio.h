#pragma once

// The two data controls of the criteria-grid filter: the control grid, a
// panel repeated for every record of its dataset whose controls edit the
// current record, and the navigator, whose buttons insert and delete records.

#include <string>

#include "platform/ui/Control.h"

namespace velta::db {
class DataSource;
}

class TDBCtrlGrid : public velta::ui::WinControl {
    VELTA_UI_CLASS("TDBCtrlGrid")
public:
    explicit TDBCtrlGrid(velta::ui::Component* AOwner, std::string name = {});

    velta::db::DataSource* DataSource() const { return dataSource_; }
    void SetDataSource(velta::db::DataSource* source) { dataSource_ = source; }
    // Rows shown at once.
    int RowCount() const { return rowCount_; }
    void SetRowCount(int rows) { rowCount_ = rows; }
    // The person clicks the panel of the record at `row` (from 0): it becomes
    // the current record.
    void ClickRow(int row);

private:
    velta::db::DataSource* dataSource_ = nullptr;
    int rowCount_ = 3;
};

// The navigator's buttons that the screens show.
enum TNavigateBtn : unsigned { nbInsert = 16, nbDelete = 32 };

class TDBNavigator : public velta::ui::WinControl {
    VELTA_UI_CLASS("TDBNavigator")
public:
    explicit TDBNavigator(velta::ui::Component* AOwner, std::string name = {});

    velta::db::DataSource* DataSource() const { return dataSource_; }
    void SetDataSource(velta::db::DataSource* source) { dataSource_ = source; }
    unsigned VisibleButtons() const { return visibleButtons_; }
    void SetVisibleButtons(unsigned buttons) { visibleButtons_ = buttons; }
    bool ConfirmDelete() const { return confirmDelete_; }
    void SetConfirmDelete(bool confirm) { confirmDelete_ = confirm; }
    // The person clicks one of the visible buttons; a hidden one raises
    // EInvalidOperation.
    void BtnClick(TNavigateBtn button);

private:
    velta::db::DataSource* dataSource_ = nullptr;
    unsigned visibleButtons_ = nbInsert | nbDelete;
    bool confirmDelete_ = true;
};

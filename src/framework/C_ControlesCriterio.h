#pragma once

// The two data controls of the criteria-grid filter: the control grid, a
// panel repeated for every record of its dataset whose controls edit the
// current record; the navigator, whose buttons insert and delete records, is
// the UI layer's.

#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/DBCtrls.h"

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

// The navigator is the UI layer's; the screens name its buttons as Delphi does.
using TDBNavigator = velta::ui::DBNavigator;
inline constexpr velta::ui::NavigateButton nbInsert = velta::ui::NavigateButton::nbInsert;
inline constexpr velta::ui::NavigateButton nbDelete = velta::ui::NavigateButton::nbDelete;

#pragma once

// The two data controls of the criteria-grid filter: the control grid, a
// panel repeated for every record of its dataset whose controls edit the
// current record, and the navigator, whose buttons insert and delete
// records. Both are the UI layer's; the screens name them as Delphi does.

#include "platform/ui/DBCtrlGrid.h"
#include "platform/ui/DBCtrls.h"

using TDBCtrlGrid = velta::ui::DBCtrlGrid;
using TDBNavigator = velta::ui::DBNavigator;
inline constexpr velta::ui::NavigateButton nbInsert = velta::ui::NavigateButton::nbInsert;
inline constexpr velta::ui::NavigateButton nbDelete = velta::ui::NavigateButton::nbDelete;

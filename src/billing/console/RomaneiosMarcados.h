#pragma once

// The loads ticked on the billing console's load grid.

#include <vector>

namespace velta::ui {
class GridTableView;
}

namespace billing {

// The keys of the ticked loads of the load grid, in grid order.
std::vector<double> RomaneiosMarcados(velta::ui::GridTableView& view);

}  // namespace billing

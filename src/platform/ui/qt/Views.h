#pragma once

// The families of views; MakeView asks each in turn for the control's kind.

#include <memory>

#include "platform/ui/qt/View.h"

namespace velta::ui::qt {

// Labels, panels, bevels, shapes, images, splitters, group boxes, scroll
// boxes, status and progress bars, and any other container.
std::unique_ptr<View> MakeStaticView(Session& session, Control& control);
// Buttons, speed and tool buttons, check boxes and radio buttons.
std::unique_ptr<View> MakeButtonView(Session& session, Control& control);
// Edits and memos, standard and of the kit.
std::unique_ptr<View> MakeTextView(Session& session, Control& control);
// Combo, list and lookup boxes, radio groups.
std::unique_ptr<View> MakeListView(Session& session, Control& control);
// Tool bars and page controls with their tab sheets.
std::unique_ptr<View> MakeContainerView(Session& session, Control& control);

// Grids bound to a dataset (the data grid, the kit's grid and its site) and
// the data navigator.
std::unique_ptr<View> MakeGridView(Session& session, Control& control);
// The kit's grid: bands over the column titles, group and footer rows, master
// rows that expand into their detail records.
std::unique_ptr<View> MakeKitGridView(Session& session, Control& control);

// The page viewer and the control grid.
std::unique_ptr<View> MakePageView(Session& session, Control& control);

// A plain container: its children placed at their bounds.
std::unique_ptr<View> MakePlainView(Session& session, Control& control);

}  // namespace velta::ui::qt

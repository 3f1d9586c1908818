#pragma once

// The layout of the controls whose form gives no bounds. A form of the
// system names its controls and their parents but seldom places them; the
// UI layer does, the same way for every backend:
// - within a parent, in the parent's order, below the controls the form
//   placed and inside what the aligned children leave free;
// - a label before an edit, a combo or another one-line input shares its
//   row, the inputs of a parent lined up in one column; a label before
//   anything else sits above it;
// - buttons follow each other in a row, wrapping at the parent's width;
//   check boxes and radio buttons stand one a row;
// - memos, lists, grids, panels, group boxes and page controls take the
//   parent's width; a container is as high as its content;
// - the buttons of a tool bar stand in one row, in their order.
// Bounds that the form gives (SetBounds, SetLeft, SetWidth, ...) are kept;
// a hidden control takes no room. Two visible controls overlap only where
// the form says so (aligned client areas, the pages of a page control, its
// own bounds).

#include <string_view>

namespace velta::ui {

class Control;
class Form;
class WinControl;

// Whether a change of `property` ("Visible", "Text", "Bounds", ...) on
// `control` can move controls: the form is laid out again before it shows
// (or its window is drawn) only after such a change.
bool ChangeMovesControls(const Control& control, std::string_view property);

// Lays out the form's controls. With `sizeForm` the form also takes the
// size of its content in the dimensions it did not give (done once, when it
// is first shown; later runs keep the window's size). Without it, a form
// whose layout is not stale stays as it is.
void LayOutForm(Form& form, bool sizeForm);

// The height the content of `container` needs at its present width (the
// children laid out on the way).
int LayOutContent(WinControl& container);

// The size a control takes when its form gives none (for a container: its
// content at `width`).
struct LayoutSize {
    int width = 0;
    int height = 0;
};
LayoutSize NaturalSize(Control& control, int width);

}  // namespace velta::ui

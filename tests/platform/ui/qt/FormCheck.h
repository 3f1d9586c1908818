#pragma once

// What a person must be able to rely on in every shown window: no two
// visible sibling controls on top of each other (a control placed over a
// client area counts as well) unless the form says so (the pages of a page
// control, a frame or picture the form placed behind a control it placed,
// and the controls named in FormCheck.cpp as laid over others on purpose),
// no control cut off by the edge of its parent, no caption, button text or
// column title wider than its room, no visible button without a caption or a
// picture, no page viewer that shows a single colour, and a default and a
// cancel button wherever a button closes the dialog with OK or Cancel.
// Answers one line per fault, naming the control and its geometry.

#include <string>
#include <vector>

namespace velta::ui {
class Form;
namespace qt {
class QtBackend;
}
}  // namespace velta::ui

namespace velta::test {

std::vector<std::string> CheckShownForm(ui::qt::QtBackend& backend, const ui::Form& form);

}  // namespace velta::test

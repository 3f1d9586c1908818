#pragma once

// What a person must be able to rely on in every shown window: no two
// visible controls on top of each other unless the form says so (an aligned
// client area, the pages of a page control, a frame or picture the form
// placed behind a control it placed), no control cut off by the edge of its
// parent, no caption or column title wider than its room, no visible button
// without a caption or a picture, no page viewer that shows a single colour.
// Answers one line per fault.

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

#pragma once

// The pictures of glyph buttons, drawn here with the painter (no picture
// file is shipped): a button names its glyph; a name without a picture
// gives a null icon, and the button shows its hint as text instead.

#include <QIcon>

#include <string>

namespace velta::ui::qt {

QIcon GlyphIcon(const std::string& glyph);

}  // namespace velta::ui::qt

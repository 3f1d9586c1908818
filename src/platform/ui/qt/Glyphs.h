#pragma once

// The pictures of glyph buttons, drawn here with the painter (no picture
// file is shipped): a button names its glyph; a name without a picture
// gives a null icon, and the button shows its hint as text instead.

#include <QIcon>

#include <string>

namespace velta::ui::qt {

QIcon GlyphIcon(const std::string& glyph);

// The glyph that a caption-less button names by its hint alone, where the
// hint says what the button's picture shows by convention ("Pesquisa ...",
// "Selecionar Todos", "Desmarcar Todos", "Inverter Seleção"); empty for
// any other hint.
std::string GlyphOfHint(const std::string& hint);

}  // namespace velta::ui::qt

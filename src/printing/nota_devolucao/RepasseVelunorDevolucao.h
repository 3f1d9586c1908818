#pragma once

// The Velunor plants' hand-off: a return in view of company 4 goes whole to
// the Crivetta form, of company 5 to the Sarnelo form, and the call then
// ends silently; for any other company it returns and the caller prints.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

namespace velta::printing {

// `avisa`: a company that cannot be read is warned of and counts as none.
void RepassaPlantaVelunor(ui::Component* owner, textprint::TextPrinter& rd, const char* tag,
                          bool avisa);

}  // namespace velta::printing

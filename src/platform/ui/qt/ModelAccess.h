#pragma once

// Reads the look of any control. The model publishes Color and Font only on
// the kinds that have them; a renderer paints every kind, so it reads them
// through the base class.

#include "platform/ui/Control.h"

namespace velta::ui::qt {

class ModelAccess : public Control {
public:
    static const ui::Font& FontOf(const Control& control) {
        using Getter = const ui::Font& (Control::*)() const;
        Getter getter = &ModelAccess::Font;
        return (control.*getter)();
    }
    static ui::Color ColorOf(const Control& control) {
        using Getter = ui::Color (Control::*)() const;
        Getter getter = &ModelAccess::Color;
        return (control.*getter)();
    }
};

}  // namespace velta::ui::qt

#pragma once

// What a test or a tool sees of the Qt backend's windows: the window of a
// form, the widget of a control, and a picture of a window. Includes Qt:
// not for business code.

#include <QImage>
#include <QWidget>

namespace velta::ui {
class Control;
class Form;
}  // namespace velta::ui

namespace velta::ui::qt {

class QtBackend;

// The window that shows the form (null while it was never shown).
QWidget* WindowOf(QtBackend& backend, const Form& form);
// The widget that shows the control (null while its form is not shown).
QWidget* WidgetOf(QtBackend& backend, const Control& control);
// Lets the posted updates run, then draws the form's window.
QImage Grab(QtBackend& backend, const Form& form);

}  // namespace velta::ui::qt

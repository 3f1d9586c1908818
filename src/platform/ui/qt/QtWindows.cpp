#include "platform/ui/qt/QtWindows.h"

#include <QCoreApplication>

#include "platform/ui/qt/FormWindow.h"
#include "platform/ui/qt/QtBackend.h"
#include "platform/ui/qt/Session.h"

namespace velta::ui::qt {

QWidget* WindowOf(QtBackend& backend, const Form& form) {
    return backend.session().WindowOf(&form);
}

QWidget* WidgetOf(QtBackend& backend, const Control& control) {
    View* view = backend.session().ViewOf(&control);
    return view != nullptr ? view->ExistingWidget() : nullptr;
}

QImage Grab(QtBackend& backend, const Form& form) {
    QCoreApplication::processEvents();
    backend.session().SyncAll();
    QWidget* window = WindowOf(backend, form);
    if (window == nullptr)
        return {};
    return window->grab().toImage();
}

}  // namespace velta::ui::qt

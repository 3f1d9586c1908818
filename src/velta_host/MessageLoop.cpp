#include "velta_host/MessageLoop.h"

#ifdef VELTA_HOST_WITH_QT
#include <QGuiApplication>
#include <QWindow>
#endif

namespace velta::host_program {

void RunWhileWindowsShow() {
#ifdef VELTA_HOST_WITH_QT
    // The library started Qt in this process when it showed a window.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible()) {
            QCoreApplication::exec();
            return;
        }
    }
#endif
}

}  // namespace velta::host_program

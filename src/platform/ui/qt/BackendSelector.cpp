#include "platform/ui/qt/BackendSelector.h"

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/ui/Application.h"
#include "platform/ui/qt/QtBackend.h"

namespace velta::ui::qt {

namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

UiEnvironment UiEnvironment::FromProcess() {
    return {Env("DISPLAY"), Env("WAYLAND_DISPLAY"), Env("QT_QPA_PLATFORM"), Env("VELTA_UI")};
}

BackendChoice ChooseBackend(const UiEnvironment& environment) {
    if (environment.veltaUi == "headless")
        return BackendChoice::Headless;
    if (!environment.qpaPlatform.empty() || !environment.display.empty() ||
        !environment.waylandDisplay.empty())
        return BackendChoice::Qt;
    return BackendChoice::Headless;
}

bool XDisplayReachable(const std::string& display) {
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(display.c_str(), &screen);
    const bool reachable = connection != nullptr && xcb_connection_has_error(connection) == 0;
    if (connection != nullptr)
        xcb_disconnect(connection);
    return reachable;
}

BackendChoice SelectBackend() {
    const UiEnvironment environment = UiEnvironment::FromProcess();
    BackendChoice choice = ChooseBackend(environment);
    const bool onX = environment.qpaPlatform == "xcb" ||
                     (environment.qpaPlatform.empty() && environment.waylandDisplay.empty());
    if (choice == BackendChoice::Qt && onX && !XDisplayReachable(environment.display)) {
        std::fprintf(stderr,
                     "velta: the display '%s' cannot be reached; the screens run headless\n",
                     environment.display.c_str());
        choice = BackendChoice::Headless;
    }
    if (choice == BackendChoice::Qt) {
        // The application object is made first, so that it outlives the
        // backend, which hands it back its default backend when it goes.
        App();
        static std::unique_ptr<QtBackend> backend;
        if (!backend)
            backend = std::make_unique<QtBackend>();
        App().SetBackend(backend.get());
    }
    return choice;
}

}  // namespace velta::ui::qt

#include "platform/ui/qt/BackendSelector.h"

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

BackendChoice SelectBackend() {
    const BackendChoice choice = ChooseBackend(UiEnvironment::FromProcess());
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

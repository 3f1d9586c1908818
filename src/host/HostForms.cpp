#include "host/HostForms.h"

#include <exception>

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormRegistry.h"

namespace velta::host {

std::vector<RegisteredScreen> ListRegisteredForms() {
    std::vector<RegisteredScreen> screens;
    for (const ui::FormClass& registered : ui::RegisteredFormClasses()) {
        RegisteredScreen screen{registered.name, registered.folder, {}, {}};
        try {
            ui::Form* form = registered.create(&ui::App());
            struct FreeAfterReading {
                ui::Form* form;
                ~FreeAfterReading() { ui::Free(form); }
            } freeAfterReading{form};
            screen.caption = form->Caption();
        } catch (const std::exception& error) {
            screen.failure = error.what();
        }
        screens.push_back(std::move(screen));
    }
    return screens;
}

}  // namespace velta::host

// Chooses the backend when libvelta.so is loaded, before the library's own
// start-up creates its forms (that start-up may still put the unattended
// backend of a scripted run in its place). Linked only into the shared
// library: nothing refers to this unit, so programs that link the backend's
// static library do not get it.

#include "platform/ui/qt/BackendSelector.h"

namespace {

__attribute__((constructor(200))) void ChooseBackendAtLoad() {
    try {
        velta::ui::qt::SelectBackend();
    } catch (...) {
        // Without a working Qt the library stays headless.
    }
}

}  // namespace

#pragma once

// The choice of the user-interface backend at start-up: the Qt backend when
// there is a screen to show windows on (a display, or QT_QPA_PLATFORM naming
// a Qt platform such as "offscreen"), otherwise the headless backend that
// tests and scripted runs drive.

#include <string>

namespace velta::ui::qt {

enum class BackendChoice { Headless, Qt };

// What the environment asks for: DISPLAY or WAYLAND_DISPLAY set, or
// QT_QPA_PLATFORM set, gives Qt. VELTA_UI=headless forces the headless one.
struct UiEnvironment {
    std::string display, waylandDisplay, qpaPlatform, veltaUi;
    static UiEnvironment FromProcess();
};
BackendChoice ChooseBackend(const UiEnvironment& environment);

// An X display can be reached at `display` (Qt would end the process when
// it cannot).
bool XDisplayReachable(const std::string& display);

// Installs the Qt backend as the application's backend when the process
// environment asks for it (once; it lives as long as the process). Leaves
// the backend in force otherwise. An X display that cannot be reached keeps
// the headless backend, with one line on stderr saying so. Answers the
// choice made.
BackendChoice SelectBackend();

}  // namespace velta::ui::qt

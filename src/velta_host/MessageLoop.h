#pragma once

namespace velta::host_program {

// The host's message loop while the library shows windows of its own (a
// modeless console): runs until the last of them is closed. Returns at once
// when the library shows none (no display: the headless interface).
void RunWhileWindowsShow();

}  // namespace velta::host_program

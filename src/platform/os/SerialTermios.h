#pragma once

// Only for the serial port's own code and its tests: brings in <termios.h>.
#include <termios.h>

#include "platform/os/SerialPort.h"

namespace velta::os {

// Puts the settings into a port's termios (raw mode, no waiting reads). A
// speed of 14 400 baud is left out here: termios has no constant for it.
void ApplySerialSettings(termios& t, const SerialSettings& settings);

}  // namespace velta::os

#pragma once

namespace velta::os {

// Sets a speed termios has no constant for (14 400 baud) through termios2;
// raises on failure.
void SetCustomBaud(int fd, int baud);

}  // namespace velta::os

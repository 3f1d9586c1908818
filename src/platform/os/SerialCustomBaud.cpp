// Kept apart: <asm/termbits.h> clashes with <termios.h>.
#include "platform/os/SerialCustomBaud.h"

#include <asm/ioctls.h>
#include <asm/termbits.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

extern "C" int ioctl(int fd, unsigned long request, ...);

namespace velta::os {

void SetCustomBaud(int fd, int baud) {
    struct termios2 t {};
    if (ioctl(fd, TCGETS2, &t) != 0)
        throw std::runtime_error(std::string("TCGETS2: ") + std::strerror(errno));
    t.c_cflag &= ~CBAUD;
    t.c_cflag |= BOTHER;
    t.c_cflag &= ~(CBAUD << IBSHIFT);
    t.c_cflag |= BOTHER << IBSHIFT;
    t.c_ispeed = static_cast<speed_t>(baud);
    t.c_ospeed = static_cast<speed_t>(baud);
    if (ioctl(fd, TCSETS2, &t) != 0)
        throw std::runtime_error(std::string("TCSETS2: ") + std::strerror(errno));
}

}  // namespace velta::os

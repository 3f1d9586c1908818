#include "platform/os/Workstation.h"

#include <limits.h>
#include <unistd.h>

#include <cstdlib>

namespace velta::os {

std::string GetEnvironmentVariable(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    return value ? std::string(value) : std::string();
}

std::string ComputerName() {
    char name[HOST_NAME_MAX + 1] = {};
    if (gethostname(name, sizeof name - 1) != 0)
        return {};
    return name;
}

}  // namespace velta::os

#pragma once

#include <string>
#include <string_view>

namespace velta::os {

// The value of an environment variable; empty when it is not set.
std::string GetEnvironmentVariable(std::string_view name);

// The computer's host name as the system reports it.
std::string ComputerName();

}  // namespace velta::os

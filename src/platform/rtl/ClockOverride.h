#pragma once

namespace velta::rtl {

// True while SetClockOverride (DateTime.h) holds the local clock: a database
// server then takes its SYSDATE from Now(), as the embedded engine does.
bool HasClockOverride();

}  // namespace velta::rtl

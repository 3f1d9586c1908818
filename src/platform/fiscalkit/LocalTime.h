#pragma once

// The workstation's clock as the kit's components read it: for certificate
// checks, and with its offset as the authorities write dhRecbto.

#include <string>

#include "platform/rtl/DateTime.h"

namespace velta::fiscalkit {

rtl::TDateTime LocalNow();
// "YYYY-MM-DDThh:mm:ss-03:00" (the offset of the local zone).
std::string LocalDateTimeWithOffset();

}  // namespace velta::fiscalkit

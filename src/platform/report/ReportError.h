#pragma once

#include "platform/report/support/PrintError.h"

namespace velta::report {

// A report that cannot be built or printed as defined: the message names the
// report and the band or element ("report 'R', element 'lblTotal': ...").
class EReportError : public EPrintError {
public:
    using EPrintError::EPrintError;
};

}  // namespace velta::report

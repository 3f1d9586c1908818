#pragma once

#include <string>

#include "platform/rtl/Exceptions.h"

namespace velta::report {

// A fault of printing or rendering: a missing font, an image that is not an
// image, a barcode value its symbology does not allow, a print queue that
// refused the job. The message names the element or the resource concerned.
class EPrintError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

}  // namespace velta::report

#pragma once

#include "platform/rtl/Exceptions.h"

namespace velta::office {

// A document that cannot be read, merged, written, converted or printed, or
// a word processor that is not available; the message says which and why.
class EOfficeError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

}  // namespace velta::office

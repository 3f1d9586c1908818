#pragma once

// What every harness shares: an exception of the system's own (rtl::Exception,
// a message for the person) is an accepted outcome; anything else escaping a
// parser is a finding.
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "platform/rtl/Exceptions.h"

namespace velta::fuzz {

template <typename F>
void Guard(F&& body) {
    try {
        body();
    } catch (const rtl::Exception&) {
        // a clear error: fine
    } catch (const std::exception& e) {
        std::fprintf(stderr, "foreign exception escaped: %s\n", e.what());
        std::abort();
    }
}

}  // namespace velta::fuzz

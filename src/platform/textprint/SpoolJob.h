#pragma once

#include <string>
#include <utility>

#include "platform/report/support/Spooler.h"

namespace velta::textprint {

// A closed job rendered to its printer data, with where the data goes, held
// until it is released. Rendering and releasing are apart so that what the
// printed papers record (their numbers, the "printed" marks) can be stored
// in between: a job is released only once that is committed, and a job
// that is never released prints nothing.
class SpoolJob {
public:
    SpoolJob(std::string data, report::SpoolTarget target)
        : data_(std::move(data)), target_(std::move(target)) {}

    const std::string& Data() const { return data_; }
    const report::SpoolTarget& Target() const { return target_; }

    // Hands the data to the printer through the process's print service
    // (the print manager or the device file). The service's error (a refused
    // or stopped job, a device that cannot be written) passes on.
    void Release() const;

private:
    std::string data_;
    report::SpoolTarget target_;
};

}  // namespace velta::textprint

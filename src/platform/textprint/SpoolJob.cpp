#include "platform/textprint/SpoolJob.h"

#include "platform/textprint/PrintService.h"

namespace velta::textprint {

void SpoolJob::Release() const {
    CurrentPrintService().Print(data_, target_);
}

}  // namespace velta::textprint

// Schema validation of received documents, as the document server runs it
// for every authorised NF-e: most inputs are refused, and LeakSanitizer
// (on in this build) reports any memory a refusal leaves behind.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/fiscalkit/SchemaValidator.h"

using namespace velta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fiscalkit::SchemaValidator validator(std::string(VELTA_DATA_DIR) +
                                                      "/fiscal/schemas/nfe_v4_0/procNFe_v4.00.xsd");
    fuzz::Guard([&] {
        (void)validator.Validate(std::string_view(reinterpret_cast<const char*>(data), size));
    });
    return 0;
}

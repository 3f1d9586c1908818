// Stored report layouts (JSON).
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/report/Report.h"

using namespace velta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    fuzz::Guard([&] {
        report::Report r;
        r.LoadFromJson(json);
        (void)r.SaveToJson();
    });
    return 0;
}

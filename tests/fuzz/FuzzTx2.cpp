// TX2 texts as the kit converts them: NF-e and CT-e into schema-checked XML,
// MDF-e records. Input: a selector byte, then the text.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/fiscalkit/CteBuilder.h"
#include "platform/fiscalkit/NfeBuilder.h"
#include "platform/fiscalkit/Tx2.h"

using namespace velta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    static const fiscalkit::NfeBuilder nfe(fiscalkit::NfeSchemaFolder(""));
    static const fiscalkit::CteBuilder cte(fiscalkit::CteSchemaFolder(""));
    const std::string_view texto(reinterpret_cast<const char*>(data) + 1, size - 1);
    fuzz::Guard([&] {
        switch (data[0] % 4) {
            case 0:
                (void)nfe.Convert(texto);
                break;
            case 1:
                (void)cte.Convert(texto);
                break;
            case 2:
                (void)fiscalkit::ParseTx2Records(texto, "enviMDFe", true);
                break;
            default:
                (void)fiscalkit::ParseTx2Nfe(texto);
                break;
        }
    });
    return 0;
}

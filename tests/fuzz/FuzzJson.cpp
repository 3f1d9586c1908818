// JSON replies of the outside APIs (card checkout, webhook): the depth check
// every reader runs first, the parser and the checkout's reading of an
// object. Input: the reply's text.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "FuzzSupport.h"
#include "integrations/Cielo.API.Checkout_Json.h"
#include "platform/net/JsonReply.h"

using namespace velta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view texto(reinterpret_cast<const char*>(data), size);
    fuzz::Guard([&] {
        net::CheckJsonDepth(texto, "Resposta");
        // What passed the check is parsed, copied, compared and written
        // back without running out of stack.
        const nlohmann::json objeto = nlohmann::json::parse(texto, nullptr, false);
        const nlohmann::json copia = objeto;
        if (!(copia == objeto) && !objeto.is_discarded())
            std::abort();
        (void)objeto.dump();
        (void)integrations::checkout::LeObjeto(texto);
    });
    return 0;
}

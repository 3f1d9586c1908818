// The trip providers' JSON replies: read by the one checked reader, searched
// for a field at any depth (the console's look-up) and their secrets masked
// for the log. Input: the reply's text.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzSupport.h"
#include "integrations/monitoramento/CamposJson.h"
#include "integrations/monitoramento/Segredos.h"
#include "platform/net/JsonText.h"

using namespace velta;
namespace monitoramento = velta::integrations::monitoramento;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string texto(reinterpret_cast<const char*>(data), size);
    fuzz::Guard([&] {
        (void)monitoramento::MascaraSegredos(texto);
        const nlohmann::json objeto = net::ParseJsonOrDiscarded(texto);
        if (objeto.is_discarded())
            return;
        for (const char* nome : {"id", "success", "token", "status", "viagem"}) {
            std::string valor;
            (void)monitoramento::BuscaCampoJson(objeto, nome, valor);
            (void)monitoramento::CampoJson(objeto, nome);
        }
        (void)objeto.dump();
    });
    return 0;
}

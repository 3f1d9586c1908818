// The slip service's JSON replies as registration and printing read them:
// the situation, the ids of a success and of a failure, the error text and
// the print protocol. Input: the reply's text.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "receivables/plugboleto/U_PlugBoleto.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string texto(reinterpret_cast<const char*>(data), size);
    velta::fuzz::Guard([&] { (void)SituacaoInclusaoPlugBoleto(texto); });
    velta::fuzz::Guard([&] { (void)IdIntegracaoSucesso(texto); });
    velta::fuzz::Guard([&] { (void)IdIntegracaoFalha(texto); });
    velta::fuzz::Guard([&] { (void)MensagemErroPlugBoleto(texto); });
    velta::fuzz::Guard([&] { (void)ProtocoloImpressaoPlugBoleto(texto); });
    return 0;
}

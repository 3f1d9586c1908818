// Requests as the local peers read them: the SEFAZ simulator's services
// (schema, signature and key checks before anything is granted). Input: a
// selector byte for the service, then the request body.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "peers/sefaz/SefazSimulator.h"

using namespace velta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    static const char* const servicos[] = {
        "NFeAutorizacao4",    "NFeRetAutorizacao4",   "NFeConsultaProtocolo4", "NFeRecepcaoEvento4",
        "NFeInutilizacao4",   "CadConsultaCadastro4", "NFeStatusServico4",     "CTeRecepcaoSincV4",
        "CTeConsultaV4",      "CTeRecepcaoEventoV4",  "MDFeRecepcaoSinc",      "MDFeConsulta",
        "MDFeRecepcaoEvento", "NFeDistribuicaoDFe"};
    static peers::SefazSimulator simulador(
        peers::SefazOptions{std::string(VELTA_DATA_DIR) + "/fiscal/schemas", 2});
    const std::string corpo(reinterpret_cast<const char*>(data) + 1, size - 1);
    const char* servico = servicos[data[0] % (sizeof servicos / sizeof *servicos)];
    fuzz::Guard([&] { (void)simulador.Handle("SP", servico, corpo, "11222333000181"); });
    return 0;
}

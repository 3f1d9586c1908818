// The transport-management service's SOAP 1.2 replies: the envelope of an
// operation, its Objeto and every reader of a reply (protocols, the load's
// situation, CT-e, MDF-e, the cancellation). Input: a selector byte naming
// the operation, then the reply's text.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "logistics/multicte/MultiCteServico.h"
#include "logistics/multicte/RespostaMultiCte.h"

using namespace velta;
using namespace velta::logistics::multicte;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    static const char* const kOperacoes[] = {
        "AdicionarCarga",      "BuscarSituacaoCarga", "SolicitarCancelamentoDaCarga",
        "BuscarCTesPorCarga",  "BuscarMDFesPorCarga", "ConsultarDetalhesCancelamentoDaCarga",
        "IntegrarNotasFiscais"};
    const char* operacao = kOperacoes[data[0] % 7];
    const std::string texto(reinterpret_cast<const char*>(data) + 1, size - 1);
    fuzz::Guard([&] {
        const TResposta r = LeResposta(texto, operacao);
        (void)ObjetoXml(r);
        fuzz::Guard([&] { (void)LeProtocolos(r); });
        fuzz::Guard([&] { (void)LeTextoObjeto(r); });
        fuzz::Guard([&] { (void)LeSituacaoCarga(r); });
        fuzz::Guard([&] { (void)LeCTes(r); });
        fuzz::Guard([&] { (void)LeMDFes(r); });
        fuzz::Guard([&] { (void)LeCancelamento(r); });
    });
    return 0;
}

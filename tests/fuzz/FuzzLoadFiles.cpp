// The load's files from outside: the station's order weights file and the
// warehouse return file cut by a layout. Input: a selector byte, then the
// file's text (for the warehouse file a layout byte first).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "billing/load_detail/ArquivoPesos.h"
#include "billing/load_detail/ArquivoRetornoArmazem.h"
#include "platform/rtl/WholeNumber.h"

using namespace velta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const std::string_view texto(reinterpret_cast<const char*>(data) + 2, size - 2);
    fuzz::Guard([&] {
        if (data[0] % 2 == 0) {
            for (const arquivo_pesos::Caixa& c : arquivo_pesos::LeTexto(texto, "000012.EXP")) {
                if (c.numeroCaixa.empty() || c.linha < 1)
                    std::abort();  // a box line always names its box and line
                (void)rtl::WholeNumberText(c.codigoProduto);
            }
            return;
        }
        // A layout of the fields the import reads, its widths from the
        // second byte.
        const int largura = 1 + data[1] % 12;
        const std::vector<retorno_armazem::CampoLayout> layout = {
            {"SEQUENCIAL_PEDIDO", 1, 6},
            {"CODIGO_PRODUTO", 7, largura},
            {"QUANTIDADE", 7 + largura, 5},
            {"PESO", 12 + largura, 8},
            {"CODIGO_BARRA", 20 + largura, 10}};
        const retorno_armazem::Cortador cortador(layout);
        for (std::string_view linha : retorno_armazem::LinhasDe(texto)) {
            const auto l = cortador.Corta(linha);
            for (auto campo :
                 {retorno_armazem::Campo::SequencialPedido, retorno_armazem::Campo::CodigoProduto,
                  retorno_armazem::Campo::Quantidade, retorno_armazem::Campo::Peso})
                if (l[campo])
                    if (const auto v = retorno_armazem::NumeroPonto(*l[campo]))
                        (void)rtl::WholeNumberText(*v);
            (void)retorno_armazem::CortaLinha(std::string(linha), layout);
        }
    });
    return 0;
}

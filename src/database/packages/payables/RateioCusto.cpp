/*
 * Splits an amount in whole cents and makes the last share absorb the rounding, so the shares add
 * up to the amount whatever the earlier ones rounded to.
 */
#include "database/packages/payables/RateioCusto.h"

#include <cstdint>

namespace velta::database {

std::vector<rtl::Currency> RateioProporcional(rtl::Currency total,
                                              const std::vector<rtl::Currency>& pesos) {
    std::vector<rtl::Currency> partes;
    // The sum and the products are 128-bit, since cents times a raw weight can exceed 64 bits.
    __int128 soma = 0;
    for (const rtl::Currency& p : pesos)
        soma += p.Raw();
    if (pesos.empty() || soma == 0)
        return partes;
    const __int128 centavos = total.Cents();
    std::int64_t distribuido = 0;
    for (std::size_t i = 0; i + 1 < pesos.size(); ++i) {
        // Rounded to the nearest cent, a half going away from zero.
        const __int128 num = centavos * pesos[i].Raw() * 2;
        __int128 parte = num / soma;
        // The quotient is in half cents: 1.00 over three equal weights gives 66, hence 33, 33 and
        // a last 34.
        parte = parte >= 0 ? (parte + 1) / 2 : (parte - 1) / 2;
        partes.push_back(rtl::Currency::FromCents(static_cast<std::int64_t>(parte)));
        distribuido += static_cast<std::int64_t>(parte);
    }
    partes.push_back(rtl::Currency::FromCents(static_cast<std::int64_t>(centavos) - distribuido));
    return partes;
}

}  // namespace velta::database

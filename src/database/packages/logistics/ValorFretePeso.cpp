#include "database/packages/logistics/ValorFretePeso.h"

#include <cmath>
#include <cstdint>

namespace velta::database {

namespace {

// A whole number divided by `d`, the half to the even neighbour.
__int128 DivideMeioPar(__int128 x, __int128 d) {
    __int128 q = x / d;
    __int128 r = x % d;
    if (r < 0) {
        r += d;
        --q;
    }
    if (2 * r > d || (2 * r == d && (q % 2) != 0))
        ++q;
    return q;
}

}  // namespace

rtl::Currency ValorFretePeso(double pesoKg, rtl::Currency valorTonelada) {
    // Grams times ten-thousandths, over the grams of a tonne: units of 1e-10
    // of the currency; 1e7 of them make a thousandth, 10 thousandths a cent.
    const __int128 gramas = std::llround(pesoKg * 1000);
    const __int128 produto = gramas * valorTonelada.Raw();
    const __int128 milesimos = DivideMeioPar(produto, 10000000);
    const __int128 centavos = DivideMeioPar(milesimos, 10);
    return rtl::Currency::FromCents(static_cast<std::int64_t>(centavos));
}

}  // namespace velta::database

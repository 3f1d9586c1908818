#include "database/packages/ArredondaOracle.h"

#include <cstdint>

#include "platform/rtl/Exceptions.h"

namespace velta::database {

namespace {

__int128 Potencia10(int n) {
    __int128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

int Casas(int casas) {
    return casas < 0 ? 0 : casas > 4 ? 4 : casas;
}

// q / d to the whole number, a half away from zero.
__int128 DivideMeioAcima(__int128 q, __int128 d) {
    if (d < 0) {
        q = -q;
        d = -d;
    }
    __int128 inteiro = q / d;
    const __int128 resto = q % d;
    if (2 * (resto < 0 ? -resto : resto) >= d)
        inteiro += q < 0 ? -1 : 1;
    return inteiro;
}

}  // namespace

rtl::Currency RazaoOracle(rtl::Currency valor, rtl::Currency fator, rtl::Currency divisor,
                          int casas) {
    if (divisor.Raw() == 0)
        throw rtl::EInvalidOp();
    const int c = Casas(casas);
    // valor * fator / divisor in units of 10^-c.
    const __int128 inteiro =
        DivideMeioAcima(static_cast<__int128>(valor.Raw()) * fator.Raw() * Potencia10(c),
                        static_cast<__int128>(divisor.Raw()) * 10000);
    return rtl::Currency::FromRaw(static_cast<std::int64_t>(inteiro * Potencia10(4 - c)));
}

rtl::Currency DiferencaPercentuaisOracle(rtl::Currency a, double pa, rtl::Currency b, double pb,
                                         int casas) {
    const int c = Casas(casas);
    // Each product in units of 10^-10 (an amount and a percentage of 4
    // places, over 100), then the difference in units of 10^-c.
    const __int128 diferenca =
        static_cast<__int128>(a.Raw()) * rtl::Currency::FromDouble(pa).Raw() -
        static_cast<__int128>(b.Raw()) * rtl::Currency::FromDouble(pb).Raw();
    const __int128 inteiro = DivideMeioAcima(diferenca, Potencia10(10 - c));
    return rtl::Currency::FromRaw(static_cast<std::int64_t>(inteiro * Potencia10(4 - c)));
}

rtl::Currency ArredondaOracle(rtl::Currency valor, int casas) {
    return RazaoOracle(valor, rtl::Currency::FromCents(100), rtl::Currency::FromCents(100), casas);
}

}  // namespace velta::database

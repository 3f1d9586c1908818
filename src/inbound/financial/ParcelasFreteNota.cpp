#include "inbound/financial/ParcelasFreteNota.h"

namespace velta::inbound {

std::vector<rtl::Currency> ParcelasFrete(rtl::Currency valor, rtl::Currency retidos,
                                         const std::vector<double>& percentuais) {
    std::vector<rtl::Currency> parcelas;
    rtl::Currency soma;
    for (std::size_t i = 0; i < percentuais.size(); ++i) {
        if (i + 1 == percentuais.size()) {
            parcelas.push_back(valor - soma);
            break;
        }
        // The share to the cent, a half away from zero, held whole.
        const rtl::Currency parte =
            valor.PercentRoundedAway(rtl::Currency::FromDouble(percentuais[i]), 2);
        parcelas.push_back(parte);
        soma += parte;
    }
    rtl::Currency resta = retidos;
    for (std::size_t i = parcelas.size(); i-- > 0 && resta > rtl::Currency();) {
        rtl::Currency tira = parcelas[i] < resta ? parcelas[i] : resta;
        if (tira < rtl::Currency())
            tira = rtl::Currency();
        parcelas[i] -= tira;
        resta -= tira;
    }
    return parcelas;
}

}  // namespace velta::inbound

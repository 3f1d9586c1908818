#pragma once

// What an inbound item's cost distribution must add up to and what its lines
// add up to, as the header's checks compare them: both as texts to the cent,
// so that values agreeing to two decimals pass.

#include <functional>
#include <string>

#include "platform/rtl/Currency.h"

// The item's values the distribution must match.
struct ValorRateioItem {
    velta::rtl::Currency valorTotal;
    velta::rtl::Currency descontoNota;  // taken off when the invoice spreads a discount
    bool descontaNota = false;
    velta::rtl::Currency valorFrete, despesasAcessorias;
    // added by the item save's check when the item has no ICMS ST
    velta::rtl::Currency icmsStRetido;
};

// The values of an item row (a column's stored number, 0 when empty): the note
// discount taken off when the invoice spreads one; with `icmsStRetido` the
// retained ICMS ST of an item without its own ICMS ST added.
ValorRateioItem ValorRateioDaLinha(const std::function<double(const char*)>& campo,
                                   bool descontaNota, bool icmsStRetido);

// The value as "##,###,###,##0.00"; empty when the item has no total.
std::string TextoValorRateio(const ValorRateioItem& valor);

// A sum of lines as the same text.
std::string TextoTotalRateio(velta::rtl::Currency total);

// The lines of the item's invoice, material and warehouse: their value and
// the service-order quantity they executed.
struct SomaRateio {
    velta::rtl::Currency total;
    double quantidadeOs = 0;
};
SomaRateio SomaRateioItem(double sequencialNotaEntrada, double codigoMaterial,
                          double codigoAlmoxarifado);

#pragma once

// The freight rules of a load that the load detail form's freight page and
// per-order grids apply: the unloading value proposed from the carrier's
// rate per tonne, the distance and weight bonuses of a freight table, the
// freight of one order, and the ICMS withheld on the freight of an
// interstate order (TPedidoFrete).

#include <string>

#include "platform/rtl/Currency.h"
#include "platform/rtl/Variant.h"

// The unloading value: the rate per tonne over the vehicle's capacity when
// the capacity holds the load's gross weight and is not to be disregarded,
// over the gross weight otherwise.
velta::rtl::Currency ValorDescargaRomaneio(velta::rtl::Currency valorDescargaTonelada,
                                           double capacidadeCarga, double pesoBrutoRomaneio,
                                           bool desconsiderarCapacidade);

// The kilometre bonus: the bonus per km over the distance beyond the band's
// start (0 when the distance does not pass it).
velta::rtl::Currency BonusKm(velta::rtl::Currency valorBonusKm, double distancia,
                             double faixaKmInicial);
// The weight bonus: the same distance at the weight rate when the agreed
// maximum weight (above 0) is below the load's gross weight.
velta::rtl::Currency BonusPeso(velta::rtl::Currency valorBonusKmPeso, double distancia,
                               double faixaKmInicial, double pesoMaximo, double pesoBrutoRomaneio);

// The freight of one order (2 decimals): 0 for an order without weight; the
// rate per kg over the order's weight when the load is heavier than the
// vehicle's capacity, else the order's share of the load's total; plus the
// order's additional expenses.
velta::rtl::Currency FretePedido(velta::rtl::Currency valorFrete,
                                 velta::rtl::Currency totalFreteRomaneio, double pesoBrutoRomaneio,
                                 double capacidadeCarga, double pesoBrutoPedido,
                                 velta::rtl::Currency despesaAdicional);

// The ICMS withheld on an order's freight.
class TPedidoFrete {
public:
    double FSeqPedido = 0;
    velta::rtl::Currency FBase;
    double FAliquota = 0;  // percent
    double FCFOP = 0;
    int FIndexGrid = -1;

    // The rate over the base, 2 decimals halves to even; with `pGravar` the
    // order's five retention columns are written first.
    velta::rtl::Variant CalcularManualRetencaoICMSFrete(bool pGravar);
};

// Whether an outbound operation code exists; false shows "O cfop informado
// não foi encontrado, por favor verifique!".
bool ValidaCfopRetencao(double cfop);

/*
 * Calculates the unloading value, bonuses and freight of a load, and the tax withheld on one
 * order's freight. The free calculation functions work only on their arguments and return
 * Currency, so they can be called in any order. TPedidoFrete takes its input from its public
 * fields, which the caller fills first, and can write the result to the order's row.
 * ValidaCfopRetencao queries the database and shows a message itself when the code is unknown.
 */
#include "billing/load_detail/FreteRomaneio.h"

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Params.h"
#include "platform/ui/Dialogs.h"

using velta::rtl::Currency;

// The factor 0.001 turns kilograms into tonnes. At 50.00 per tonne, a capacity of 12000 and a
// weight of 9000 give 600.00, or 450.00 when the capacity is disregarded.
Currency ValorDescargaRomaneio(Currency valorDescargaTonelada, double capacidadeCarga,
                               double pesoBrutoRomaneio, bool desconsiderarCapacidade) {
    if (capacidadeCarga >= pesoBrutoRomaneio && !desconsiderarCapacidade)
        return valorDescargaTonelada.Times({capacidadeCarga, 0.001});
    return valorDescargaTonelada.Times({pesoBrutoRomaneio, 0.001});
}

// At 2.00 per km, a distance of 120 and a band starting at 100 give 40.00; a distance equal to the
// start gives 0.
Currency BonusKm(Currency valorBonusKm, double distancia, double faixaKmInicial) {
    return faixaKmInicial < distancia ? valorBonusKm.Times(distancia - faixaKmInicial) : Currency();
}

Currency BonusPeso(Currency valorBonusKmPeso, double distancia, double faixaKmInicial,
                   double pesoMaximo, double pesoBrutoRomaneio) {
    // A maximum of 0 means no bonus, and a load weighing exactly the maximum earns none either.
    if (pesoMaximo > 0 && pesoMaximo < pesoBrutoRomaneio)
        return valorBonusKmPeso.Times(distancia - faixaKmInicial);
    return Currency();
}

Currency FretePedido(Currency valorFrete, Currency totalFreteRomaneio, double pesoBrutoRomaneio,
                     double capacidadeCarga, double pesoBrutoPedido, Currency despesaAdicional) {
    // Tested first, so an order without weight gives 0 even when it has additional expenses.
    if (pesoBrutoPedido == 0)
        return Currency();
    if (pesoBrutoRomaneio > capacidadeCarga)
        return (valorFrete.Times(pesoBrutoPedido) + despesaAdicional).RoundedTo(2);
    // Keeps the division below away from a zero weight; only the expenses remain. Otherwise a
    // total of 1000.00, a load of 5000, an order of 1250 and expenses of 10.00 give 250.00 + 10.00
    // = 260.00.
    if (pesoBrutoRomaneio == 0)
        return despesaAdicional.RoundedTo(2);
    // The order's share of the load's freight, by weight.
    return (totalFreteRomaneio.MulDiv(Currency::FromDouble(pesoBrutoPedido),
                                      Currency::FromDouble(pesoBrutoRomaneio)) +
            despesaAdicional)
        .RoundedTo(2);
}

velta::rtl::Variant TPedidoFrete::CalcularManualRetencaoICMSFrete(bool pGravar) {
    // Rounded before both uses, so the stored and the returned value agree: a base of 1000.00 at
    // 12 percent gives 120.00.
    const Currency valor = FBase.Percent(Currency::FromDouble(FAliquota)).RoundedTo(2);
    if (pGravar) {
        velta::db::Params params;
        params.CreateParam("FRETE_BASE_ICMS_RETENCAO").SetAsFloat(FBase.ToDouble());
        params.CreateParam("FRETE_ALIQUOTA_ICMS_RETENCAO").SetAsFloat(FAliquota);
        params.CreateParam("FRETE_VALOR_ICMS_RETENCAO").SetAsFloat(valor.ToDouble());
        params.CreateParam("FRETE_CFOP_RETENCAO").SetAsFloat(FCFOP);
        // The service value column receives the same base as FRETE_BASE_ICMS_RETENCAO.
        params.CreateParam("FRETE_VALOR_SERVICO_RETENCAO").SetAsFloat(FBase.ToDouble());
        params.CreateParam("SEQUENCIAL_PEDIDO").SetAsFloat(FSeqPedido);
        velta::framework::Execute(
            velta::framework::SqlLines(
                {"UPDATE /*PRG# 4489*/ VELTA_VEN.PEDIDO SET",
                 "       FRETE_BASE_ICMS_RETENCAO = :FRETE_BASE_ICMS_RETENCAO,",
                 "       FRETE_ALIQUOTA_ICMS_RETENCAO = :FRETE_ALIQUOTA_ICMS_RETENCAO,",
                 "       FRETE_VALOR_ICMS_RETENCAO = :FRETE_VALOR_ICMS_RETENCAO,",
                 "       FRETE_CFOP_RETENCAO = :FRETE_CFOP_RETENCAO,",
                 "       FRETE_VALOR_SERVICO_RETENCAO = :FRETE_VALOR_SERVICO_RETENCAO",
                 " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"}),
            params);
    }
    return valor.ToDouble();
}

bool ValidaCfopRetencao(double cfop) {
    // Searches the code column and asks for that same column back, so a value that is not null
    // means the code exists.
    const auto nome = RetornaValorCampo("VELTA_MAT.NATUREZA_OPERACAO", "CODIGO_NATUREZA_OPERACAO",
                                        "CODIGO_NATUREZA_OPERACAO", "", velta::rtl::Variant(cfop));
    if (!nome.IsNull())
        return true;
    velta::ui::MessageBox("O cfop informado não foi encontrado, por favor verifique!",
                          ".:: Advertência ::.", velta::ui::MB_OK | velta::ui::MB_ICONERROR);
    return false;
}

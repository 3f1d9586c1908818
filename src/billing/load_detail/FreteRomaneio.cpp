#include "billing/load_detail/FreteRomaneio.h"

#include <cfenv>
#include <cmath>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Params.h"
#include "platform/ui/Dialogs.h"

double ArredondaCentavos(double valor) {
    // Scaled in two steps so that a value like 23.3331 or 0.125 is not moved
    // by the binary representation before the halves-to-even rounding.
    const double escalado = std::round(valor * 1e6) / 1e4;
    const int modo = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(escalado) / 100.0;
    std::fesetround(modo);
    return r;
}

double ValorDescargaRomaneio(double valorDescargaTonelada, double capacidadeCarga,
                             double pesoBrutoRomaneio, bool desconsiderarCapacidade) {
    const double porKg = valorDescargaTonelada / 1000.0;
    if (capacidadeCarga >= pesoBrutoRomaneio && !desconsiderarCapacidade)
        return porKg * capacidadeCarga;
    return porKg * pesoBrutoRomaneio;
}

double BonusKm(double valorBonusKm, double distancia, double faixaKmInicial) {
    return faixaKmInicial < distancia ? valorBonusKm * (distancia - faixaKmInicial) : 0;
}

double BonusPeso(double valorBonusKmPeso, double distancia, double faixaKmInicial,
                 double pesoMaximo, double pesoBrutoRomaneio) {
    if (pesoMaximo > 0 && pesoMaximo < pesoBrutoRomaneio)
        return valorBonusKmPeso * (distancia - faixaKmInicial);
    return 0;
}

double FretePedido(double valorFrete, double totalFreteRomaneio, double pesoBrutoRomaneio,
                   double capacidadeCarga, double pesoBrutoPedido, double despesaAdicional) {
    if (pesoBrutoPedido == 0)
        return 0;
    if (pesoBrutoRomaneio > capacidadeCarga)
        return ArredondaCentavos(valorFrete * pesoBrutoPedido + despesaAdicional);
    if (pesoBrutoRomaneio == 0)
        return ArredondaCentavos(despesaAdicional);
    return ArredondaCentavos(totalFreteRomaneio / pesoBrutoRomaneio * pesoBrutoPedido +
                             despesaAdicional);
}

velta::rtl::Variant TPedidoFrete::CalcularManualRetencaoICMSFrete(bool pGravar) {
    const double valor = ArredondaCentavos(FAliquota / 100.0 * FBase);
    if (pGravar) {
        velta::db::Params params;
        params.CreateParam("FRETE_BASE_ICMS_RETENCAO").SetAsFloat(FBase);
        params.CreateParam("FRETE_ALIQUOTA_ICMS_RETENCAO").SetAsFloat(FAliquota);
        params.CreateParam("FRETE_VALOR_ICMS_RETENCAO").SetAsFloat(valor);
        params.CreateParam("FRETE_CFOP_RETENCAO").SetAsFloat(FCFOP);
        params.CreateParam("FRETE_VALOR_SERVICO_RETENCAO").SetAsFloat(FBase);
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
    return valor;
}

bool ValidaCfopRetencao(double cfop) {
    const auto nome = RetornaValorCampo("VELTA_MAT.NATUREZA_OPERACAO", "CODIGO_NATUREZA_OPERACAO",
                                        "CODIGO_NATUREZA_OPERACAO", "", velta::rtl::Variant(cfop));
    if (!nome.IsNull())
        return true;
    velta::ui::MessageBox("O cfop informado não foi encontrado, por favor verifique!",
                          ".:: Advertência ::.", velta::ui::MB_OK | velta::ui::MB_ICONERROR);
    return false;
}

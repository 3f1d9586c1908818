/*
 * Builds the two sides of the cost distribution check as texts. An item row goes through
 * ValorRateioDaLinha and TextoValorRateio; the stored lines go through SomaRateioItem, whose total
 * a caller formats with TextoTotalRateio. Both sides end in that same formatter, so its rounding
 * and mask apply equally to each.
 */
#include "inbound/items/RateioItemEntrada.h"

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Rotinas.h"
#include "platform/db/Params.h"
#include "platform/rtl/FormatFloat.h"

using namespace velta;

std::string TextoTotalRateio(rtl::Currency total) {
    return rtl::FormatCurr("##,###,###,##0.00", total.RoundedTo(2).ToDouble());
}

ValorRateioItem ValorRateioDaLinha(const std::function<double(const char*)>& campo,
                                   bool descontaNota, bool icmsStRetido) {
    const auto dinheiro = [&campo](const char* c) { return rtl::Currency::FromDouble(campo(c)); };
    ValorRateioItem v;
    v.valorTotal = dinheiro("VALOR_TOTAL");
    v.descontoNota = dinheiro("DESCONTO_NOTA");
    v.descontaNota = descontaNota;
    v.valorFrete = dinheiro("VALOR_FRETE");
    v.despesasAcessorias = dinheiro("DESPESAS_ACESSORIAS");
    // An item with its own ICMS ST above 0 keeps the retained value at its default of zero.
    if (icmsStRetido && campo("VALOR_ICMS_ST") <= 0)
        v.icmsStRetido = dinheiro("VALOR_ICMS_ST_RETIDO");
    return v;
}

// A zero total gives an empty text even when freight or expenses are present, which differs from a
// formatted zero. With total 100, discount 10, freight 5 and expenses 2, the amount is 97 when the
// discount applies and 107 when it does not.
std::string TextoValorRateio(const ValorRateioItem& v) {
    if (v.valorTotal == rtl::Currency())
        return {};
    rtl::Currency soma = v.valorTotal;
    if (v.descontaNota)
        soma -= v.descontoNota;
    return TextoTotalRateio(soma + v.valorFrete + v.despesasAcessorias + v.icmsStRetido);
}

SomaRateio SomaRateioItem(double nota, double material, double almoxarifado) {
    db::Params p;
    p.CreateParam("NOTA").SetAsFloat(nota);
    p.CreateParam("MATERIAL").SetAsFloat(material);
    p.CreateParam("ALMOXARIFADO").SetAsFloat(almoxarifado);
    const auto linha = framework::FirstRow(
        "SELECT /*PRG #1754*/ NVL(SUM(VALOR),0) TOTAL, SUM(nvl(QUANTIDADE_OS_MANUTENCAO,0))"
        " QUANTIDADE_OS_MANUTENCAO FROM VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND CODIGO_MATERIAL = :MATERIAL"
        "   AND CODIGO_ALMOXARIFADO = :ALMOXARIFADO",
        p);
    SomaRateio soma;
    if (linha) {
        soma.total = rtl::CurrencyOf(linha->Field("TOTAL"));
        const auto& q = linha->Field("QUANTIDADE_OS_MANUTENCAO");
        // Without matching lines this SUM is null, as its NVL sits inside the aggregate, while
        // TOTAL already arrives as 0.
        soma.quantidadeOs = q.IsNull() ? 0 : q.AsFloat();
    }
    return soma;
}

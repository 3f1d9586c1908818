#include "inbound/items/RateioItemEntrada.h"

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Rotinas.h"
#include "platform/db/Params.h"
#include "platform/rtl/FormatFloat.h"

using namespace velta;

std::string TextoTotalRateio(double total) {
    return rtl::FormatFloat("##,###,###,##0.00", ArredondaDecimais(total, 2));
}

ValorRateioItem ValorRateioDaLinha(const std::function<double(const char*)>& campo,
                                   bool descontaNota, bool icmsStRetido) {
    ValorRateioItem v;
    v.valorTotal = campo("VALOR_TOTAL");
    v.descontoNota = campo("DESCONTO_NOTA");
    v.descontaNota = descontaNota;
    v.valorFrete = campo("VALOR_FRETE");
    v.despesasAcessorias = campo("DESPESAS_ACESSORIAS");
    if (icmsStRetido && campo("VALOR_ICMS_ST") <= 0)
        v.icmsStRetido = campo("VALOR_ICMS_ST_RETIDO");
    return v;
}

std::string TextoValorRateio(const ValorRateioItem& v) {
    if (v.valorTotal == 0)
        return {};
    double valor = v.valorTotal;
    if (v.descontaNota)
        valor -= v.descontoNota;
    return TextoTotalRateio(valor + v.valorFrete + v.despesasAcessorias + v.icmsStRetido);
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
        soma.total = linha->Field("TOTAL").AsFloat();
        const auto& q = linha->Field("QUANTIDADE_OS_MANUTENCAO");
        soma.quantidadeOs = q.IsNull() ? 0 : q.AsFloat();
    }
    return soma;
}

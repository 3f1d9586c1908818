// The value rules of the load detail.

#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio_Valores.h"

#include <charconv>
#include <cmath>

#include "platform/rtl/Math.h"
#include "platform/rtl/StrUtils.h"

namespace detalhe_romaneio {

// The CASE picks quantity times price and the outer ROUND works on the finished product. A "KG"
// product sold per unit with weight 0, quantity 10, net weight 2.5 and price 3.20 gives 10 x 2.5 x
// 3.20 = 80.00. A null TIPO_UNIDADE_MEDIDA matches neither WHEN and is valued as sold by weight.
std::string ValorFechamentoSql(const std::string& ip, const std::string& pr) {
    const std::string preco = "NVL(" + ip + ".VALOR_UNITARIO, 0)";
    return "ROUND(CASE WHEN " + ip + ".TIPO_UNIDADE_MEDIDA = 'U' AND NVL(" + pr +
           ".UNIDADE_PESO, " + pr +
           ".UNIDADE) = 'KG'\n"
           "             THEN CASE WHEN NVL(" +
           ip + ".QUANTIDADE_PESO, 0) = 0\n                       THEN NVL(" + ip +
           ".QUANTIDADE, 0) * NVL(" + pr + ".PESO_LIQUIDO, 0)\n                       ELSE " + ip +
           ".QUANTIDADE_PESO END * " + preco + "\n             WHEN " + ip +
           ".TIPO_UNIDADE_MEDIDA = 'U'\n             THEN CASE WHEN NVL(" + ip +
           ".QUANTIDADE_EXPEDIDO, 0) = 0\n                       THEN NVL(" + ip +
           ".QUANTIDADE, 0) ELSE " + ip + ".QUANTIDADE_EXPEDIDO END * " + preco +
           "\n             ELSE CASE WHEN NVL(" + ip +
           ".QUANTIDADE_PESO, 0) = 0\n"
           "                       THEN NVL(" +
           ip + ".QUANTIDADE, 0) ELSE " + ip + ".QUANTIDADE_PESO END * " + preco + " END, 2)";
}

// QUANTIDADE_PESO and QUANTIDADE_EXPEDIDO play no part here, unlike in ValorFechamentoSql.
std::string ValorPedidoNaoExpedidoSql(const std::string& ip, const std::string& pr) {
    return "ROUND(NVL(" + ip + ".QUANTIDADE, 0) * NVL(" + ip +
           ".VALOR_UNITARIO, 0)\n"
           "      * CASE WHEN " +
           ip + ".TIPO_UNIDADE_MEDIDA = 'U' AND NVL(" + pr + ".UNIDADE_PESO, " + pr +
           ".UNIDADE) = 'KG'\n             THEN NVL(" + pr + ".PESO_LIQUIDO, 0) ELSE 1 END, 2)";
}

double Arredonda2(double quantidade) {
    // 0.125 becomes 12.5, then 12, then 0.12, while 0.375 becomes 37.5, then 38, then 0.38.
    return static_cast<double>(velta::rtl::Round(quantidade * 100.0)) / 100.0;
}

double Numero(const velta::rtl::Variant& v) {
    if (v.IsNullOrEmpty())
        return 0;
    if (v.IsNumeric())
        return v.AsFloat();
    std::string texto = velta::rtl::Trim(velta::rtl::VarToStr(v));
    if (texto.empty())
        return 0;
    // "1,5" reads as 1.5, but "1.234,56" turns into "1.234.56", fails the full-length test below
    // and gives 0.
    for (char& c : texto)
        if (c == ',')
            c = '.';
    // Read the same whatever the process locale says.
    const char* inicio = texto.data();
    // std::from_chars takes a minus sign but no leading plus.
    if (*inicio == '+')
        ++inicio;
    double numero = 0;
    const auto [fim, erro] = std::from_chars(inicio, texto.data() + texto.size(), numero);
    // The whole text must be consumed, so "12kg" gives 0 and not 12; from_chars also accepts "inf"
    // and "nan", which isfinite turns away.
    if (erro != std::errc() || fim != texto.data() + texto.size() || !std::isfinite(numero))
        return 0;
    return numero;
}

}  // namespace detalhe_romaneio

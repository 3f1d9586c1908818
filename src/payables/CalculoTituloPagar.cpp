/*
 * Computes what a payable title costs on a given day and cleans the texts stored with it. The
 * amounts are added as exact Currency values in a fixed sequence (rebate, charges after the due
 * date, fixed interest, discounts, slip fee), and only the final sum is rounded, through
 * ArredondaValor. The two text functions work on the bytes of UTF-8 text and share nothing with
 * the calculation. Nothing here keeps state that changes between calls.
 */
#include "payables/CalculoTituloPagar.h"

#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace velta::payables {

rtl::Currency ValorLiquidoTitulo(const DadosValorLiquido& d, double hoje) {
    const rtl::Currency zero;
    if (d.liquidado)
        return zero;
    hoje = std::floor(hoje);
    rtl::Currency total = d.valor;
    if (d.abatimento > zero)
        total -= d.abatimento;
    // The effective due date; a weekend due date is paid on the Monday
    // without charges.
    double vencimento = 0;
    if (d.vencimentoOriginal) {
        vencimento = std::floor(*d.vencimentoOriginal);
        // DayOfWeek counts from Sunday as 1, so 2 is Monday and 7 is Saturday. A title due on
        // Saturday and paid on Monday has its due date moved two days, so no charge applies; paid
        // on Tuesday, the date stays on Saturday and three days of interest are counted.
        if (rtl::DayOfWeek(hoje) == 2) {
            const int dia = rtl::DayOfWeek(vencimento);
            if (dia == 7)
                vencimento += 2;
            else if (dia == 1)
                vencimento += 1;
        }
    }
    if (hoje > vencimento && d.multa > zero)
        total += d.multa;
    if (hoje > vencimento && d.moraDiaria > zero)
        total += d.moraDiaria * static_cast<std::int64_t>(hoje - vencimento);
    if (d.valorJuros > zero)
        total += d.valorJuros;
    rtl::Currency desconto;
    // A percentage applies to the face value, not to the running total: 200.00 at 5 gives 200.00 x
    // 5 / 100 = 10.00.
    if (d.dataDesconto && hoje <= std::floor(*d.dataDesconto) && d.desconto > zero)
        desconto = d.tipoDesconto == "%"
                       ? d.valor.MulDiv(d.desconto, rtl::Currency::FromCents(10000))
                       : d.desconto;
    rtl::Currency diario;
    if (d.vencimentoOriginal && hoje < std::floor(*d.vencimentoOriginal) && d.descontoDiario > zero)
        diario =
            d.descontoDiario * static_cast<std::int64_t>(std::floor(*d.vencimentoOriginal) - hoje);
    // Without a rebate both discounts are taken; with one, only a single discount is, and the
    // dated one goes before the daily one.
    if (d.abatimento <= zero) {
        total -= desconto;
        total -= diario;
    } else if (desconto > zero) {
        total -= desconto;
    } else {
        total -= diario;
    }
    total += d.taxaBoleto;
    return ArredondaValor(2, total);
}

rtl::Currency ArredondaValor(int casas, rtl::Currency valor) {
    return valor.RoundedTo(casas);
}

double ArredondaValor(int casas, double valor) {
    if (casas >= 4)
        return valor;
    // Passing through Currency drops the binary noise of the double: 2.345 becomes 2.3450, and the
    // half then goes to the even cent, 2.34.
    return rtl::Currency::FromDouble(valor).RoundedTo(casas).ToDouble();
}

std::string LimpaNumeroTitulo(const std::string& texto) {
    static const std::pair<std::string_view, const char*> kTroca[] = {
        {"$", "."}, {"@", "."}, {"^", "."}, {"`", "."}, {"~", "."}, {"ª", "."}, {"´", "."},
        {"º", "."}, {"À", "A"}, {"Á", "A"}, {"Â", "A"}, {"Ã", "A"}, {"Ä", "A"}, {"È", "E"},
        {"É", "E"}, {"Ê", "E"}, {"Ë", "E"}, {"Ì", "I"}, {"Í", "I"}, {"Î", "I"}, {"Ï", "I"},
        {"Ò", "O"}, {"Ó", "O"}, {"Ô", "O"}, {"Õ", "O"}, {"Ö", "O"}, {"Ù", "U"}, {"Ú", "U"},
        {"Û", "U"}, {"Ü", "U"}, {"à", "a"}, {"á", "a"}, {"â", "a"}, {"ã", "a"}, {"ä", "a"},
        {"è", "e"}, {"é", "e"}, {"ê", "e"}, {"ë", "e"}, {"ì", "i"}, {"í", "i"}, {"î", "i"},
        {"ï", "i"}, {"ò", "o"}, {"ó", "o"}, {"ô", "o"}, {"õ", "o"}, {"ö", "o"}, {"ù", "u"},
        {"ú", "u"}, {"û", "u"}, {"ü", "u"}};
    std::string saida;
    const std::string_view resto(texto);
    for (std::size_t i = 0; i < resto.size();) {
        bool trocou = false;
        for (const auto& [de, para] : kTroca) {
            // An accented letter takes two bytes in UTF-8, so the whole sequence is matched and
            // skipped at once: "Nº 7" becomes "N. 7".
            if (resto.substr(i, de.size()) == de) {
                saida += para;
                i += de.size();
                trocou = true;
                break;
            }
        }
        if (!trocou)
            saida += resto[i++];
    }
    return saida;
}

std::string LimpaNomeArquivo(const std::string& texto) {
    std::string saida = texto;
    for (char& c : saida)
        if (std::string_view("\"%*,/:<>?\\|").find(c) != std::string_view::npos)
            c = '_';
    return saida;
}

}  // namespace velta::payables

#include "payables/CalculoTituloPagar.h"

#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace velta::payables {

namespace {

rtl::Currency Dinheiro(double v) {
    return rtl::Currency::FromDouble(v);
}

}  // namespace

double ValorLiquidoTitulo(const DadosValorLiquido& d, double hoje) {
    if (d.liquidado)
        return 0;
    hoje = std::floor(hoje);
    rtl::Currency total = Dinheiro(d.valor);
    if (d.abatimento > 0)
        total -= Dinheiro(d.abatimento);
    // The effective due date; a weekend due date is paid on the Monday
    // without charges.
    double vencimento = 0;
    if (d.vencimentoOriginal) {
        vencimento = std::floor(*d.vencimentoOriginal);
        if (rtl::DayOfWeek(hoje) == 2) {
            const int dia = rtl::DayOfWeek(vencimento);
            if (dia == 7)
                vencimento += 2;
            else if (dia == 1)
                vencimento += 1;
        }
    }
    if (hoje > vencimento && d.multa > 0)
        total += Dinheiro(d.multa);
    if (hoje > vencimento && d.moraDiaria > 0)
        total += Dinheiro((hoje - vencimento) * d.moraDiaria);
    if (d.valorJuros > 0)
        total += Dinheiro(d.valorJuros);
    rtl::Currency desconto;
    if (d.dataDesconto && hoje <= std::floor(*d.dataDesconto) && d.desconto > 0)
        desconto = Dinheiro(d.tipoDesconto == "%" ? d.desconto * d.valor / 100.0 : d.desconto);
    rtl::Currency diario;
    if (d.vencimentoOriginal && hoje < std::floor(*d.vencimentoOriginal) && d.descontoDiario > 0)
        diario = Dinheiro(d.descontoDiario * (std::floor(*d.vencimentoOriginal) - hoje));
    if (d.abatimento <= 0) {
        total -= desconto;
        total -= diario;
    } else if (desconto > rtl::Currency()) {
        total -= desconto;
    } else {
        total -= diario;
    }
    total += Dinheiro(d.taxaBoleto);
    return ArredondaValor(2, total.ToDouble());
}

double ArredondaValor(int casas, double valor) {
    // Through the exact decimal of four places; the cents step chooses the
    // even neighbour on a half.
    if (casas >= 4)
        return valor;
    std::int64_t passo = 1;
    for (int i = casas; i < 4; ++i)
        passo *= 10;
    const std::int64_t bruto = rtl::Currency::FromDouble(valor).Raw();
    std::int64_t q = bruto / passo;
    const std::int64_t r = bruto % passo;
    const std::int64_t dobro = 2 * (r < 0 ? -r : r);
    if (dobro > passo || (dobro == passo && q % 2 != 0))
        q += bruto < 0 ? -1 : 1;
    return rtl::Currency::FromRaw(q * passo).ToDouble();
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

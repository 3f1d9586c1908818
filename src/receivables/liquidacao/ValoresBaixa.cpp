/*
 * Computes the amounts of a settlement line: ValoresPropostos fills a first proposal from the
 * title and the company's switches, and the two other functions derive net from gross or gross
 * from net, returning the result without changing the line.
 */
#include "receivables/liquidacao/ValoresBaixa.h"

#include <cmath>

namespace velta::liquidacao {

using rtl::Currency;

namespace {

// amount x percentage / 100, held whole, then to the cent by the one
// rounding of amounts (a half cent to the even cent).
Currency Percentual(Currency valor, Currency percentual) {
    // The divisor is 100.00 written in cents. For example, 5.00 percent of 10.50 is 0.525, which
    // becomes 0.52.
    return valor.MulDiv(percentual, Currency::FromCents(10000)).RoundedTo(2);
}

}  // namespace

TValoresBaixa ValoresPropostos(const TTituloBaixa& t, const TParametrosBaixa& p, double dataBase) {
    TValoresBaixa v;
    // The net is taken as given, not worked out from the amounts added below.
    v.liquido = t.atualizado;
    v.bruto = t.aberto;
    if (t.diasAtraso > 0) {
        if (p.acrescimo1Multa)
            v.acrescimo1 += t.multa;
        if (p.acrescimo1Mora)
            v.acrescimo1 += t.mora;
        if (p.acrescimo2Multa)
            v.acrescimo2 += t.multa;
        if (p.acrescimo2Mora)
            v.acrescimo2 += t.mora;
    }
    // Whole days are compared, so the discount holds through its last day: with date 45000, a base
    // of 45000.8 still qualifies and 45001 does not.
    if (t.dataDesconto != 0 && std::floor(dataBase) <= std::floor(t.dataDesconto)) {
        const Currency desconto = Percentual(v.bruto, t.descontoPercentual);
        if (p.desconto1DescontoAte)
            v.desconto1 += desconto;
        if (p.desconto2DescontoAte)
            v.desconto2 += desconto;
    }
    if (p.desconto1Abatimento)
        v.desconto1 += t.abatimento;
    if (p.desconto2Abatimento)
        v.desconto2 += t.abatimento;
    return v;
}

Currency LiquidoDoBruto(const TValoresBaixa& v) {
    return v.bruto + v.acrescimo1 + v.acrescimo2 - v.desconto1 - v.desconto2;
}

// Inverse of LiquidoDoBruto: gross 100, surcharge 5 and discount 2 give net 103, and 103 - 5 + 2
// is 100 again.
Currency BrutoDoLiquido(const TValoresBaixa& v) {
    return v.liquido - v.acrescimo1 - v.acrescimo2 + v.desconto1 + v.desconto2;
}

}  // namespace velta::liquidacao

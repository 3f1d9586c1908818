#pragma once

// The amounts of one settlement line, in exact decimal: what the settlement
// run proposes for a title from the company's financial parameters, and the
// gross/net arithmetic of the receipt line.

#include "platform/rtl/Currency.h"

namespace velta::liquidacao {

// The switches of VELTA_FIN.PARAMETROS that say where the fine, the
// interest, the early-payment discount and the rebate go.
struct TParametrosBaixa {
    bool acrescimo1Multa = false, acrescimo1Mora = false;
    bool acrescimo2Multa = false, acrescimo2Mora = false;
    bool desconto1DescontoAte = false, desconto2DescontoAte = false;
    bool desconto1Abatimento = false, desconto2Abatimento = false;
};

// What the open-title list gives of one title at the base date.
struct TTituloBaixa {
    rtl::Currency aberto, atualizado, multa, mora, abatimento;
    rtl::Currency descontoPercentual;  // DESCONTO, a percentage
    double dataDesconto = 0;           // 0: no discount date
    double diasAtraso = 0;
};

struct TValoresBaixa {
    rtl::Currency bruto, liquido, acrescimo1, acrescimo2, desconto1, desconto2;
};

// Gross := open value, net := updated value; fine and interest only for a
// title overdue; the percentage discount (rounded to the cent) only up to its
// discount date; the rebate whenever its switch is on.
TValoresBaixa ValoresPropostos(const TTituloBaixa& titulo, const TParametrosBaixa& parametros,
                               double dataBase);

// Net from gross, and gross from net.
rtl::Currency LiquidoDoBruto(const TValoresBaixa& v);
rtl::Currency BrutoDoLiquido(const TValoresBaixa& v);

}  // namespace velta::liquidacao

// The amounts the settlement run proposes for a title, and the receipt
// line's gross/net arithmetic, to the cent.

#include <gtest/gtest.h>

#include "receivables/liquidacao/ValoresBaixa.h"

using velta::rtl::Currency;
using namespace velta::liquidacao;

namespace {

Currency C(double v) {
    return Currency::FromDouble(v);
}

// One title and parameter set, then the expected additions and discounts. Dates are plain day
// numbers, since only their order matters here.
struct CasoProposta {
    const char* nome;
    double diasAtraso;
    double percentual;
    double dataDesconto;  // 0: none
    double dataBase;
    TParametrosBaixa p;
    double a1, a2, d1, d2;
};

// Sets just these five flags; the rest of TParametrosBaixa keeps its defaults.
TParametrosBaixa Com(bool a1Multa, bool a1Mora, bool a2Multa, bool descontoAte, bool abatimento) {
    TParametrosBaixa p;
    p.acrescimo1Multa = a1Multa;
    p.acrescimo1Mora = a1Mora;
    p.acrescimo2Multa = a2Multa;
    p.desconto1DescontoAte = descontoAte;
    p.desconto1Abatimento = abatimento;
    return p;
}

TEST(ValoresBaixa, ProposedAmountsFollowTheParameters) {
    // Worked from an open amount of 1000, fine 10, interest 2.5 and rebate 15: 10 + 2.5 = 12.5, 2%
    // of 1000 = 20, and 20 + 15 = 35. A discount dated 100 still counts on base date 100, one
    // dated 99 does not.
    const CasoProposta casos[] = {
        {"not overdue: no fine nor interest", 0, 0, 0, 100, Com(true, true, false, false, false), 0,
         0, 0, 0},
        {"overdue: fine plus interest in addition 1", 5, 0, 0, 100,
         Com(true, true, false, false, false), 12.5, 0, 0, 0},
        {"both sets of flags: the fine in both additions", 5, 0, 0, 100,
         Com(true, true, true, false, false), 12.5, 10, 0, 0},
        {"discount up to its date", 0, 2, 100, 100, Com(false, false, false, true, false), 0, 0, 20,
         0},
        {"discount date passed: only the rebate", 0, 2, 99, 100,
         Com(false, false, false, true, true), 0, 0, 15, 0},
        {"no discount date: no discount", 0, 2, 0, 100, Com(false, false, false, true, false), 0, 0,
         0, 0},
        {"rebate and discount together", 0, 2, 100, 100, Com(false, false, false, true, true), 0, 0,
         35, 0},
    };
    for (const auto& c : casos) {
        // Fine and interest are filled even when no day is overdue, so the first case shows that
        // diasAtraso decides whether they are charged.
        TTituloBaixa t;
        t.aberto = C(1000);
        t.atualizado = C(1012.5);
        t.multa = C(10);
        t.mora = C(2.5);
        t.abatimento = C(15);
        t.descontoPercentual = C(c.percentual);
        t.dataDesconto = c.dataDesconto;
        t.diasAtraso = c.diasAtraso;
        const TValoresBaixa v = ValoresPropostos(t, c.p, c.dataBase);
        SCOPED_TRACE(c.nome);
        // Gross and net come straight from the title: they stay 1000 and 1012.5 even where
        // discounts are proposed.
        EXPECT_EQ(v.bruto, C(1000));
        EXPECT_EQ(v.liquido, C(1012.5));
        EXPECT_EQ(v.acrescimo1, C(c.a1));
        EXPECT_EQ(v.acrescimo2, C(c.a2));
        EXPECT_EQ(v.desconto1, C(c.d1));
        EXPECT_EQ(v.desconto2, C(c.d2));
    }
}

TEST(ValoresBaixa, PercentageDiscountRoundsToTheCent) {
    TTituloBaixa t;
    t.aberto = C(333.33);
    t.descontoPercentual = C(1.5);
    t.dataDesconto = 10;
    // 1.5% of 333.33 is 4.99995, which must become 5.00; cutting it off would give 4.99.
    EXPECT_EQ(ValoresPropostos(t, Com(false, false, false, true, false), 10).desconto1, C(5));
}

TEST(ValoresBaixa, GrossAndNetFollowEachOther) {
    TValoresBaixa v;
    v.bruto = C(100);
    v.acrescimo1 = C(5.5);
    v.desconto2 = C(2);
    // 100 + 5.5 - 2 = 103.5; the amounts not set count as zero.
    EXPECT_EQ(LiquidoDoBruto(v), C(103.5));
    TValoresBaixa l;
    l.liquido = C(100);
    l.desconto1 = C(10);
    // Going back to gross adds the discount again: 100 + 10 = 110.
    EXPECT_EQ(BrutoDoLiquido(l), C(110));
}

}  // namespace

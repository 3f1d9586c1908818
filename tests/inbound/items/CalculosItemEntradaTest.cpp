// The arithmetic of an inbound item without its screen: the roundings, the
// net cost of a row, the fuel quantities and values by code, the DIFAL split,
// the ICMS exemption by method and the PIS/COFINS credit rate.

#include <gtest/gtest.h>

#include <string>

#include "inbound/items/CalculosItemEntrada.h"
#include "platform/db/Database.h"
#include "support/db/TestDatabase.h"

using velta::rtl::Currency;

namespace {

// An amount of `reais` and `centavos`.
Currency R(std::int64_t reais, std::int64_t centavos = 0) {
    // The two parts are added, so a negative amount takes its sign outside: `-R(2, 68)` is -268
    // cents, while `R(-2, 68)` would be -132.
    return Currency::FromCents(reais * 100 + centavos);
}

// GoogleTest builds a new fixture for each test, so `base_` is also constructed for the tests that
// do nothing but arithmetic; the credit rate and the DIFAL form are the ones that put rows in it.
class CalculosTest : public ::testing::Test {
protected:
    void Exec(const std::string& sql) { base_.Db().ExecSQL(sql); }
    velta::testing::TestDatabase base_;
};

TEST_F(CalculosTest, TheThreeRoundings) {
    // `10 * 2.345` is a binary product that may miss 23.45 by a tiny fraction, and the comparison
    // allows a few units in the last place rather than asking for identical bits.
    EXPECT_DOUBLE_EQ(Redonda(2, 10 * 2.345), 23.45);
    EXPECT_DOUBLE_EQ(Redonda(2, 0.125), 0.13) << "the database sends a half away from zero";
    EXPECT_DOUBLE_EQ(Redonda(4, 880.00004), 880.0);
    // Raw units are ten-thousandths, so these are the ties 0.1250 and 0.1350. They go to the even
    // cent, 0.12 and 0.14, unlike the `double` overload above, which sends 0.125 up to 0.13.
    // Swapping one function for the other changes cents.
    EXPECT_EQ(RedondaValores(2, Currency::FromRaw(1250)), R(0, 12));
    EXPECT_EQ(RedondaValores(2, Currency::FromRaw(1350)), R(0, 14));
    // The double nearest to 2.675 lies slightly below it, yet 2.68 is expected; a rounding that
    // looked at the exact binary value would give 2.67.
    EXPECT_DOUBLE_EQ(Arredonda2(2.675), 2.68);
    EXPECT_EQ(Arredonda2(Currency::FromRaw(26750)), R(2, 68));
    // A negative tie moves away from zero too, so an amount and its reversal still cancel after
    // the rounding.
    EXPECT_EQ(Arredonda2(-Currency::FromRaw(26750)), -R(2, 68));
}

TEST_F(CalculosTest, TheNetCostTakesTheCreditedTaxesOut) {
    ItemCusto item;
    // The item is 1000 of the 2000 of products on the invoice, so it bears half of the invoice's
    // discount and expenses. Freight and IPI are the item's own and enter whole, which gives 1000
    // + 50 - 50 + 15 + 10 = 1025 while no tax is credited.
    item.valorMercadoria = R(1000);
    item.totalProdutosNota = R(2000);
    item.descontosNota = R(100);  // share 50 %: 50
    item.despesasNota = R(30);    // 15
    item.valorFrete = R(10);
    item.valorIpi = R(50);
    item.aliquotaIpi = 5;
    EXPECT_EQ(ValorLiquidoItem(item), R(1000 + 50 - 50 + 15 + 10));
    // The credit flags take taxes out of the 1025: IPI 50, ICMS 12 % of the goods less their
    // discount share (950, so 114) and PIS 16.50. The net cost left is 844.50.
    item.creditaIpi = 1;   // 50
    item.creditaIcms = 1;  // 12 % of 950
    item.aliquotaIcms = 12;
    item.creditaPis = 1;
    item.valorPis = R(16, 50);
    EXPECT_EQ(ValorLiquidoItem(item), R(1025 - 50 - 114) - R(16, 50));
    // A full reduction leaves the credit on the unreduced net value.
    item.percentualReducaoIcms = 100;
    EXPECT_EQ(ValorLiquidoItem(item), R(1025 - 50 - 114) - R(16, 50));
}

TEST_F(CalculosTest, QuantityInTheTaxUnit) {
    // `quantidade` is in the item's unit and `esperado` in the tax unit, which is the first
    // argument of the call.
    struct Caso {
        const char *tributavel, *item;
        double quantidade, esperado;
    };
    // Mass converts by thousands: 25000 KG is 25 TON and 2 kg is 2000 G, the lower case being
    // accepted. Pairs with no conversion between them, such as L with KG, return the quantity
    // unchanged instead of failing or giving zero.
    for (const Caso& c :
         {Caso{"TON", "KG", 25000, 25}, Caso{"G", "kg", 2, 2000}, Caso{"KG", "KG", 7, 7},
          Caso{"KG", "MC", 3, 3}, Caso{"TON", "KG", 0, 0}, Caso{"L", "KG", 9, 9}})
        EXPECT_DOUBLE_EQ(QuantidadeNaUnidadeTributavel(c.tributavel, c.item, c.quantidade),
                         c.esperado)
            << c.tributavel << "/" << c.item;
}

TEST_F(CalculosTest, MonophasicFuelByCode) {
    Monofasico m;
    // The mixture index splits the quantity: 12 % of 1000 is the retained part, 120, and the other
    // 880 is the own part. The retained value is 120 * 1.2 = 144.
    m.quantidade = 1000;
    m.percentualIndiceMistura = 12;
    m.adRemReten = 1.2;
    m.adRem = 1.2;
    CalculaMonofasico("15", m);
    EXPECT_DOUBLE_EQ(m.qBCMono, 880.0);
    EXPECT_DOUBLE_EQ(m.qBCMonoReten, 120.0);
    EXPECT_EQ(m.vICMSMonoReten, R(144));
    struct Destino {
        double percentual, anp;
        std::int64_t esperado;
    };
    // For this product code a destination of 50 halves the 144 to 72, while 2 multiplies it to
    // 288, so 2 acts here as a factor and not as two per cent. With code 999 the destination
    // leaves the 144 alone.
    for (const Destino& d :
         {Destino{50, 420102004, 72}, Destino{2, 420102004, 288}, Destino{50, 999, 144}}) {
        // The copy already holds the results of the first calculation, so a second run must start
        // again from the quantity; scaling the stored 144 a second time would show up here.
        Monofasico n = m;
        n.percentualDestino = d.percentual;
        n.codigoProdutoAnp = d.anp;
        CalculaMonofasico("15", n);
        EXPECT_EQ(n.vICMSMonoReten, R(d.esperado)) << d.percentual << "/" << d.anp;
    }
    // The operation's value is 100 * 1 = 100. The deferred 40 % of it is 40, and the ICMS keeps
    // the remaining 60.
    Monofasico diferido;
    diferido.quantidade = 100;
    diferido.adRem = 1;
    diferido.percentualDiferido = 40;
    CalculaMonofasico("53", diferido);
    EXPECT_EQ(diferido.vICMSMonoOp, R(100));
    EXPECT_EQ(diferido.vICMSMonoDif, R(40));
    EXPECT_EQ(diferido.valorIcms, R(60));
    Monofasico retido;
    retido.quantidade = 50;
    retido.adRemRet = 1.5;
    // Leftovers of an earlier code are planted and both release flags are set. Code 61 must still
    // zero the own quantity and the ICMS, and fill just the previously retained value, 50 * 1.5 =
    // 75.
    retido.qBCMono = 9;
    retido.valorIcms = R(9);
    retido.baseLiberada = retido.valorLiberado = true;
    CalculaMonofasico("61", retido);
    EXPECT_EQ(retido.qBCMono, 0);
    EXPECT_EQ(retido.valorIcms, Currency());
    EXPECT_EQ(retido.vICMSMonoRet, R(75));
    Monofasico proprio;
    proprio.quantidade = 10;
    proprio.adRem = 1.25;
    // With the base released, the typed 8 is kept in place of the quantity 10. The value is still
    // calculated, from the typed figure: 8 * 1.25 = 10, not 12.50.
    proprio.baseLiberada = true;
    proprio.qBCMono = 8;
    CalculaMonofasico("02", proprio);
    EXPECT_EQ(proprio.valorIcms, R(10)) << "a typed quantity feeds the value";
}

TEST_F(CalculosTest, DifalDoubleBaseWithPoverty) {
    Difal d;
    d.forma = "D";
    // The double base takes the interstate tax out and puts the destination's rate in: 1000 - 120
    // = 880, then 880 / (1 - 0.20) = 1100, where the 20 % is 18 plus the 2 for poverty.
    d.valorMercadoria = d.baseIcms = R(1000);
    d.aliquotaDestino = 18;
    d.aliquotaInterestadual = 12;
    d.percentualPobreza = 2;
    EXPECT_EQ(CalculaDifal(d), ResultadoDifal::Calculado);
    // No share was set, and it ends at 100: the whole difference goes to the destination and the
    // origin gets zero.
    EXPECT_DOUBLE_EQ(d.percentualPartilha, 100);
    EXPECT_EQ(d.baseDestino, R(1100));
    EXPECT_EQ(d.valorPobreza, R(20));
    // The destination's 80 and the poverty fund's 20 add up to 20 % of 1100 less the interstate
    // 120.
    EXPECT_EQ(d.valorDestino, R(80));
    EXPECT_EQ(d.valorInicio, Currency());
}

TEST_F(CalculosTest, DifalSingleBaseAndTheRefusals) {
    Difal u;
    u.valorMercadoria = u.baseIcms = R(1000);
    u.aliquotaDestino = 18;
    u.aliquotaInterestadual = 12;
    u.percentualPartilha = 60;
    EXPECT_EQ(CalculaDifal(u), ResultadoDifal::Calculado);
    EXPECT_EQ(u.baseDestino, R(1000));
    // The base stays at 1000. The rate difference of 6 points gives 60, shared 60/40 into 36 for
    // the destination and 24 for the origin.
    EXPECT_EQ(u.valorDestino, R(36));
    EXPECT_EQ(u.valorInicio, R(24));
    // Copied after a successful calculation, so it carries 1000, 36 and 24. A refusal for the rate
    // has to clear them, or old values would remain beside a result that says nothing was
    // calculated.
    Difal sem = u;
    sem.aliquotaDestino = 0;
    EXPECT_EQ(CalculaDifal(sem), ResultadoDifal::SemAliquotaDestino);
    EXPECT_EQ(sem.baseDestino + sem.valorDestino + sem.valorInicio + sem.valorPobreza, Currency());
    Difal cem = u;
    cem.forma = "D";
    // The double base divides by one minus the destination and poverty rates. At 100 + 2 % that
    // divisor is negative, so the case is refused like a missing rate and the amounts are cleared.
    cem.aliquotaDestino = 100;
    cem.percentualPobreza = 2;
    EXPECT_EQ(CalculaDifal(cem), ResultadoDifal::SemAliquotaDestino);
    EXPECT_EQ(cem.baseDestino + cem.valorDestino + cem.valorInicio + cem.valorPobreza, Currency());
    Difal semValor = u;
    semValor.valorMercadoria = Currency();
    // A refusal for the goods value, unlike the one for the rate, leaves the earlier amounts
    // untouched: the 5 set here survives.
    semValor.valorDestino = R(5);
    EXPECT_EQ(CalculaDifal(semValor), ResultadoDifal::SemValorMercadoria);
    EXPECT_EQ(semValor.valorDestino, R(5));
}

TEST_F(CalculosTest, ExemptionByMethod) {
    Desoneracao base;
    base.metodo = "METODO_M";
    base.beneficio = true;
    base.tipoTributacao = 2;
    base.resolucao = 1;
    base.aliquota = 12;
    base.valorMercadoria = R(1000);
    base.base = R(900);
    base.codigoAjuste = "PR10000001";
    Desoneracao m = base;
    CalculaDesoneracaoICMS(m);
    // With a resolution the tax is put inside the goods value: 1000 / 0.88 = 1136.3636, of which
    // 12 % is 136.3636. The base of 900 is not used.
    EXPECT_EQ(m.valorDesoneracao, Currency::FromRaw(1363636)) << "to the ten-thousandth";
    EXPECT_EQ(m.motivo, 9);
    EXPECT_EQ(m.codAjuste, "PR10000001");
    Desoneracao semResolucao = base;
    semResolucao.resolucao = 0;
    CalculaDesoneracaoICMS(semResolucao);
    // Without the resolution it is the plain rate on the base: 12 % of 900.
    EXPECT_EQ(semResolucao.valorDesoneracao, R(108));
    EXPECT_EQ(semResolucao.codAjuste, "");
    Desoneracao e = semResolucao;
    e.metodo = "METODO_E";
    e.valorDesoneracao = R(5);
    CalculaDesoneracaoICMS(e);
    EXPECT_EQ(e.valorDesoneracao, R(5)) << "method E keeps it without a resolution";
    Desoneracao reduzido = base;
    reduzido.tipoTributacao = 1;
    reduzido.tipoReducao = 1;
    reduzido.aliquota = 10;
    reduzido.reducao = 20;
    CalculaDesoneracaoICMS(reduzido);
    // With 10 % inside the price, 1000 / 0.90 carries a tax of 111.1111, and the 20 % reduction of
    // that is 22.2222.
    EXPECT_EQ(reduzido.valorDesoneracao, Currency::FromRaw(222222));
    Desoneracao publico = base;
    // A public body falls back to the plain 12 % of 900 although the resolution is still set.
    publico.orgaoPublico = true;
    CalculaDesoneracaoICMS(publico);
    EXPECT_EQ(publico.valorDesoneracao, R(108));
    EXPECT_EQ(publico.motivo, 8);
    // Both conditions now hold, and the SUFRAMA reason 7 wins over the public body's 8.
    publico.clienteComSuframa = true;
    CalculaDesoneracaoICMS(publico);
    EXPECT_EQ(publico.motivo, 7);
    Desoneracao outro = base;
    outro.metodo = "METODO_X";
    CalculaDesoneracaoICMS(outro);
    EXPECT_EQ(outro.valorDesoneracao, Currency());
    // Copied from `m` after its calculation, so it starts with 136.3636 and reason 9; losing the
    // benefit must reset both.
    Desoneracao semBeneficio = m;
    semBeneficio.beneficio = false;
    CalculaDesoneracaoICMS(semBeneficio);
    EXPECT_EQ(semBeneficio.valorDesoneracao, Currency());
    EXPECT_EQ(semBeneficio.motivo, 0);
}

TEST_F(CalculosTest, TheExemptionSplitAndTheRateDifference) {
    Currency valor, desonerado;
    // 12 % of 1000 is 120. The 10 % reduction moves 12 of it to the exempt part and leaves 108
    // due.
    CalculaValorDesoneracao(valor, desonerado, R(1000), 12, 10);
    EXPECT_EQ(valor, R(108));
    EXPECT_EQ(desonerado, R(12));
    EXPECT_DOUBLE_EQ(RetornaDiferencialAliquota(12, 18), 6);
    Currency base;
    // `valor` still holds 108 from the split above and must be overwritten with 6 % of 1000.
    CalculaBaseValorDifAliquota("U", valor, base, R(1000), 6, 12, 18, false, Currency());
    EXPECT_EQ(base, R(1000));
    EXPECT_EQ(valor, R(60));
    CalculaBaseValorDifAliquota("U", valor, base, R(1000), 6, 12, 18, true, R(500));
    EXPECT_EQ(base, R(500)) << "a released base is kept";
}

TEST_F(CalculosTest, PisCofinsCreditRate) {
    // Material 5 reaches this classification, and its presumed credit of 20, through a product
    // row; material 6 has no product, so the full rate applies to it.
    Exec(
        "INSERT INTO VELTA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM,"
        " CREDITO_PRESUMIDO_PIS_COFINS) VALUES (1, '02013000', 20)");
    Exec("INSERT INTO VELTA_MAT.MATERIAL (CODIGO_MATERIAL, NOME_MATERIAL) VALUES (5, 'Boi')");
    Exec(
        "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_MATERIAL,"
        " ID_CLASSIFICACAO_FISCAL) VALUES (50, 5, 1)");
    Exec("INSERT INTO VELTA_MAT.MATERIAL (CODIGO_MATERIAL, NOME_MATERIAL) VALUES (6, 'Sal')");
    Exec(
        "INSERT INTO VELTA_MAT.OBSERVACAO_IMPOSTO (ID_OBSERVACAO_IMPOSTO,"
        " SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, ALIQUOTA) VALUES (1, 1101, 3, 1.65)");
    // The result is a fraction, not a percentage: 1.65 % is 0.0165, and 20 % of that is 0.0033.
    // Tax type 4 has no rate row and gives zero.
    EXPECT_NEAR(BuscaAliquotaPisCofins(5, 1101, 1, 3), 0.0033, 1e-12);
    EXPECT_NEAR(BuscaAliquotaPisCofins(6, 1101, 1, 3), 0.0165, 1e-12);
    EXPECT_EQ(BuscaAliquotaPisCofins(5, 1101, 1, 4), 0);
}

TEST_F(CalculosTest, DifalFormByRuleRank) {
    // Existing configuration is removed first, leaving the row inserted next as the one in force.
    // Its start date lies before the date that `forma` passes.
    Exec("DELETE FROM VELTA.CONFIG_VELTA");
    Exec(
        "INSERT INTO VELTA.CONFIG_VELTA (INICIO_IMPOSTO_ENTRADA_AUTO, ATIVA_NOTA_ENTRADA_UNIFICADA)"
        " VALUES (TO_DATE('01/01/2026', 'DD/MM/YYYY'), 1)");
    Exec(
        "INSERT INTO VELTA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL,"
        " POSSUI_EXCECAO_REGRA_DIFAL, FORMA_CALCULO_DIFAL) VALUES (3, 1, 'U')");
    Exec("INSERT INTO VELTA_MAT.MATERIAL (CODIGO_MATERIAL, ID_CLASSIFICACAO_FISCAL) VALUES (8, 3)");
    // Everything but the nature of the establishment is fixed, so a change of result comes from
    // the rules in the tables.
    const auto forma = [](double natureza) {
        return BuscaFormaCalculoDifal("000", "PR", "SP", 0, 8, 7, natureza, 0, 3, 2101,
                                      velta::rtl::EncodeDate(2026, 5, 5));
    };
    EXPECT_EQ(forma(2), "U") << "the material's exception";
    // The first rule names nature 2 and classification 3; the second has 0 in both and acts as the
    // general rule. Both fit nature 2, and the more specific one decides. Nature 1 misses the
    // first, so its D no longer applies.
    Exec(
        "INSERT INTO VELTA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS,"
        " SEQUENCIAL_CATEGORIA_ENTRADA, UF_ORIGEM, UF_DESTINO, NATUREZA_ESTABELECIMENTO,"
        " ID_CLASSIFICACAO_FISCAL, DIFAL_FORMA_CALCULO) VALUES (1, 7, 'PR', 'SP', 2, 3, 'D'),"
        " (2, 7, 'PR', 'SP', 0, 0, 'U')");
    EXPECT_EQ(forma(2), "D") << "rank 2 before rank 7 and the exception";
    EXPECT_EQ(forma(1), "U");
}

}  // namespace

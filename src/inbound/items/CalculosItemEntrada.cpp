/*
 * Computes the tax and cost amounts of an inbound item: its net cost, its quantity in the taxable
 * unit, single-phase ICMS, the interstate rate difference (DIFAL), the ICMS relief and the
 * PIS/COFINS rate. The larger calculations take a structure that the caller has filled and write
 * their results back into it, so the order of the steps inside them matters. Part of the
 * arithmetic is done by the database, through ROUND and the package pkg_item_entrada, and those
 * calls need a connection. Two roundings live side by side, a half to the even neighbour and a
 * half away from zero, and exchanging one for the other moves results by a cent.
 */
#include "inbound/items/CalculosItemEntrada.h"

#include <cmath>
#include <exception>

#include "database/packages/ArredondaOracle.h"
#include "framework/global/DataBaseAccess.h"
#include "inbound/items/CustoMedioUnitario.h"
#include "platform/db/Params.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

using velta::framework::FirstRow;
using velta::rtl::Currency;
using velta::rtl::Variant;

namespace {

// A missing value counts as 0 in every calculation that reads a query result here.
double Numero(const Variant& v) {
    return v.IsNullOrEmpty() ? 0 : v.AsFloat();
}

// To the cent, a half to the even neighbour.
Currency T2(Currency v) {
    return v.RoundedTo(2);
}

// `taxa` percent of the amount to the cent in one rounding, a half to the
// even neighbour.
Currency T2(Currency v, double taxa) {
    // 10.25 at 10 % is 1.025 and gives 1.02, whereas PercentRoundedAway would give 1.03.
    return v.Times({taxa / 100}, 0, 2);
}

}  // namespace

// Rounds in the database, where a half goes away from zero, so that the result agrees with amounts
// the database rounds itself. Each call costs one query.
double Redonda(int casasDecimais, double VR) {
    velta::db::Params p;
    p.CreateParam("valor").SetAsFloat(VR);
    p.CreateParam("casas_decimais").SetAsFloat(casasDecimais);
    const auto linha = FirstRow("select round(:valor,:casas_decimais) VALOR from DUAL", p);
    return linha ? Numero(linha->Field("VALOR")) : 0;
}

// A half goes to the even neighbour, so 1.125 at two places is 1.12; Redonda would give 1.13.
Currency RedondaValores(unsigned char Casas, Currency Vr) {
    return Vr.RoundedTo(Casas);
}

// Goes through text, so the result is exactly the number a "0.00" display shows. Both conversions
// must use the same decimal separator.
double Arredonda2(double valor) {
    return velta::rtl::StrToFloat(velta::rtl::FormatFloat("0.00", valor));
}

// Passing through whole cents removes the third and fourth decimals that a Currency can carry.
Currency Arredonda2(Currency valor) {
    return Currency::FromCents(valor.Cents());
}

// Goods of 1000.00 with IPI of 50.00 credited at 5 %, ICMS credited at 18 % and an invoice
// discount of 100.00 over products of 2000.00: the discount share is 50.00, the ICMS credit 18 %
// of 950.00 = 171.00, and the net is 1000 + 50 - 50 - 171 - 50 = 779.00.
Currency ValorLiquidoItem(const ItemCusto& i) {
    // For an import the item's discount is added back, and the shares and the ICMS base start from
    // that amount. The IPI credit still uses valorMercadoria alone.
    const Currency bruto =
        i.importacao ? i.valorMercadoria + i.valorDescontoItem : i.valorMercadoria;
    // The item's share of the invoice's discount and expenses: its goods over
    // the invoice's products (the import cuts the percentage to hundredths).
    const auto parte = [&](Currency valor) {
        // Without products on the invoice there is nothing to divide by, and the item gets no
        // share.
        if (i.totalProdutosNota == Currency())
            return Currency();
        if (!i.importacao)
            // valor × bruto / total to the cent in one rounding, a half away
            // from zero, as the database rounds.
            return velta::database::RazaoOracle(valor, bruto, i.totalProdutosNota);
        // FromCents(10000) is 100.00, so this is the item's percentage. Goods of 100.00 over
        // 300.00 give 33.33 after the cut, and a discount of 1000.00 then yields 333.30 instead of
        // the 333.33 of the other branch.
        const double percentual = velta::inbound::TruncaCentesimos(
            bruto.MulDiv(Currency::FromCents(10000), i.totalProdutosNota).ToDouble());
        return valor.PercentRoundedAway(Taxa(percentual), 2);
    };
    const Currency desconto = parte(i.descontosNota);
    const Currency despesas = parte(i.despesasNota);
    const Currency frete = Arredonda2(i.valorFrete);
    const Currency creditoIpi = i.creditaIpi == 1
                                    ? i.valorMercadoria.PercentRoundedAway(Taxa(i.aliquotaIpi), 2)
                                    : Currency();
    Currency creditoIcms;
    if (i.creditaIcms == 1) {
        // The discount share leaves the base before the rate is applied, so `desconto` has to be
        // known by now.
        const Currency liquido = Arredonda2(bruto) - desconto;
        const Currency aliquota = Arredonda2(Taxa(i.aliquotaIcms));
        // The net less its reduction: the net at (100 - reduction) percent.
        const Currency base = liquido.PercentRoundedAway(
            Currency::FromCents(10000) - Arredonda2(Taxa(i.percentualReducaoIcms)), 2);
        // A reduction of 40 % on 950.00 gives a base of 570.00 and, at 18 %, a credit of 102.60.
        // When the reduction leaves a base of 0, the credit is computed on the whole net.
        creditoIcms = (base != Currency() ? base : liquido).PercentRoundedAway(aliquota, 2);
    }
    const Currency pis = i.creditaPis == 1 ? Arredonda2(i.valorPis) : Currency();
    const Currency cofins = i.creditaCofins == 1 ? Arredonda2(i.valorCofins) : Currency();
    const Currency st = i.creditaIcmsSt == 1 ? Arredonda2(i.valorIcmsSt) : Currency();
    // The retained ST counts only when the item has no ST of its own, so the two are never added
    // together.
    const Currency retido =
        (i.creditaIcmsSt == 1 && i.valorIcmsStRetido > Currency() && i.valorIcmsSt == Currency())
            ? Arredonda2(i.valorIcmsStRetido)
            : Currency();
    const Currency dif = Arredonda2(i.valorDiferencialAliquota);
    // Every term is already in whole cents, so the sum needs no rounding of its own.
    return Arredonda2(bruto) + Arredonda2(i.valorIpi) - creditoIpi - creditoIcms - pis - cofins -
           desconto + despesas + frete + st + retido + dif;
}

// 2500 KG are 2.5 TON and 2 KG are 2000 G. A pair of units without a rule leaves the quantity as
// it is, so an unknown unit passes unconverted. Letter case does not matter.
double QuantidadeNaUnidadeTributavel(std::string_view unidadeTributavel,
                                     std::string_view unidadeItem, double quantidade) {
    const std::string t = velta::rtl::UpperCase(std::string(unidadeTributavel));
    const std::string u = velta::rtl::UpperCase(std::string(unidadeItem));
    // Comes before the sign checks: with equal units a negative quantity is returned unchanged.
    if (t == u)
        return quantidade;
    if (u == "KG" && (t == "TON" || t == "G") && quantidade <= 0)
        return 0;
    if (t == "TON" && u == "KG")
        return quantidade / 1000;
    if (t == "G" && u == "KG")
        return quantidade * 1000;
    // MC goes to KG one to one; only a quantity of 0 or less is turned into 0.
    if (t == "KG" && u == "MC")
        return quantidade > 0 ? quantidade : 0;
    return quantidade;
}

// Handles the single-phase ICMS codes 02, 15, 53 and 61; any other code leaves the structure
// untouched. A field whose "liberada" or "liberado" flag is set keeps the value it came with, and
// the following steps read it from the structure, so a base given by the caller also drives the
// amount computed from it.
void CalculaMonofasico(std::string_view codigo, Monofasico& m) {
    const double q = m.quantidade;
    // An amount per unit over a quantity, to the cent as the database rounds.
    const auto valor = [](double adRem, double quantidade) {
        return Currency::FromDouble(Redonda(2, adRem * quantidade));
    };
    if (codigo == "02") {
        if (!m.baseLiberada)
            m.qBCMono = q;
        if (!m.valorLiberado)
            m.valorIcms = valor(m.adRem, m.qBCMono);
    } else if (codigo == "15") {
        // For 1000 litres with a blend of 27 %, the base is 1000 - 270 = 730, the retained
        // quantity 0.27 × 730 / 0.73 = 270, and at 1.50 per unit the own tax is 1095.00.
        const double mistura = m.percentualIndiceMistura / 100;
        if (!m.baseLiberada)
            m.qBCMono = Redonda(4, q - q * mistura);
        if (!m.valorLiberado)
            m.valorIcms = valor(m.adRem, m.qBCMono);
        // Works back from the base, not from the quantity, so it follows a base that was given. A
        // blend of 100 % would divide by zero and yields 0 instead.
        if (!m.qBCMonoRetenLiberada)
            m.qBCMonoReten = mistura < 1 ? Redonda(2, mistura * m.qBCMono / (1 - mistura)) : 0;
        if (!m.vICMSMonoRetenLiberado) {
            m.vICMSMonoReten = valor(m.adRemReten, m.qBCMonoReten);
            const double anp = m.codigoProdutoAnp;
            // Only these three product codes have the retained tax cut down to the destination's
            // percentage, and only when one is given.
            if (m.percentualDestino > 0 &&
                (anp == 420102004 || anp == 420102005 || anp == 420105001)) {
                // The percentage may come either way: above 2 it is read as a percentage, up to 2
                // as a fraction. Both 60 and 0.6 therefore keep 60 % of the retained tax.
                const double d = m.percentualDestino > 2 ? 100 : 1;
                m.vICMSMonoReten = m.vICMSMonoReten.PercentRoundedAway(
                    Taxa(d == 100 ? m.percentualDestino : m.percentualDestino * 100), 2);
            }
        }
    } else if (codigo == "53") {
        if (!m.baseLiberada)
            m.qBCMono = q;
        // The operation's tax and its deferred part are recomputed even when the final amount is
        // kept. With 100.00 and 40 % deferred, 40.00 is deferred and 60.00 remains.
        m.vICMSMonoOp = valor(m.adRem, m.qBCMono);
        m.vICMSMonoDif = m.percentualDiferido <= 0
                             ? Currency()
                             : m.vICMSMonoOp.PercentRoundedAway(Taxa(m.percentualDiferido), 2);
        if (!m.valorLiberado)
            m.valorIcms = m.vICMSMonoOp - m.vICMSMonoDif;
    } else if (codigo == "61") {
        // The own base and tax are cleared whatever the flags say, because this code carries only
        // tax retained earlier.
        m.qBCMono = 0;
        m.valorIcms = Currency();
        if (!m.qBCMonoRetLiberada)
            m.qBCMonoRet = q;
        if (!m.vICMSMonoRetLiberado)
            m.vICMSMonoRet = valor(m.adRemRet, m.qBCMonoRet);
    }
}

namespace {

// Clears the four results, so that amounts of an earlier calculation do not outlive a refused one.
void ZeraDifal(Difal& d) {
    d.baseDestino = d.valorInicio = d.valorDestino = d.valorPobreza = Currency();
}

}  // namespace

// Form other than "U", base 1000.00, rates 12 % and 18 %, poverty fund 2 %: the origin's tax is
// 120.00, the remaining 880.00 grossed up by 20 % is 1100.00, and its 220.00 less 120.00 leaves
// 100.00. Of that, 20.00 goes to the fund and, with a share of 100 %, 80.00 to the destination and
// 0 to the origin.
ResultadoDifal CalculaDifal(Difal& d) {
    // A share of 0 means the destination takes everything. The default is stored in `d`, where the
    // caller sees it, and the test on `partilha` below then stops only a negative share.
    if (d.percentualPartilha == 0)
        d.percentualPartilha = 100;
    if (d.percentualPobreza <= 0)
        d.percentualPobreza = 0;
    const double dest = d.aliquotaDestino, inter = d.aliquotaInterestadual;
    const double partilha = d.percentualPartilha, pob = d.percentualPobreza;
    const double red = d.aliquotaReducaoDestino;
    // All three must be positive. The destination rate is tested first for the result, so it is
    // the one reported when both rates are missing.
    if (!(dest > 0 && inter > 0 && partilha > 0)) {
        ZeraDifal(d);
        return dest <= 0 ? ResultadoDifal::SemAliquotaDestino : ResultadoDifal::SemAliquotas;
    }
    // Unlike the exits that call ZeraDifal, this one leaves the amounts in `d` as they came.
    if (d.valorMercadoria <= Currency())
        return ResultadoDifal::SemValorMercadoria;
    const double dif = RetornaDiferencialAliquota(dest, inter);
    const Currency b = d.baseIcms;
    // Passing false and 0 asks the package for its own base, not for one typed by the user. The
    // value on the next line needs this base, so the order is fixed.
    Currency r = CalculaBaseDifAliquota(d.forma, b, dif, inter, dest, false, Currency());
    const Currency t = CalculaValorDifAliquota(d.forma, b, dif, inter, dest, r);
    // The tax at the interstate rate, which is taken off wherever the destination's tax is worked
    // out locally below.
    const Currency w = T2(b, inter);
    Currency a = t;
    if (d.forma != "U") {
        // Without a reduction or a fund, the package's base and value stand as they are; either
        // one makes both be worked out here.
        if (red > 0 || pob > 0) {
            Currency c = RedondaValores(2, b - w);
            if (red > 0)
                c = T2(c, 100 - red);
            // The fund joins the rate in the gross-up. If only the sum reaches 100, as with 98 +
            // 3, the fund is left out so that the divisor 100 - f stays positive.
            double f = dest + pob;
            if (f >= 100 && dest < 100)
                f = dest;
            if (f >= 100) {
                // No base "por dentro" exists for a destination rate of 100 % or more.
                ZeraDifal(d);
                return ResultadoDifal::SemAliquotaDestino;
            }
            // Divides by (100 - f) %, so that the tax is contained in its own base: 880.00 / 0.80
            // = 1100.00.
            d.baseDestino = RedondaValores(2, c.MulDiv(Taxa(100), Taxa(100 - f)));
            a = T2(d.baseDestino, f) - w;
        } else {
            d.baseDestino = r;
        }
        // The fund is computed on the ICMS base, not on the grossed-up one.
        d.valorPobreza = pob <= 0 ? Currency() : T2(b, pob);
        d.valorDestino = T2(a - d.valorPobreza, partilha);
        // Taken as the remainder, so fund, destination and origin add up to `a` to the cent.
        d.valorInicio = RedondaValores(2, a - d.valorPobreza - d.valorDestino);
    } else {
        d.baseDestino = r;
        if (red > 0) {
            // Form "U" reduces the base without grossing it up. With a package base of 1000.00, a
            // reduction of 20 %, 18 % at the destination and 70.00 at the origin, `r` is 800.00
            // and the difference 144.00 - 70.00 = 74.00. baseDestino keeps the 1000.00.
            r = d.baseDestino.PercentRoundedAway(Taxa(100 - red), 2);
            a = T2(r, dest) - w;
        }
        d.valorDestino = T2(a, partilha);
        d.valorInicio = T2(a, 100 - partilha);
        // Here the fund comes from the reduced base and is not taken out of the difference, as it
        // is in the other forms.
        d.valorPobreza = pob <= 0 ? Currency() : T2(r, pob);
    }
    return ResultadoDifal::Calculado;
}

// The absolute value makes the order of the two rates irrelevant: 18 and 12 give 6 either way.
double RetornaDiferencialAliquota(double aliquota, double aliquotaOrigem) {
    velta::db::Params p;
    p.CreateParam("ALIQUOTA").SetAsFloat(aliquota);
    p.CreateParam("ALIQUOTA_ORIGEM").SetAsFloat(aliquotaOrigem);
    const auto linha = FirstRow(
        "SELECT /*PRG #1757*/ ABS(NVL(:ALIQUOTA, 0) - NVL(:ALIQUOTA_ORIGEM, 0)) DIFERENCIAL"
        "  FROM VELTA.DUAL",
        p);
    return linha ? Numero(linha->Field("DIFERENCIAL")) : 0;
}

// The rule itself is in the database package; this only binds its arguments by name.
// `baseInformada` travels together with the `liberada` flag, sent as 1 or 0.
Currency CalculaBaseDifAliquota(const std::string& forma, Currency valorMercadoria,
                                double diferencial, double aliquotaOrigem, double aliquotaInterno,
                                bool liberada, Currency baseInformada) {
    velta::db::Params p;
    p.CreateParam("p_forma_calculo_difal").SetAsString(forma);
    p.CreateParam("p_valor_mercadoria").SetAsFloat(valorMercadoria.ToDouble());
    p.CreateParam("p_diferencial_aliquota").SetAsFloat(diferencial);
    p.CreateParam("p_aliquota_estado_origem").SetAsFloat(aliquotaOrigem);
    p.CreateParam("p_aliquota_icms_interno").SetAsFloat(aliquotaInterno);
    p.CreateParam("p_libera_base_dif_aliquota").SetAsFloat(liberada ? 1 : 0);
    p.CreateParam("p_base_diferencial_aliquota").SetAsFloat(baseInformada.ToDouble());
    const auto linha = FirstRow(
        "SELECT /*PRG #1757*/ velta_mat.pkg_item_entrada.calcula_base_dif_aliquota("
        ":p_forma_calculo_difal, :p_valor_mercadoria, :p_diferencial_aliquota,"
        " :p_aliquota_estado_origem, :p_aliquota_icms_interno, :p_libera_base_dif_aliquota,"
        " :p_base_diferencial_aliquota) BASE_DIFERENCIAL_ALIQUOTA FROM velta.dual",
        p);
    return linha ? velta::rtl::CurrencyOf(linha->Field("BASE_DIFERENCIAL_ALIQUOTA")) : Currency();
}

// `base` is an input, so CalculaBaseDifAliquota has to run first with the same form and rates.
Currency CalculaValorDifAliquota(const std::string& forma, Currency valorMercadoria,
                                 double diferencial, double aliquotaOrigem, double aliquotaInterno,
                                 Currency base) {
    velta::db::Params p;
    p.CreateParam("p_forma_calculo_difal").SetAsString(forma);
    p.CreateParam("p_valor_mercadoria").SetAsFloat(valorMercadoria.ToDouble());
    p.CreateParam("p_base_diferencial_aliquota").SetAsFloat(base.ToDouble());
    p.CreateParam("p_diferencial_aliquota").SetAsFloat(diferencial);
    p.CreateParam("p_aliquota_icms_interno").SetAsFloat(aliquotaInterno);
    p.CreateParam("p_aliquota_estado_origem").SetAsFloat(aliquotaOrigem);
    const auto linha = FirstRow(
        "SELECT /*PRG #1757*/ velta_mat.pkg_item_entrada.calcula_valor_dif_aliquota("
        ":p_forma_calculo_difal, :p_valor_mercadoria, :p_base_diferencial_aliquota,"
        " :p_diferencial_aliquota, :p_aliquota_icms_interno, :p_aliquota_estado_origem)"
        " VALOR_DIFERENCIAL_ALIQUOTA FROM velta.dual",
        p);
    return linha ? velta::rtl::CurrencyOf(linha->Field("VALOR_DIFERENCIAL_ALIQUOTA")) : Currency();
}

// The base is written first because the value is computed from it. valorMercadoria and
// baseInformada come by value, so a caller may pass the variables that also receive the results.
void CalculaBaseValorDifAliquota(const std::string& forma, Currency& valor, Currency& base,
                                 Currency valorMercadoria, double diferencial,
                                 double aliquotaOrigem, double aliquotaInterno, bool liberada,
                                 Currency baseInformada) {
    base = CalculaBaseDifAliquota(forma, valorMercadoria, diferencial, aliquotaOrigem,
                                  aliquotaInterno, liberada, baseInformada);
    valor = CalculaValorDifAliquota(forma, valorMercadoria, diferencial, aliquotaOrigem,
                                    aliquotaInterno, base);
}

// Base 1000.00, rate 18 % and relief 30 %: the tax due is 18 % of 700.00 = 126.00, and the
// relieved part 180.00 - 126.00 = 54.00. The cents are rounded only at the end, separately for
// each result.
void CalculaValorDesoneracao(Currency& valor, Currency& desonerado, Currency base, double aliquota,
                             double aliquotaDesoneracao) {
    const Currency reduzida =
        (base - base.Percent(Taxa(aliquotaDesoneracao))).Percent(Taxa(aliquota));
    valor = T2(reduzida);
    desonerado = T2(base.Percent(Taxa(aliquota)) - reduzida);
}

namespace {

// F1 takes the rate on the base, F2 on the goods grossed up by it, and F3 is F2 times the
// reduction.
enum class Acao { Manter, Limpar, F1, F2, F3 };

// At 18 %, F2 on goods of 820.00 gives 820 × 18 / 82 = 180.00, and F3 with a reduction of 50 %
// gives 90.00. For those two a rate of 100 % or more would divide by zero or less, so the amount
// stays 0.
void Aplica(Desoneracao& d, Acao acao, bool comCodigo) {
    const double a = d.aliquota;
    Currency valor;
    switch (acao) {
        case Acao::Manter:
            return;
        case Acao::Limpar:
            // Reason and adjustment code are cleared only together with an amount; without one
            // they stay as they came.
            if (d.valorDesoneracao > Currency()) {
                d.valorDesoneracao = Currency();
                d.motivo = 0;
                d.codAjuste.clear();
            }
            return;
        case Acao::F1:
            valor = d.base.Percent(Taxa(a));
            break;
        case Acao::F2:
            // The goods over (1 - rate), times the rate.
            if (a < 100)
                valor = d.valorMercadoria.MulDiv(Taxa(a), Taxa(100 - a));
            break;
        case Acao::F3:
            // (1 - rate × (1 - reduction)) × goods / (1 - rate) - goods, which is
            // the goods × rate × reduction / (1 - rate).
            if (a < 100)
                valor = d.valorMercadoria.MulDiv(Taxa(a), Taxa(100 - a)).Percent(Taxa(d.reducao));
            break;
    }
    d.valorDesoneracao = valor;
    // A result of 0 is stored, but reason and code keep their earlier values. The adjustment code
    // is copied only for the callers that ask for it.
    if (valor > Currency()) {
        d.motivo = 9;
        if (comCodigo)
            d.codAjuste = d.codigoAjuste;
    }
}

// Taxed items under a resolution: deferred ones take F2, reduced ones F3.
void Tributado(Desoneracao& d) {
    // Deferral outranks reduction: any value other than 0 enters this branch, even when a
    // reduction type is set. Only the value 1 with a positive rate is computed; the rest is
    // cleared.
    if (d.diferimento != 0 || d.tipoReducao < 1) {
        if (d.aliquota <= 0 || d.diferimento != 1)
            Aplica(d, Acao::Limpar, false);
        else
            Aplica(d, Acao::F2, true);
    } else if (d.aliquota <= 0 || d.reducao <= 0) {
        Aplica(d, Acao::Limpar, false);
    } else {
        Aplica(d, Acao::F3, true);
    }
}

}  // namespace

// The checks run from the strongest rule to the weakest, and the first that applies ends the
// function, so their order decides the result. A method outside the five names changes nothing.
void CalculaDesoneracaoICMS(Desoneracao& d) {
    const std::string& m = d.metodo;
    const bool metodoM = m == "METODO_M", metodoH = m == "METODO_H";
    if (!metodoM && !metodoH && m != "METODO_E" && m != "METODO_O" && m != "METODO_P")
        return;
    // Comes before the benefit check, so these customers get the plain rate on the base even
    // without a benefit. The adjustment code is not touched.
    if ((metodoM || metodoH) && (d.clienteSuframaValido || d.orgaoPublico)) {
        d.valorDesoneracao = d.base.Percent(Taxa(d.aliquota));
        // Reason 8 is for a public body without Suframa registration; a registered one gets 7, as
        // other customers here do.
        if (d.valorDesoneracao > Currency())
            d.motivo = (d.orgaoPublico && !d.clienteComSuframa) ? 8 : 7;
        return;
    }
    // Returns before the benefit check, so the amount already in `d` is kept, not cleared.
    if ((m == "METODO_O" || m == "METODO_P") && d.clienteComSuframa)
        return;
    if (!d.beneficio) {
        Aplica(d, Acao::Limpar, false);
        return;
    }
    // This method accepts any resolution other than 0 and, without one, still computes by F1 with
    // no adjustment code. The other methods reach the lines below and need resolution 1.
    if (metodoM) {
        if (d.tipoTributacao == 1 && d.resolucao != 0)
            Tributado(d);
        else if (d.resolucao != 0)
            Aplica(d, Acao::F2, true);
        else
            Aplica(d, Acao::F1, false);
        return;
    }
    if (d.resolucao != 1)
        return;
    if (d.tipoTributacao == 1)
        Tributado(d);
    else
        Aplica(d, Acao::F2, true);
}

// Returns a fraction, not a percentage. A rate of 1.65 gives 0.0165, and with a presumed credit of
// 60 it gives 0.6 × 0.0165 = 0.0099. The fiscal classification of the product comes before that of
// the material.
double BuscaAliquotaPisCofins(double material, double cfop, double empresa, int imposto) {
    double presumido = 0;
    try {
        velta::db::Params p;
        p.CreateParam("MATERIAL").SetAsFloat(material);
        const auto linha = FirstRow(
            "SELECT /*PRG #1757*/ NVL(CP.CREDITO_PRESUMIDO_PIS_COFINS,"
            "       CM.CREDITO_PRESUMIDO_PIS_COFINS) CREDITO_PRESUMIDO"
            "  FROM VELTA_MAT.MATERIAL M"
            "  LEFT JOIN VELTA_VEN.PRODUTO P ON P.CODIGO_MATERIAL = M.CODIGO_MATERIAL"
            "  LEFT JOIN VELTA_FIS.CLASSIFICACAO_FISCAL CP"
            "    ON CP.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL"
            "  LEFT JOIN VELTA_FIS.CLASSIFICACAO_FISCAL CM"
            "    ON CM.ID_CLASSIFICACAO_FISCAL = M.ID_CLASSIFICACAO_FISCAL"
            " WHERE M.CODIGO_MATERIAL = :MATERIAL",
            p);
        presumido = linha ? Numero(linha->Field("CREDITO_PRESUMIDO")) / 100 : 0;
    } catch (const std::exception&) {
        // A failed lookup counts as no presumed credit, and the rate is still searched for.
        presumido = 0;
    }
    double aliquota = 0;
    try {
        velta::db::Params p;
        p.CreateParam("CFOP").SetAsFloat(cfop);
        p.CreateParam("IMPOSTO").SetAsInteger(imposto);
        p.CreateParam("EMPRESA").SetAsFloat(empresa);
        // A rate row without a company serves every company.
        const auto linha = FirstRow(
            "SELECT /*PRG #1757*/ O.ALIQUOTA FROM VELTA_MAT.OBSERVACAO_IMPOSTO O"
            " WHERE O.SEQUENCIAL_NATUREZA_OPERACAO = :CFOP AND O.CODIGO_TIPO_IMPOSTO = :IMPOSTO"
            "   AND NVL(O.CODIGO_EMPRESA, :EMPRESA) = :EMPRESA",
            p);
        aliquota = linha ? Numero(linha->Field("ALIQUOTA")) / 100 : 0;
    } catch (const std::exception&) {
        // A failed query and a missing row both end as a rate of 0, so the caller cannot tell them
        // apart.
        aliquota = 0;
    }
    return presumido > 0 ? presumido * aliquota : aliquota;
}

// Joins three sources and takes the best rank. A parameter rule with nature and classification (2)
// beats one with nature alone (4), which beats a general one (7); then come the material's
// exception (9) and the supplier's form (10). A criterion that is empty or 0, in the rule or in
// the argument, does not restrict the match.
std::string BuscaFormaCalculoDifal(const std::string& cst, const std::string& ufOrigem,
                                   const std::string& ufDestino, double fornecedor, double material,
                                   double categoria, double natureza, double enquadramento,
                                   double classificacao, double cfop,
                                   velta::rtl::TDateTime dataEntrada) {
    const auto config = FirstRow(
        "SELECT /*PRG #1757*/ TRIM(TO_CHAR(C.INICIO_IMPOSTO_ENTRADA_AUTO)) INICIO,"
        "       NVL(C.ATIVA_NOTA_ENTRADA_UNIFICADA, 0) UNIFICADA FROM VELTA.CONFIG_VELTA C");
    // Both settings are needed for the parameter rules to count. Otherwise "N" makes that part of
    // the query return no rows, and only material and supplier remain.
    const bool automatico = config && !config->Field("INICIO").IsNullOrEmpty() &&
                            Numero(config->Field("UNIFICADA")) > 0;
    velta::db::Params p;
    p.CreateParam("AUTOMATICO").SetAsString(automatico ? "S" : "N");
    p.CreateParam("UF_ORIGEM").SetAsString(ufOrigem);
    p.CreateParam("UF_DESTINO").SetAsString(ufDestino);
    p.CreateParam("CATEGORIA").SetAsFloat(categoria);
    p.CreateParam("DATA_ENTRADA").SetAsDateTime(dataEntrada);
    p.CreateParam("NATUREZA").SetAsFloat(natureza);
    p.CreateParam("ENQUADRAMENTO").SetAsFloat(enquadramento);
    p.CreateParam("CLASSIFICACAO").SetAsFloat(classificacao);
    p.CreateParam("CFOP").SetAsFloat(cfop);
    p.CreateParam("CST").SetAsString(cst);
    p.CreateParam("MATERIAL").SetAsFloat(material);
    p.CreateParam("FORNECEDOR").SetAsFloat(fornecedor);
    const auto linha = FirstRow(
        "SELECT /*PRG #1757*/ FORMA FROM (\n"
        " SELECT R.DIFAL_FORMA_CALCULO FORMA,\n"
        "        DECODE(CASE WHEN NVL(R.NATUREZA_ESTABELECIMENTO, 0) <> 0 THEN 'N' END ||\n"
        "               CASE WHEN NVL(R.ENQUADRAMENTO_ESTABELECIMENTO, 0) <> 0 THEN 'E' END ||\n"
        "               CASE WHEN NVL(R.ID_CLASSIFICACAO_FISCAL, 0) <> 0 THEN 'C' END,\n"
        "               'NEC', 0, 'NE', 1, 'NC', 2, 'EC', 3, 'N', 4, 'C', 5, 'E', 6, 7) RANK_ID\n"
        "   FROM VELTA_FIS.PARAMETRO_IMP_ENT_ICMS R\n"
        "  WHERE :AUTOMATICO = 'S' AND R.UF_ORIGEM = :UF_ORIGEM AND R.UF_DESTINO = :UF_DESTINO\n"
        "    AND R.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA\n"
        "    AND (R.DATA_INICIAL IS NULL OR TRUNC(:DATA_ENTRADA) >= TRUNC(R.DATA_INICIAL))\n"
        "    AND (R.DATA_FINAL IS NULL OR TRUNC(:DATA_ENTRADA) <= TRUNC(R.DATA_FINAL))\n"
        "    AND (NVL(R.NATUREZA_ESTABELECIMENTO, 0) = 0 OR NVL(:NATUREZA, 0) = 0\n"
        "         OR R.NATUREZA_ESTABELECIMENTO = :NATUREZA)\n"
        "    AND (NVL(R.ENQUADRAMENTO_ESTABELECIMENTO, 0) = 0 OR NVL(:ENQUADRAMENTO, 0) = 0\n"
        "         OR R.ENQUADRAMENTO_ESTABELECIMENTO = :ENQUADRAMENTO)\n"
        "    AND (NVL(R.ID_CLASSIFICACAO_FISCAL, 0) = 0 OR NVL(:CLASSIFICACAO, 0) = 0\n"
        "         OR R.ID_CLASSIFICACAO_FISCAL = :CLASSIFICACAO)\n"
        "    AND (NVL(R.CODIGO_NATUREZA_OPERACAO, 0) = 0 OR NVL(:CFOP, 0) = 0\n"
        "         OR R.CODIGO_NATUREZA_OPERACAO = :CFOP)\n"
        "    AND (NVL(R.CODIGO_SITUACAO_TRIBUTARIA, '0') = '0' OR NVL(:CST, '0') = '0'\n"
        "         OR R.CODIGO_SITUACAO_TRIBUTARIA = :CST)\n"
        " UNION ALL\n"
        " SELECT C.FORMA_CALCULO_DIFAL, 9 FROM VELTA_MAT.MATERIAL M\n"
        "   JOIN VELTA_FIS.CLASSIFICACAO_FISCAL C\n"
        "     ON C.ID_CLASSIFICACAO_FISCAL = M.ID_CLASSIFICACAO_FISCAL\n"
        "  WHERE M.CODIGO_MATERIAL = :MATERIAL AND C.POSSUI_EXCECAO_REGRA_DIFAL = 1\n"
        " UNION ALL\n"
        " SELECT F.FORMA_CALCULO_DIFAL, 10 FROM VELTA_MAT.FORNECEDOR F\n"
        "  WHERE F.CODIGO_FORNECEDOR = :FORNECEDOR\n"
        ") X ORDER BY X.RANK_ID",
        p);
    // No source at all means form "U". A first row with an empty form does not fall through to the
    // next rank: it returns an empty text, which CalculaDifal treats as a form other than "U".
    if (!linha)
        return "U";
    return linha->Field("FORMA").IsNullOrEmpty() ? "" : linha->Field("FORMA").AsString();
}

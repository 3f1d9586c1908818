// ICMS of inbound invoice items and the tax-rule look-ups around it.

#include <gtest/gtest.h>

#include <string>

#include "framework/global/InboundTax.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "support/db/TestDatabase.h"

using velta::rtl::Currency;
using velta::rtl::Variant;

namespace {

// The inputs of one calculation, with the defaults of a plain taxed item of
// 100.00 alone on its invoice.
struct Item {
    double aliquota = 18, reducao = 0, base = 0;
    double descontosNota = 0, valorMercadoria = 100, totalNota = 100, despesasNota = 0;
    double frete = 0, ipi = 0, tipoTributacao = 1, ajustaRateio = 0;
    // These three are written by the calculation and start at -1, so a case can tell an output
    // that was set to 0 from one that was left alone.
    double descontoNotaItem = -1, despesasItem = -1, icms = -1;
    double atualizaBase = 0, calculaIcms = 1, notaId = 1, itemId = 1;
    double naoConsideraDesconto = 0, cst090 = 0, diferido = 0, descontoItem = 0;
    double modalidade = 0, pauta = 0;

    // The amounts go in and come out exact; the doubles here are the
    // typed amounts of each case.
    Item& Calcula() {
        const auto moeda = [](double v) { return Currency::FromDouble(v); };
        // The amounts that come back need named variables to be passed by reference. The rate and
        // the reduction go in as the members themselves, and the untaxed case shows that the
        // calculation may overwrite those too.
        Currency b = moeda(base), desconto = moeda(descontoNotaItem),
                 despesas = moeda(despesasItem), valor = moeda(icms);
        CalculaICMSItemEntrada(aliquota, reducao, b, moeda(descontosNota), moeda(valorMercadoria),
                               moeda(totalNota), moeda(despesasNota), moeda(frete), moeda(ipi),
                               tipoTributacao, ajustaRateio, desconto, despesas, valor,
                               atualizaBase, calculaIcms, notaId, itemId, naoConsideraDesconto,
                               cst090, diferido, moeda(descontoItem), modalidade, moeda(pauta));
        // The results replace the inputs, so a second Calcula on the same item starts from the
        // base the first one left.
        base = b.ToDouble();
        descontoNotaItem = desconto.ToDouble();
        despesasItem = despesas.ToDouble();
        icms = valor.ToDouble();
        return *this;
    }
};

// The functions under test get no connection argument, yet they read the rows written through db,
// so the fixture holds its TestDatabase open while they run.
class InboundTaxTest : public ::testing::Test {
protected:
    void Exec(const std::string& sql) { db.Db().ExecSQL(sql); }
    velta::testing::TestDatabase db;
};

TEST_F(InboundTaxTest, TaxedItemsBaseReductionAndValue) {
    Item item;
    item.reducao = 10;
    item.Calcula();
    // 10% off 100 leaves a base of 90, and 18% of 90 is 16.2.
    EXPECT_EQ(item.base, 90);
    EXPECT_EQ(item.icms, 16.2);
    // The invoice has no discount and no expenses, so both shares go from -1 to 0.
    EXPECT_EQ(item.descontoNotaItem, 0);
    EXPECT_EQ(item.despesasItem, 0);

    // The base is kept unless it is 0 or must be refreshed; the value is computed again.
    Item kept;
    kept.base = 50;
    kept.Calcula();
    EXPECT_EQ(kept.base, 50);
    // The value follows the kept base: 18% of 50 is 9.
    EXPECT_EQ(kept.icms, 9);
    // The base is still 50 from the first run and would be kept again without this flag; with it
    // the goods value of 100 is taken.
    kept.atualizaBase = 1;
    kept.Calcula();
    EXPECT_EQ(kept.base, 100);

    // Without calculaIcms the value is left alone.
    Item noValue;
    // The base is still computed; the -1 left in icms shows that the value was not written.
    noValue.calculaIcms = 0;
    noValue.Calcula();
    EXPECT_EQ(noValue.base, 100);
    EXPECT_EQ(noValue.icms, -1);
}

TEST_F(InboundTaxTest, WhatEntersTheBase) {
    struct Case {
        const char* what;
        Item item;
        double base;
    };
    Item withAll;
    // The item is the whole invoice, 100 of 100, so it takes the expenses of 20 and the discount
    // of 8 in full, which makes 127.
    withAll.ipi = 10, withAll.frete = 5, withAll.despesasNota = 20, withAll.descontosNota = 8;
    Item ignoringDiscount = withAll;
    ignoringDiscount.naoConsideraDesconto = 1;
    Item priceList;
    // With modality 1 the list price of 150 replaces the goods value; with modality 3 the same
    // price is ignored and the base stays at 100.
    priceList.modalidade = 1, priceList.pauta = 150;
    Item priceListOfOtherModality = priceList;
    priceListOfOtherModality.modalidade = 3;
    Item itemDiscount;
    itemDiscount.valorMercadoria = 90, itemDiscount.descontoItem = 10;  // gross 100
    const Case cases[] = {
        {"IPI, freight and the shares", withAll, 100 + 10 + 5 + 20 - 8},
        {"discount left out", ignoringDiscount, 100 + 10 + 5 + 20},
        {"price list", priceList, 150},
        {"price list of another modality", priceListOfOtherModality, 100},
        {"item discount in the gross value", itemDiscount, 100},
    };
    // Taken by copy, because Calcula writes into its item and the cases are const.
    for (Case c : cases) {
        c.item.Calcula();
        EXPECT_EQ(c.item.base, c.base) << c.what;
    }
}

TEST_F(InboundTaxTest, UntaxedItems) {
    Item untaxed;
    // Type 2 clears the rate and the reduction, so the 10% is not taken off the base: 100 + 0.555
    // = 100.555, which rounds to 100.56.
    untaxed.tipoTributacao = 2, untaxed.reducao = 10, untaxed.frete = 0.555;
    untaxed.Calcula();
    EXPECT_EQ(untaxed.aliquota, 0);
    EXPECT_EQ(untaxed.reducao, 0);
    EXPECT_EQ(untaxed.base, 100.56);  // the plain sum, rounded
    EXPECT_EQ(untaxed.icms, 0);

    // Kept rate and base (tax situation 090 of a transfer).
    Item kept;
    kept.tipoTributacao = 2, kept.cst090 = 1, kept.base = 200, kept.aliquota = 12,
    kept.diferido = 50;
    kept.Calcula();
    EXPECT_EQ(kept.base, 200);
    EXPECT_EQ(kept.aliquota, 12);
    // 12% of 200 is 24, and the deferral of 50% leaves 12.
    EXPECT_EQ(kept.icms, 12);
}

TEST_F(InboundTaxTest, DeferralTakesItsShareOfTheValue) {
    Item full;
    full.diferido = 100;
    EXPECT_EQ(full.Calcula().icms, 0);
    Item part;
    // 10% of 100 is 10, and deferring 33.33% of it leaves 6.667. Rounding to cents after the
    // deferral would give 6.67 and fail the comparison.
    part.diferido = 33.33;
    part.aliquota = 10;
    EXPECT_DOUBLE_EQ(part.Calcula().icms, 10 * (1 - 0.3333));  // not rounded again
}

TEST_F(InboundTaxTest, TaxIncludedBaseOfCountry5860) {
    // The national currency becomes '1', so invoice 1 with index '1' is in national money and
    // invoice 2 with index '7' is in a foreign one.
    Exec("update velta.config_velta set codigo_pais_empresa = 5860, moeda_nacional = '1'");
    Exec(
        "insert into velta_mat.nota_entrada (sequencial_nota_entrada, codigo_indice) values (1, "
        "'1')");
    Exec(
        "insert into velta_mat.nota_entrada (sequencial_nota_entrada, codigo_indice) values (2, "
        "'7')");
    Item national;
    national.valorMercadoria = 1100, national.totalNota = 1100, national.aliquota = 10;
    national.Calcula();
    // The price already contains the tax: at 10% the base is 1100 / 1.1 = 1000 and the tax is the
    // other 100.
    EXPECT_EQ(national.icms, 100);
    EXPECT_EQ(national.base, 1000);

    // Another currency keeps 2 decimals; the national one none.
    Item foreign;
    foreign.notaId = 2, foreign.valorMercadoria = 100.55, foreign.totalNota = 100.55,
    foreign.aliquota = 10;
    foreign.Calcula();
    // 100.55 / 1.1 is about 91.41, which leaves a tax of 9.14.
    EXPECT_EQ(foreign.icms, 9.14);
    EXPECT_DOUBLE_EQ(foreign.base, 91.41);
    Item rounded = foreign;
    // The copy carries the computed base of 91.41, so it goes back to 0 to have the base computed
    // again.
    rounded.notaId = 1, rounded.base = 0;
    rounded.Calcula();
    EXPECT_EQ(rounded.icms, 9);
    // The base agrees with the price less the rounded tax: 100.55 - 9 = 91.55, hence 92. Rounding
    // the 91.41 of the foreign case would give 91.
    EXPECT_EQ(rounded.base, 92);

    Item noRate = national;
    // The copied base of 1000 has to be cleared here too. Without a rate no tax is contained in
    // the price, so the full 1100 is the base.
    noRate.aliquota = 0, noRate.base = 0;
    noRate.Calcula();
    EXPECT_EQ(noRate.icms, 0);
    EXPECT_EQ(noRate.base, 1100);
}

TEST_F(InboundTaxTest, TheRemainderOfTheDiscountGoesToTheItemOfHighestValue) {
    Exec("insert into velta_mat.nota_entrada (sequencial_nota_entrada, descontos) values (1, 10)");
    // Three equal items get 10 * 100 / 300 = 3.333 each, or 3.33 after rounding. Three times 3.33
    // is 9.99, so 0.01 is left over for one of them.
    for (int item : {1, 2, 3})
        Exec(
            "insert into velta_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada,"
            " valor_total) values (" +
            std::to_string(item) + ", 1, 100)");
    // Computes the share of one item and saves it in its row, since the remainder is what the
    // saved shares of the other items leave of the discount.
    auto share = [&](int itemId) {
        Item item;
        item.descontosNota = 10, item.totalNota = 300, item.ajustaRateio = 1, item.itemId = itemId;
        item.Calcula();
        velta::db::Params params;
        params.CreateParam("desconto").SetAsFloat(item.descontoNotaItem);
        params.CreateParam("item").SetAsInteger(itemId);
        db.Db().ExecSQL(
            "update velta_mat.item_entrada set desconto_nota = :desconto"
            " where sequencial_item_entrada = :item",
            params);
        return item.descontoNotaItem;
    };
    EXPECT_EQ(share(2), 3.33);
    EXPECT_EQ(share(3), 3.33);
    // Items 2 and 3 have 6.66 saved between them, so item 1 takes 10 - 6.66 = 3.34. The order of
    // these calls matters for that reason.
    EXPECT_EQ(share(1), 3.34);  // the first of the highest, computed last
    EXPECT_EQ(share(2), 3.33);  // not the item of highest value: no remainder
}

TEST_F(InboundTaxTest, AnInvoiceWithOneItemGetsNoAdjustmentAndATotalOf0Fails) {
    Exec(
        "insert into velta_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada,"
        " valor_total) values (1, 1, 100)");
    Item alone;
    // The share is 10 * 100 / 300 = 3.33. The other 6.67 is not added, although ajustaRateio is
    // on, because the invoice has a single item row.
    alone.descontosNota = 10, alone.totalNota = 300, alone.ajustaRateio = 1;
    EXPECT_EQ(alone.Calcula().descontoNotaItem, 3.33);

    Item noTotal;
    // The shares are proportional to the invoice total, so with a total of 0 the expenses of 5
    // cannot be divided and the calculation raises.
    noTotal.totalNota = 0, noTotal.despesasNota = 5;
    EXPECT_THROW(noTotal.Calcula(), velta::rtl::Exception);
}

TEST_F(InboundTaxTest, TaxRuleLookups) {
    Exec(
        "insert into velta_fis.situacao_tributaria (codigo_situacao_tributaria, diferimento,"
        " tributacao_monofasica) values ('051', 1, 0)");
    Exec(
        "insert into velta_fis.situacao_tributaria (codigo_situacao_tributaria, diferimento,"
        " tributacao_monofasica) values ('002', 0, 1)");
    Exec(
        "insert into velta_fis.situacao_tributaria (codigo_situacao_tributaria, diferimento,"
        " tributacao_monofasica) values ('061', 0, 1)");
    Exec(
        "insert into velta_fis.situacao_tributaria (codigo_situacao_tributaria, diferimento,"
        " tributacao_monofasica) values ('090', 0, 1)");
    Exec(
        "insert into velta_fis.situacao_tributaria (codigo_situacao_tributaria, diferimento,"
        " tributacao_monofasica) values ('15', 0, 1)");
    // A set flag is not enough: '090' and '15' have it and still answer false. '051' has a row
    // with the flag at 0, and '053' has no row.
    for (const auto& [cst, expected] :
         std::initializer_list<std::pair<const char*, bool>>{{"002", true},
                                                             {"061", true},
                                                             {"051", false},
                                                             {"090", false},
                                                             {"15", false},
                                                             {"053", false},
                                                             {"", false}})
        EXPECT_EQ(CSTMonofasica(cst), expected) << cst;

    // A flag of -1 asks for the look-up of the code's deferral, which gives 1 or 0, and 0 for a
    // code without a row such as '999'. An empty code gives the flag back as it came, and a flag
    // of 1 wins over the 0 stored for '002'.
    EXPECT_EQ(FlagIcmsDiferido("051", -1), 1);
    EXPECT_EQ(FlagIcmsDiferido("002", -1), 0);
    EXPECT_EQ(FlagIcmsDiferido("999", -1), 0);
    EXPECT_EQ(FlagIcmsDiferido("", -1), -1);
    EXPECT_EQ(FlagIcmsDiferido("002", 1), 1);

    Exec(
        "insert into velta_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza,"
        " operacao_st_dief, operacao_st_dief_sem) values (1403, 'DE', 11, 12)");
    Variant resultado;
    // The amount chooses the column: 25.50 takes operacao_st_dief, 11, and an amount of 0 takes
    // operacao_st_dief_sem, 12. The first argument is a ready-quoted list of types, one of which
    // must be that of the row.
    EXPECT_EQ(NaturezaOperacaoStDief("'DE','FE'", resultado, Currency::FromCents(2550), 1403),
              Variant(11.0));
    EXPECT_EQ(NaturezaOperacaoStDief("'DE','FE'", resultado, Currency(), 1403), Variant(12.0));
    EXPECT_EQ(resultado, Variant(12.0));
    // The row's type is 'DE', so the list 'SA' finds nothing. The 12 left in resultado by the call
    // before must be replaced by Null as well.
    EXPECT_TRUE(NaturezaOperacaoStDief("'SA'", resultado, Currency(), 1403).IsNull());
    EXPECT_TRUE(resultado.IsNull());
}

TEST_F(InboundTaxTest, FuelLookups) {
    Exec(
        "insert into velta_fis.classificacao_fiscal (id_classificacao_fiscal, unidade_tributavel)"
        " values (1, 'LT')");
    Exec("insert into velta_mat.material (codigo_material, unidade_estoque) values (10, 'LT')");
    Exec(
        "insert into velta_ven.produto (sequencial_produto, codigo_material, unidade,"
        " id_classificacao_fiscal, codigo_produto_anp, indice_mistura)"
        " values (100, 10, 'LT', 1, 820101001, 14)");
    // Product 101 shares the material of product 100 but has another unit and neither a fiscal
    // classification nor a fuel code.
    Exec(
        "insert into velta_ven.produto (sequencial_produto, codigo_material, unidade)"
        " values (101, 10, 'CX')");
    Exec(
        "insert into velta_fis.combustiveis_trib_monofasic values (820101001, 1.12,"
        " to_date('01/01/2024', 'dd/mm/yyyy'), to_date('31/05/2024', 'dd/mm/yyyy'))");
    Exec(
        "insert into velta_fis.combustiveis_trib_monofasic values (820101001, 1.17,"
        " to_date('01/06/2024', 'dd/mm/yyyy'), null)");

    EXPECT_EQ(TributacaoMonofasicaProduto("P", 100), 1);
    EXPECT_EQ(TributacaoMonofasicaProduto("P", 101), 0);
    EXPECT_EQ(TributacaoMonofasicaProduto("X", 100), 0);

    // Starts with a text so that the last check shows the variable is emptied for a product
    // without a taxable unit, not left alone.
    std::string unidade = "antes";
    EXPECT_EQ(RetornaUnidadeTributavelProduto(unidade, 100), "LT");
    EXPECT_EQ(RetornaUnidadeTributavelProduto(unidade, 101), "");
    EXPECT_EQ(unidade, "");

    struct Case {
        int year, month, day;
        double adrem;
    };
    // The first period ends on 31/05/2024, stored as midnight, and must still cover 18:00 of that
    // day. 2030 falls in the period with no end. The last day of 2023 lies before both, so the
    // rate and the index are 0.
    for (const Case& c : {Case{2024, 5, 31, 1.12}, Case{2030, 1, 1, 1.17}, Case{2023, 12, 31, 0}}) {
        double adrem = -1, indice = -1;
        // The key is the material's code, 10, and not a product's: product 100 connects that
        // material with the fuel code and the mixture index of 14.
        AdRemCombustivel(adrem, indice,
                         velta::rtl::EncodeDateTime(c.year, c.month, c.day, 18, 0, 0, 0), 10);
        EXPECT_EQ(adrem, c.adrem) << c.year;
        EXPECT_EQ(indice, c.adrem == 0 ? 0 : 14) << c.year;
    }
}

TEST_F(InboundTaxTest, HabilitaIcmsDiferidoEnablesOrClearsTheEdit) {
    Exec(
        "insert into velta_fis.situacao_tributaria (codigo_situacao_tributaria, diferimento)"
        " values ('051', 1)");
    velta::db::MemTable item;
    item.AddFieldDef("ICMS_DIFERIDO", velta::db::FieldType::Float);
    item.CreateDataSet();
    item.Append();
    item.FieldByName("ICMS_DIFERIDO").SetAsFloat(33);
    velta::db::DataSource source;
    source.SetDataSet(&item);
    // Declared after the dataset and the source it refers to, so it is destroyed before them.
    velta::ui::KitDBCurrencyEdit edit(nullptr, "E_IcmsDiferido");
    edit.SetDataSource(&source);
    edit.SetDataField("ICMS_DIFERIDO");

    // With -1 the deferral is looked up, and '051' has it, so the edit opens and the 33 already
    // typed is kept.
    HabilitaIcmsDiferido("051", edit, -1);
    EXPECT_TRUE(edit.Enabled());
    EXPECT_EQ(edit.Color(), velta::ui::clWhite);
    EXPECT_EQ(item.FieldByName("ICMS_DIFERIDO").AsFloat(), 33);

    // An empty code leaves the flag at the 0 passed in. Besides disabling the edit, this writes 0
    // into the dataset's field, so a hidden 33 cannot stay in the record.
    HabilitaIcmsDiferido("", edit, 0);
    EXPECT_FALSE(edit.Enabled());
    EXPECT_EQ(edit.Color(), velta::ui::clMenu);
    EXPECT_EQ(item.FieldByName("ICMS_DIFERIDO").AsFloat(), 0);
}

}  // namespace

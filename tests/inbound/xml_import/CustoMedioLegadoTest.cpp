// The import's average unit cost (CalculaCustoMedioUnitario): the goods
// before the item's own discount and the invoice share cut to hundredths,
// against the item form's variant; the chain through a complement invoice.

#include <gtest/gtest.h>

#include "ImportacaoFixture.h"
#include "inbound/items/CalculosItemEntrada.h"
#include "inbound/items/CustoMedioUnitario.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/MemTable.h"

using namespace velta;
using namespace velta::test;

namespace {

// Builds in memory the two datasets CalculaCustoMedioUnitario works on, the item and its invoice.
// Nota and Item fill them, and earlier invoices of a chain come from the database.
class CustoMedioLegadoTest : public ImportacaoXmlTest {
protected:
    // All fields are defined before the tables are opened. Codes and sequence numbers are floats
    // here, as the helpers write them with SetAsFloat.
    CustoMedioLegadoTest() {
        for (const char* c :
             {"SEQUENCIAL_NOTA_ENTRADA", "CODIGO_EMPRESA", "CODIGO_MATERIAL", "VALOR_MERCADORIA",
              "VALOR_DESCONTO_ITEM", "TOTAL_PRODUTOS_NOTA", "DESCONTOS_NOTA",
              "DESPESAS_ACESSORIAS_NOTA", "FRETE_NOTA", "VALOR_FRETE", "QUANTIDADE_UND",
              "VALOR_UNITARIO", "VALOR_DIFERENCIAL_ALIQUOTA", "BASE_DIFERENCIAL_ALIQUOTA",
              "VALOR_BASE_DEPRECIACAO_BEM", "VALOR_BASE_CIAP_BEM"})
            item_.AddFieldDef(c, db::FieldType::Float);
        item_.AddFieldDef("FORMA_CALCULO_DIFAL", db::FieldType::String, 1);
        item_.AddFieldDef("CODIGO_SITUACAO_TRIBUTARIA", db::FieldType::String, 3);
        for (const char* c :
             {"SEQUENCIAL_NOTA_ENTRADA", "CODIGO_EMPRESA", "SEQUENCIAL_CATEGORIA_ENTRADA",
              "CODIGO_FORNECEDOR", "CODIGO_CLIENTE", "TOTAL_PRODUTOS", "DESCONTOS",
              "DESPESAS_ACESSORIAS", "FRETE", "NATUREZA_ESTABELECIMENTO", "ENQUADRAMENTO"})
            nota_.AddFieldDef(c, db::FieldType::Float);
        nota_.AddFieldDef("DATA_ENTRADA", db::FieldType::DateTime);
        nota_.AddFieldDef("UF_EMPRESA", db::FieldType::String, 2);
        nota_.AddFieldDef("UF_CLIENTE_FORNECEDOR", db::FieldType::String, 2);
        item_.Open();
        nota_.Open();
    }
    void Nota(double sequencial, double total, double descontos) {
        nota_.Append();
        nota_.FieldByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(sequencial);
        nota_.FieldByName("CODIGO_EMPRESA").SetAsFloat(1);
        nota_.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").SetAsFloat(43001);
        nota_.FieldByName("CODIGO_FORNECEDOR").SetAsFloat(43001);
        nota_.FieldByName("TOTAL_PRODUTOS").SetAsFloat(total);
        nota_.FieldByName("DESCONTOS").SetAsFloat(descontos);
        nota_.FieldByName("UF_EMPRESA").SetAsString("SP");
        nota_.FieldByName("UF_CLIENTE_FORNECEDOR").SetAsString("SP");
        nota_.Post();
    }
    // Leaves the row in insert, without a Post. The calculation writes its results into the item
    // only while it is in edit or insert, so a Post here would make it do nothing.
    void Item(double mercadoria, double desconto, double quantidade) {
        item_.Append();
        item_.FieldByName("CODIGO_MATERIAL").SetAsFloat(43001);
        item_.FieldByName("VALOR_MERCADORIA").SetAsFloat(mercadoria);
        item_.FieldByName("VALOR_DESCONTO_ITEM").SetAsFloat(desconto);
        item_.FieldByName("QUANTIDADE_UND").SetAsFloat(quantidade);
    }
    db::MemTable item_{"Q_Item_Custo"};
    db::MemTable nota_{"Q_Nota_Custo"};
};

TEST(TruncaCentesimosTest, CutsToHundredthsEvenAHairBelow) {
    // 66.6666 must give 66.66, a cut and not a rounding. 0.29 times 100 is slightly below 29 in a
    // double, so a bare cut would return 0.28; the function has to tolerate that, and 0.28999999
    // as well.
    for (const auto& [x, esperado] : {std::pair{66.6666, 66.66}, std::pair{0.29, 0.29},
                                      std::pair{0.28999999, 0.29}, std::pair{12.3, 12.3}})
        EXPECT_DOUBLE_EQ(inbound::TruncaCentesimos(x), esperado) << x;
}

TEST(ValorLiquidoItemTest, TheImportCountsTheGoodsBeforeTheItemsDiscount) {
    const auto r = [](std::int64_t reais) { return rtl::Currency::FromCents(reais * 100); };
    ItemCusto c;
    // The goods value of 190 already has the item's discount of 10 taken off; the import adds it
    // back to reach 200.
    c.valorMercadoria = r(190);
    c.valorDescontoItem = r(10);
    c.totalProdutosNota = r(300);
    c.descontosNota = r(30);
    c.quantidadeUnd = 1;
    // The item form: share 63,333…; its invoice discount 19,00.
    EXPECT_EQ(ValorLiquidoItem(c), r(171));
    // The import: share 66,66 of 200,00; its invoice discount 20,00.
    c.importacao = true;
    // 200 of 300 is 66,666…, cut to 66,66 per cent. Of the 30 discount that makes 19,998, rounded
    // to 20,00, and 200 less 20 leaves 180. The item's own discount of 10 is not subtracted.
    EXPECT_EQ(ValorLiquidoItem(c), r(180));
    // Without an item discount the two differ only by the cut share.
    c.valorDescontoItem = rtl::Currency();
    // The share is 63,33 instead of 63,333…, which gives 18,999 and still rounds to 19,00. With
    // these numbers the cut leaves no trace in the result.
    EXPECT_EQ(ValorLiquidoItem(c), r(190 - 19));
}

TEST_F(CustoMedioLegadoTest, TheItemOfTheHandedInvoiceIsCostedByTheImportVariant) {
    Nota(0, 300, 30);
    Item(190, 10, 4);
    CalculaCustoMedioUnitario(item_, nota_);
    // The same figures as in the net value test, 180, now divided by the quantity 4: 45 a unit.
    EXPECT_DOUBLE_EQ(item_.FieldByName("VALOR_UNITARIO").AsFloat(), 180.0 / 4);
    // The item was handed over without the invoice's totals; the calculation copies them from the
    // invoice dataset into the item.
    EXPECT_DOUBLE_EQ(item_.FieldByName("TOTAL_PRODUTOS_NOTA").AsFloat(), 300);
    EXPECT_DOUBLE_EQ(item_.FieldByName("DESCONTOS_NOTA").AsFloat(), 30);
    item_.Post();
    // An item not in edit or insert is left alone.
    CalculaCustoMedioUnitario(item_, nota_);
    EXPECT_DOUBLE_EQ(item_.FieldByName("VALOR_UNITARIO").AsFloat(), 45);
}

TEST_F(CustoMedioLegadoTest, AComplementInvoiceAddsItsItemAndTheFirstInvoicesQuantityStays) {
    // Invoice 48002 names the invoice it completes by number 500 and series 1, both belonging to
    // 48001 of the same supplier. Only 48001 has a stored item; the one of 48002 exists just in
    // the memory table.
    for (const char* sql : {
             "INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
             "CODIGO_FORNECEDOR, NOTA_ENTRADA, SERIE, SEQUENCIAL_CATEGORIA_ENTRADA, "
             "TOTAL_PRODUTOS, DESCONTOS) VALUES (48001, 1, 43001, '500', '1', 43001, 100, 0)",
             "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, "
             "SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, VALOR_MERCADORIA, QUANTIDADE_UND) "
             "VALUES (48001, 48001, 43001, 100, 10)",
             "INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
             "CODIGO_FORNECEDOR, NOTA_ENTRADA, SERIE, NOTA_COMPLEMENTO, SERIE_COMPLEMENTO, "
             "SEQUENCIAL_CATEGORIA_ENTRADA, TOTAL_PRODUTOS, DESCONTOS) VALUES (48002, 1, 43001, "
             "'501', '1', 500, '1', 43001, 20, 0)",
         })
        Exec(sql);
    Nota(48002, 20, 0);
    // A complement of value alone: 20 in goods and no quantity, so this item has nothing of its
    // own to divide by.
    Item(20, 0, 0);
    CalculaCustoMedioUnitario(item_, nota_);
    // The goods of both invoices, 100 + 20, over the 10 units of the first one give 12.
    EXPECT_DOUBLE_EQ(item_.FieldByName("VALOR_UNITARIO").AsFloat(), 12);
}

}  // namespace

// The item form's "Patrimônio" tab driven through the header: the category
// brings its depreciation (a rate of 10 gives 10 years and locks both, 0
// lets them be typed, none hides the page), brand and model are found by
// code, the units take their serial numbers but no new rows, the
// cost-object breakdown is stored row by row and refused above the
// purchase quantity, and a return from repair shows only what it uses.

#include <gtest/gtest.h>

#include <functional>

#include "../InboundFixture.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"

using namespace velta;
using namespace velta::test;

namespace {

using TelaBem = TF_Nota_Entrada_Detalhe_Item_Novo;

class PatrimonioItemTest : public InboundTest {
protected:
    PatrimonioItemTest() {
        Operacao('A');
        Exec(
            "INSERT INTO VELTA_FIS.CATEGORIA (ID_CATEGORIA, DESCRICAO, CALCULAR_DEPRECIACAO,"
            " TAXA_DEPRECIACAO) VALUES (59701, 'MAQUINAS', 1, 10), (59702, 'TERRENOS', 0, 0),"
            " (59703, 'FERRAMENTAS', 1, 0)");
        Exec(
            "INSERT INTO VELTA_FIS.MARCA_BEM (ID_MARCA_BEM, CODIGO_MARCA_BEM, DESCRICAO)"
            " VALUES (59701, 'WEG', 'WEG MOTORES')");
        Exec(
            "INSERT INTO VELTA_FIS.MODELO_BEM (ID_MODELO_BEM, CODIGO_MODELO_BEM, ID_MARCA_BEM,"
            " DESCRICAO) VALUES (59701, 'W22', 59701, 'W22 5CV')");
        Exec(
            "INSERT INTO VELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO)"
            " VALUES (59701, 'ABATE', 1), (59702, 'DESOSSA', 1)");
        Exec(
            "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
            " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, QUANTIDADE_CONVERSAO, QUANTIDADE_UND,"
            " VALOR_UNITARIO_ITEM, VALOR_MERCADORIA, VALOR_TOTAL, DESCRICAO_BEM)"
            " VALUES (59711, 12001, 11001, 11001, 5, 5, 100, 500, 500, 'MOTOR')");
        Exec(
            "INSERT INTO VELTA_MAT.ITEM_ENTRADA_BEM (ID_ITEM_ENTRADA_BEM, SEQUENCIAL_ITEM_ENTRADA)"
            " VALUES (59711, 59711), (59712, 59711), (59713, 59711)");
    }
    void Operacao(char operacao) {
        Exec(std::string("UPDATE VELTA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTROLE_PATRIMONIAL = 1,"
                         " OPERACAO_CONTROLE_PATRIMONIAL = '") +
             operacao +
             "' WHERE SEQUENCIAL_CATEGORIA_ENTRADA = (SELECT SEQUENCIAL_CATEGORIA_ENTRADA FROM"
             " VELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 12001)");
    }
    void AbreBem(const std::function<void(TelaBem&)>& acao) {
        AbreNota(12001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            ui->ExpectModal("TF_Nota_Entrada_Detalhe_Item_Novo",
                            [&](ui::Form& f) { acao(dynamic_cast<TelaBem&>(f)); });
            ASSERT_TRUE(d.Q_Item_Entrada.Locate("SEQUENCIAL_ITEM_ENTRADA", rtl::Variant(59711.0)));
            d.F_Item->AlteraRegistro(d.Q_Item_Entrada);
            d.Cancela();
        });
    }
};

TEST_F(PatrimonioItemTest, CategoryBrandModelUnitsAndTheCostObjectBreakdown) {
    AbreBem([&](TelaBem& item) {
        db::Dataset& i = *item.MainTable;
        ASSERT_TRUE(item.TabSheet1.TabVisible());
        item.PageControl1.SetActivePage(&item.TabSheet1);
        EXPECT_TRUE(item.PnlPatrimonioGeral.Visible());
        EXPECT_FALSE(item.DBEdit32.Visible()) << "no accumulated depreciation in an acquisition";
        // The category's depreciation.
        struct Caso {
            const char* categoria;
            bool pagina, travada;
            double taxa, vida;
        };
        for (const Caso& c : {Caso{"59701", true, true, 10, 10}, Caso{"59702", false, false, 0, 0},
                              Caso{"59703", true, false, 0, 0}}) {
            SCOPED_TRACE(c.categoria);
            i.FieldByName("TAXA_DEPRECIACAO_BEM").Clear();
            i.FieldByName("VIDA_UTIL_BEM").Clear();
            Fill(item.DBEdit22, c.categoria);
            Focus(item.DBEdit25);
            EXPECT_EQ(item.TabSheet4.TabVisible(), c.pagina);
            if (!c.pagina)
                continue;
            EXPECT_EQ(item.DBEdit31.Enabled(), !c.travada);
            EXPECT_EQ(i.FieldByName("TAXA_DEPRECIACAO_BEM").AsFloat(), c.taxa);
            EXPECT_EQ(i.FieldByName("VIDA_UTIL_BEM").AsFloat(), c.vida);
        }
        EXPECT_EQ(item.DBText7.Caption(), "FERRAMENTAS");
        // A rate typed gives the useful life; 0 gives 0.
        item.pcPatrimonio.SetActivePage(&item.TabSheet4);
        Fill(item.DBEdit31, "20");
        Focus(item.DBEdit27);
        EXPECT_EQ(i.FieldByName("VIDA_UTIL_BEM").AsFloat(), 5);
        Fill(item.DBEdit31, "0");
        Focus(item.DBEdit27);
        EXPECT_EQ(i.FieldByName("VIDA_UTIL_BEM").AsFloat(), 0);
        // Brand and model by their codes.
        Fill(item.DBEdit25, "WEG");
        Focus(item.DBEdit24);
        EXPECT_EQ(i.FieldByName("ID_MARCA_BEM").AsFloat(), 59701);
        EXPECT_EQ(item.DBText10.Caption(), "WEG MOTORES");
        Fill(item.DBEdit24, "W22");
        Focus(item.DBEdit22);
        EXPECT_EQ(i.FieldByName("ID_MODELO_BEM").AsFloat(), 59701);
        EXPECT_EQ(item.DBText9.Caption(), "W22 5CV");

        // The units: numbered, their serial typed and stored, none added.
        item.pcPatrimonio.SetActivePage(&item.tsSeriePlaca);
        item.pcPatrimonio.OnChange(&item.pcPatrimonio);
        db::Query& unidades = item.Q_SeriePlaca;
        ASSERT_EQ(unidades.RecordCount(), 3);
        unidades.Last();
        EXPECT_EQ(unidades.FieldByName("SEQ").AsInteger(), 3);
        unidades.Edit();
        unidades.FieldByName("NUMERO_SERIE").SetAsString("SN-0003");
        unidades.Post();
        EXPECT_THROW(unidades.Append(), rtl::EAbort);
        EXPECT_EQ(Scalar("SELECT NUMERO_SERIE FROM VELTA_MAT.ITEM_ENTRADA_BEM"
                         " WHERE ID_ITEM_ENTRADA_BEM = 59713")
                      .AsString(),
                  "SN-0003");

        // The breakdown: 3 + 3 passes the purchase quantity of 5, 3 + 2 not.
        item.pcPatrimonio.SetActivePage(&item.TabSheet5);
        db::Query& quebra = item.Q_Localizacao_Bem;
        for (const auto& [objeto, quantidade] :
             {std::pair{59701.0, 3.0}, std::pair{59702.0, 3.0}}) {
            Click(item.b_AdicionaHistorico);
            ASSERT_EQ(quebra.State(), db::DatasetState::Insert);
            item.cxGrid1DBTableView1CODIGO_OBJETO_CUSTOPropertiesValidate(rtl::Variant(objeto));
            quebra.FieldByName("QUANTIDADE").SetAsFloat(quantidade);
            if (objeto == 59702)
                ui->ExpectMessage(
                    "A soma das quantidades não poderá ultrapassar a quantidade Compra do Item "
                    "da Nota! ");
            quebra.Post();
        }
        EXPECT_EQ(quebra.FieldByName("DESCRICAO").AsString(), "DESOSSA");
        EXPECT_EQ(item.qtde_objeto, 6);
        quebra.Edit();
        quebra.FieldByName("QUANTIDADE").SetAsFloat(2);
        quebra.Post();
        EXPECT_EQ(item.qtde_objeto, 5);
        ui->ExpectMessage("Deseja excluir registro?").Answer(ui::mrNo);
        Click(item.b_ExcluiHistorico);
        EXPECT_EQ(Scalar("SELECT SUM(QUANTIDADE) FROM VELTA_FIS.LOCALIZACAO_BEM"
                         " WHERE SEQUENCIAL_ITEM_ENTRADA = 59711")
                      .AsFloat(),
                  5);
        item.Cancela();
        item.Close();
    });
}

TEST_F(PatrimonioItemTest, AReturnFromRepairShowsOnlyWhatItUses) {
    Operacao('R');
    AbreBem([&](TelaBem& item) {
        ASSERT_TRUE(item.TabSheet1.TabVisible());
        EXPECT_FALSE(item.PnlPatrimonioGeral.Visible());
        EXPECT_FALSE(item.TabSheet4.TabVisible());
        EXPECT_FALSE(item.tsSeriePlaca.TabVisible());
        EXPECT_FALSE(item.TabSheet9.TabVisible());
        EXPECT_TRUE(item.DBEdit21.ReadOnly());
        EXPECT_TRUE(item.DBEdit32.Visible());
        EXPECT_EQ(item.pcPatrimonio.ActivePage(), &item.TabSheet5);
        item.Cancela();
        item.Close();
    });
}

TEST_F(PatrimonioItemTest, TheDemoDoorsShowTheirCategoryMakerModelAndUnits) {
    AbreNota(51452, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui->ExpectModal("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form& f) {
            auto& item = dynamic_cast<TelaBem&>(f);
            ASSERT_TRUE(item.TabSheet1.TabVisible());
            EXPECT_EQ(item.DBText7.Caption(), "CÂMARAS FRIAS E ISOLAMENTO");
            EXPECT_EQ(item.DBText10.Caption(), "FRIGOPORT PORTAS FRIGORÍFICAS");
            EXPECT_EQ(item.DBText9.Caption(), "PORTA DE CORRER 1,20 x 2,10");
            EXPECT_TRUE(item.TabSheet4.TabVisible());
            EXPECT_FALSE(item.DBEdit31.Enabled()) << "the category's rate";
            EXPECT_EQ(item.Q_SeriePlaca.RecordCount(), 2);
            EXPECT_EQ(item.Q_Localizacao_Bem.RecordCount(), 2);
            item.Cancela();
            item.Close();
        });
        ASSERT_TRUE(d.Q_Item_Entrada.Locate("SEQUENCIAL_ITEM_ENTRADA", rtl::Variant(51452.0)));
        d.F_Item->AlteraRegistro(d.Q_Item_Entrada);
        d.Cancela();
    });
}

}  // namespace

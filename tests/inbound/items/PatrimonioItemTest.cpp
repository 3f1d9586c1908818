// The item form's "Patrimônio" tab driven through the header: the category
// brings its depreciation (a rate of 10 gives 10 years and locks both, 0
// lets them be typed, none hides the page), brand and model are found by
// code, the units take their serial numbers but no new rows, the
// cost-object breakdown is stored row by row and refused above the
// purchase quantity, and a return from repair shows only what it uses.

#include <gtest/gtest.h>

#include <functional>

#include "../InboundFixture.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"

using namespace velta;
using namespace velta::test;

namespace {

using TelaBem = TF_Nota_Entrada_Detalhe_Item_Novo;

// Seeds one goods item with three units on note 12001 and drives its form from the note's header
// form. The constructor sets the note up as an acquisition, and a test that needs a return from
// repair changes the operation before opening anything. AbreBem then opens the note, registers the
// item form as the expected modal and runs the test's steps inside it. The steps end by cancelling
// and closing the item form themselves, after which the header is cancelled too. An acquisition
// closed without a breakdown goes through FechaSemQuebra, because that close asks a question.
class PatrimonioItemTest : public InboundTest {
protected:
    PatrimonioItemTest() {
        Operacao('A');
        // One category per branch: 59701 depreciates at a fixed rate, 59703 depreciates without a
        // rate, 59702 does not depreciate.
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
        // Quantity 5 is the limit of the cost-object breakdown, and the unit value 100 is what the
        // CIAP credit is compared with.
        Exec(
            "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
            " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, QUANTIDADE_CONVERSAO, QUANTIDADE_UND,"
            " VALOR_UNITARIO_ITEM, VALOR_MERCADORIA, VALOR_TOTAL, DESCRICAO_BEM)"
            " VALUES (59711, 12001, 11001, 11001, 5, 5, 100, 500, 500, 'MOTOR')");
        // Three units against a quantity of 5, so a unit count of 3 can only come from these rows
        // and not from the quantity.
        Exec(
            "INSERT INTO VELTA_MAT.ITEM_ENTRADA_BEM (ID_ITEM_ENTRADA_BEM, SEQUENCIAL_ITEM_ENTRADA)"
            " VALUES (59711, 59711), (59712, 59711), (59713, 59711)");
    }
    // Changes the category that note 12001 points to, not the note itself. The tests call it
    // before the form is opened, since the pages are checked as they stand on opening.
    void Operacao(char operacao) {
        Exec(std::string("UPDATE VELTA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTROLE_PATRIMONIAL = 1,"
                         " OPERACAO_CONTROLE_PATRIMONIAL = '") +
             operacao +
             "' WHERE SEQUENCIAL_CATEGORIA_ENTRADA = (SELECT SEQUENCIAL_CATEGORIA_ENTRADA FROM"
             " VELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 12001)");
    }
    // Closes an acquisition whose cost-object breakdown was left empty.
    void FechaSemQuebra(TelaBem& item) {
        // Registered before Close, which raises the question. Answering yes lets the form close
        // although the breakdown sums to 0 and not to the purchase quantity.
        ui->ExpectMessage(
              "A soma das quantidades informada na aba Patrimônio->Localização->Objeto Custo "
              "deverá ser igual a quantidade Compra do Item da Nota! Deseja continuar?")
            .Answer(ui::mrYes);
        item.Close();
    }
    // Runs `acao` inside the item form of item 59711. AlteraRegistro opens the modal, so the
    // expectation has to be registered before that call.
    void AbreBem(const std::function<void(TelaBem&)>& acao) {
        AbreNota(12001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            ui->ExpectModal("TF_Nota_Entrada_Detalhe_Item_Novo",
                            [&](ui::Form& f) { acao(dynamic_cast<TelaBem&>(f)); });
            // A failed ASSERT returns from this lambda only, so the item form is then not opened
            // and the expected modal stays unmet.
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
            // What is typed as category, then whether the depreciation page shows, whether its
            // rate is locked, and the rate and useful life expected.
            const char* categoria;
            bool pagina, travada;
            double taxa, vida;
        };
        // 59702 stands in the middle so that the page has to disappear and come back. 59703 stands
        // last because the steps after the loop need its unlocked rate.
        for (const Caso& c : {Caso{"59701", true, true, 10, 10}, Caso{"59702", false, false, 0, 0},
                              Caso{"59703", true, false, 0, 0}}) {
            SCOPED_TRACE(c.categoria);
            // Emptied for each category, so that the 10 and 10 of the first case cannot pass for
            // the result of a later one.
            i.FieldByName("TAXA_DEPRECIACAO_BEM").Clear();
            i.FieldByName("VIDA_UTIL_BEM").Clear();
            Fill(item.DBEdit22, c.categoria);
            // Moving the focus away is what runs the field's exit, where the typed code takes
            // effect. The same pair of Fill and Focus is used for every coded field below.
            Focus(item.DBEdit25);
            EXPECT_EQ(item.TabSheet4.TabVisible(), c.pagina);
            // With the page hidden its rate and life are not compared, so the zeros in the 59702
            // case are placeholders.
            if (!c.pagina)
                continue;
            EXPECT_EQ(item.DBEdit31.Enabled(), !c.travada);
            EXPECT_EQ(i.FieldByName("TAXA_DEPRECIACAO_BEM").AsFloat(), c.taxa);
            // The life is 100 divided by the rate: 100 / 10 = 10 years. Without a rate it is 0.
            EXPECT_EQ(i.FieldByName("VIDA_UTIL_BEM").AsFloat(), c.vida);
        }
        EXPECT_EQ(item.DBText7.Caption(), "FERRAMENTAS");
        // A rate typed gives the useful life; 0 gives 0.
        item.pcPatrimonio.SetActivePage(&item.TabSheet4);
        // 100 / 20 = 5 years.
        Fill(item.DBEdit31, "20");
        Focus(item.DBEdit27);
        EXPECT_EQ(i.FieldByName("VIDA_UTIL_BEM").AsFloat(), 5);
        // A zero rate cannot be divided by, so the life has to become 0 and not keep the 5 from
        // before.
        Fill(item.DBEdit31, "0");
        Focus(item.DBEdit27);
        EXPECT_EQ(i.FieldByName("VIDA_UTIL_BEM").AsFloat(), 0);
        // Brand and model by their codes.
        Fill(item.DBEdit25, "WEG");
        Focus(item.DBEdit24);
        EXPECT_EQ(i.FieldByName("ID_MARCA_BEM").AsFloat(), 59701);
        EXPECT_EQ(item.DBText10.Caption(), "WEG MOTORES");
        // The model comes after the brand because W22 is registered under brand 59701.
        Fill(item.DBEdit24, "W22");
        Focus(item.DBEdit22);
        EXPECT_EQ(i.FieldByName("ID_MODELO_BEM").AsFloat(), 59701);
        EXPECT_EQ(item.DBText9.Caption(), "W22 5CV");

        // The units: numbered, their serial typed and stored, none added.
        item.pcPatrimonio.SetActivePage(&item.tsSeriePlaca);
        // The page's change handler is called directly, so the steps below do not depend on
        // SetActivePage raising it.
        item.pcPatrimonio.OnChange(&item.pcPatrimonio);
        db::Query& unidades = item.Q_SeriePlaca;
        ASSERT_EQ(unidades.RecordCount(), 3);
        unidades.Last();
        // SEQ numbers the units within the item, so the last of three has 3 although its key is
        // 59713.
        EXPECT_EQ(unidades.FieldByName("SEQ").AsInteger(), 3);
        unidades.Edit();
        unidades.FieldByName("NUMERO_SERIE").SetAsString("SN-0003");
        unidades.Post();
        // EAbort is the exception that ends an operation without an error message, so no message
        // is expected here.
        EXPECT_THROW(unidades.Append(), rtl::EAbort);
        // Read from the table and not from the dataset, to show that Post reached the database.
        EXPECT_EQ(Scalar("SELECT NUMERO_SERIE FROM VELTA_MAT.ITEM_ENTRADA_BEM"
                         " WHERE ID_ITEM_ENTRADA_BEM = 59713")
                      .AsString(),
                  "SN-0003");

        // The breakdown: 3 + 3 passes the purchase quantity of 5, 3 + 2 not.
        item.pcPatrimonio.SetActivePage(&item.TabSheet5);
        db::Query& quebra = item.Q_Localizacao_Bem;
        // Both rows ask for 3. The first fits in the 5 and the second takes the sum to 6.
        for (const auto& [objeto, quantidade] :
             {std::pair{59701.0, 3.0}, std::pair{59702.0, 3.0}}) {
            Click(item.b_AdicionaHistorico);
            ASSERT_EQ(quebra.State(), db::DatasetState::Insert);
            // Stands in for typing the code in the grid cell: the column's validation is called
            // with the value, and it brings the description checked after the loop.
            item.cxGrid1DBTableView1CODIGO_OBJETO_CUSTOPropertiesValidate(rtl::Variant(objeto));
            quebra.FieldByName("QUANTIDADE").SetAsFloat(quantidade);
            // Only the second row is expected to raise the message, and it must be registered
            // before Post, where the sum is checked.
            if (objeto == 59702)
                ui->ExpectMessage(
                    "A soma das quantidades não poderá ultrapassar a quantidade Compra do Item "
                    "da Nota! ");
            quebra.Post();
        }
        EXPECT_EQ(quebra.FieldByName("DESCRICAO").AsString(), "DESOSSA");
        // The running sum still counts the row that raised the message, 3 + 3 = 6, until that row
        // is edited.
        EXPECT_EQ(item.qtde_objeto, 6);
        // Lowering the same row from 3 to 2 has to replace its share in the sum, giving 3 + 2 = 5
        // and not 6 + 2 = 8.
        quebra.Edit();
        quebra.FieldByName("QUANTIDADE").SetAsFloat(2);
        quebra.Post();
        EXPECT_EQ(item.qtde_objeto, 5);
        // Answered no, so the row must survive: the table still sums to 3 + 2 = 5.
        ui->ExpectMessage("Deseja excluir registro?").Answer(ui::mrNo);
        Click(item.b_ExcluiHistorico);
        EXPECT_EQ(Scalar("SELECT SUM(QUANTIDADE) FROM VELTA_FIS.LOCALIZACAO_BEM"
                         " WHERE SEQUENCIAL_ITEM_ENTRADA = 59711")
                      .AsFloat(),
                  5);
        item.Cancela();
        // A plain Close is enough here, because the breakdown equals the purchase quantity and no
        // question is asked.
        item.Close();
    });
}

TEST_F(PatrimonioItemTest, CategoryBrandAndModelAreSearchedByTheirDescription) {
    AbreBem([&](TelaBem& item) {
        db::Dataset& i = *item.MainTable;
        item.PageControl1.SetActivePage(&item.TabSheet1);
        struct Caso {
            ui::SpeedButton* botao;
            // The column the search proposes on opening, and the column in which the test finds
            // its row.
            const char *colunaPadrao, *colunaCodigo;
            rtl::Variant codigo;
            const char* campo;
            ui::DBText* texto;
            const char* descricao;
        };
        // In this order: the model search offers the chosen brand's models.
        for (const Caso& c :
             {Caso{&item.SpeedButton3, "Descrição", "Categoria", rtl::Variant(59703.0),
                   "ID_CATEGORIA_BEM", &item.DBText7, "FERRAMENTAS"},
              Caso{&item.B_Marca, "Marca", "Código", rtl::Variant(std::string("WEG")),
                   "CODIGO_MARCA_BEM", &item.DBText10, "WEG MOTORES"},
              Caso{&item.SpeedButton4, "Modelo", "Código", rtl::Variant(std::string("W22")),
                   "CODIGO_MODELO_BEM", &item.DBText9, "W22 5CV"}}) {
            SCOPED_TRACE(c.campo);
            // Registered before the button is clicked, since the search opens and closes within
            // that click.
            ui->ExpectModal("TF_PesquisaGlobal2", [&](ui::Form&) {
                EXPECT_EQ(F_PesquisaGlobal2->ComboBox1.Text(), c.colunaPadrao);
                ASSERT_TRUE(F_PesquisaGlobal2->Query.Locate(c.colunaCodigo, c.codigo));
                Click(F_PesquisaGlobal2->B_OK);
            });
            Click(*c.botao);
            // Compared as text because the category's code is a number while those of brand and
            // model are strings.
            EXPECT_EQ(i.FieldByName(c.campo).AsString(), c.codigo.AsString());
            EXPECT_EQ(c.texto->Caption(), c.descricao) << "the exit ran";
        }
        item.Cancela();
        FechaSemQuebra(item);
    });
}

TEST_F(PatrimonioItemTest, AnInitialCodeOfAnotherItemOfTheCompanyIsRefusedOnLeavingIt) {
    // Both assets belong to item 59799, so their codes count as another item's. They differ in
    // company: 59791 is in company 1, whose code is refused, and 59792 in company 2.
    Exec(
        "INSERT INTO VELTA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, SEQUENCIAL_ITEM_ENTRADA)"
        " VALUES (59791, '59791', 1, 59799), (59792, '59792', 2, 59799)");
    AbreBem([&](TelaBem& item) {
        db::Dataset& i = *item.MainTable;
        item.PageControl1.SetActivePage(&item.TabSheet1);
        ASSERT_TRUE(item.DBEdit34.Enabled());
        Fill(item.DBEdit34, "59791");
        // The message comes while the focus is leaving the field, so it is registered before
        // Focus.
        ui->ExpectMessage("O Código do Bem informado já existe! Por favor verifique");
        Focus(item.DBEdit21);
        EXPECT_EQ(item.ActiveControl(), &item.DBEdit34) << "the exit is refused";
        EXPECT_EQ(i.FieldByName("CODIGO_BEM_INICIAL").AsString(), "59791") << "kept as typed";
        // Another company's code is free; a new code stores the item.
        Fill(item.DBEdit34, "59792");
        Focus(item.DBEdit21);
        // Read while the form is still open and before Cancela, which shows that leaving the field
        // was enough to store the item.
        EXPECT_EQ(Scalar("SELECT CODIGO_BEM_INICIAL FROM VELTA_MAT.ITEM_ENTRADA"
                         " WHERE SEQUENCIAL_ITEM_ENTRADA = 59711")
                      .AsFloat(),
                  59792);
        item.Cancela();
        FechaSemQuebra(item);
    });
}

TEST_F(PatrimonioItemTest, AReturnFromRepairShowsOnlyWhatItUses) {
    // Replaces the 'A' set by the constructor, and has to come before AbreBem.
    Operacao('R');
    AbreBem([&](TelaBem& item) {
        ASSERT_TRUE(item.TabSheet1.TabVisible());
        EXPECT_FALSE(item.PnlPatrimonioGeral.Visible());
        EXPECT_FALSE(item.TabSheet4.TabVisible());
        EXPECT_FALSE(item.tsSeriePlaca.TabVisible());
        EXPECT_FALSE(item.TabSheet9.TabVisible());
        EXPECT_TRUE(item.DBEdit21.ReadOnly());
        EXPECT_TRUE(item.DBEdit32.Visible());
        // With the other pages hidden, the cost-object page is the one left in front.
        EXPECT_EQ(item.pcPatrimonio.ActivePage(), &item.TabSheet5);
        item.Cancela();
        // Closes without a question although no breakdown was entered, unlike an acquisition,
        // which needs FechaSemQuebra.
        item.Close();
    });
}

TEST_F(PatrimonioItemTest, TheDemoDoorsShowTheirCategoryMakerModelAndUnits) {
    // Works on item 51452 of another note, which this fixture does not insert, so it opens the
    // forms itself instead of using AbreBem. It only reads, and cancels at the end.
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
            // Two cost-object rows are already stored, and the plain Close below expects no
            // question about their sum.
            EXPECT_EQ(item.Q_Localizacao_Bem.RecordCount(), 2);
            EXPECT_EQ(item.DBText11.Caption(), "SALGA - CÂMARA 2");
            EXPECT_EQ(item.DBEdit33.Text(), "Carlos Encarregado Manutenção");
            EXPECT_EQ(item.DBMemo2.Text(), "Portas de correr com resistência na soleira");
            item.Cancela();
            item.Close();
        });
        ASSERT_TRUE(d.Q_Item_Entrada.Locate("SEQUENCIAL_ITEM_ENTRADA", rtl::Variant(51452.0)));
        d.F_Item->AlteraRegistro(d.Q_Item_Entrada);
        d.Cancela();
    });
}

TEST_F(PatrimonioItemTest, AReturnFromRepairTakesTheChosenAssetWithItsCostObjectAndLocation) {
    Operacao('R');
    // One location for each of the two cost objects and one without any, to tell apart what the
    // location search may offer.
    Exec(
        "INSERT INTO VELTA_FIS.LOCAL (ID_LOCAL, DESCRICAO, CODIGO_OBJETO_CUSTO) VALUES"
        " (59731, 'SALA DE MAQUINAS', 59701), (59732, 'TUNEL', 59702), (59733, 'PATIO', NULL)");
    // 59721 has every column the item copies filled in. 59722 has a write-off date and must not be
    // offered.
    Exec(
        "INSERT INTO VELTA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO, COMPLEMENTO,"
        " ID_CATEGORIA, ID_MARCA_BEM, ID_MODELO_BEM, NUMERO_SERIE, VALOR_BASE_DEPRECIACAO,"
        " VIDA_UTIL, TAXA_DEPRECIACAO, VALOR_DEPRECIACAO_ACUMULADA, CODIGO_OBJETO_CUSTO, ID_LOCAL,"
        " RESPONSAVEL, DATA_BAIXA) VALUES (59721, '59721', 1, 'COMPRESSOR', 'REVISADO', 59701,"
        " 59701, 59701, 'SN-77', 900, 10, 10, 270, 59701, 59731, 'JOAO', NULL), (59722, '59722',"
        " 1, 'COMPRESSOR ANTIGO', NULL, NULL, NULL, NULL, NULL, 0, 0, 0, 0, NULL, NULL, NULL,"
        " TRUNC(SYSDATE))");
    AbreBem([&](TelaBem& item) {
        db::Dataset& i = *item.MainTable;
        ASSERT_TRUE(item.DBEdit29.Visible());
        EXPECT_TRUE(item.DBEdit29.Enabled());
        EXPECT_FALSE(item.DBEdit34.Visible());
        EXPECT_FALSE(item.TabSheet7.TabVisible()) << "no aggregate in a return";
        EXPECT_TRUE(item.PnlLocalizacaoObjetoGeral.Visible());
        EXPECT_TRUE(item.DBEdit23.Enabled());
        EXPECT_EQ(item.pcLocalizacao.ActivePage(), &item.TabSheet8);
        // The search offers the assets not written off; the one chosen is
        // copied into the item with its descriptions.
        item.PageControl1.SetActivePage(&item.TabSheet1);
        ui->ExpectModal("TF_PesquisaGlobal2", [&](ui::Form&) {
            db::Query& q = F_PesquisaGlobal2->Query;
            EXPECT_FALSE(q.Locate("Código", rtl::Variant(std::string("59722"))));
            ASSERT_TRUE(q.Locate("Código", rtl::Variant(std::string("59721"))));
            Click(F_PesquisaGlobal2->B_OK);
        });
        Click(item.SpeedButton8);
        EXPECT_EQ(i.FieldByName("DESCRICAO_BEM").AsString(), "COMPRESSOR");
        EXPECT_EQ(i.FieldByName("ID_BEM").AsFloat(), 59721);
        EXPECT_EQ(i.FieldByName("COMPLEMENTO_BEM").AsString(), "REVISADO");
        EXPECT_EQ(i.FieldByName("NUMERO_SERIE_BEM").AsString(), "SN-77");
        EXPECT_EQ(i.FieldByName("VALOR_DEPRECIACAO_ACUMULADA").AsFloat(), 270);
        EXPECT_EQ(i.FieldByName("RESPONSAVEL_BEM").AsString(), "JOAO");
        // The asset holds only codes; the captions show that each was looked up: 59701 is ABATE
        // among the cost objects and MAQUINAS among the categories.
        EXPECT_EQ(item.DBText8.Caption(), "ABATE");
        EXPECT_EQ(item.DBText11.Caption(), "SALA DE MAQUINAS");
        EXPECT_EQ(item.DBText7.Caption(), "MAQUINAS");
        EXPECT_EQ(item.DBMemo2.Text(), "REVISADO");
        // A code of no asset changes nothing.
        Fill(item.DBEdit29, "59799");
        Focus(item.DBEdit21);
        EXPECT_EQ(i.FieldByName("ID_BEM").AsFloat(), 59721);
        // The locations of the asset's cost object and those of none.
        ui->ExpectModal("TF_PesquisaGlobal2", [&](ui::Form&) {
            db::Query& q = F_PesquisaGlobal2->Query;
            // 59731 belongs to cost object 59701, which came with the asset, and 59733 to none.
            // 59732 belongs to 59702 and stays out, so this count depends on the asset having been
            // chosen first.
            EXPECT_EQ(q.RecordCount(), 2);
            EXPECT_FALSE(q.Locate("Código", rtl::Variant(59732.0)));
            ASSERT_TRUE(q.Locate("Código", rtl::Variant(59733.0)));
            Click(F_PesquisaGlobal2->B_OK);
        });
        Click(item.SpeedButton5);
        EXPECT_EQ(i.FieldByName("ID_LOCAL_BEM").AsFloat(), 59733);
        EXPECT_EQ(item.DBText11.Caption(), "PATIO");
        // In a return the cost object may still be changed by hand, and its description follows
        // the new code.
        Fill(item.DBEdit23, "59702");
        Focus(item.DBEdit28);
        EXPECT_EQ(item.DBText8.Caption(), "DESOSSA");
        item.Cancela();
        item.Close();
    });
}

TEST_F(PatrimonioItemTest, AnAcquisitionOfOneUnitMayBeAggregatedToAnExistingAsset) {
    Exec(
        "INSERT INTO VELTA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO) VALUES"
        " (59741, '59741', 1, 'CAMARA FRIA 1')");
    struct Caso {
        double quantidade;
        bool agregado;
    };
    // The aggregate page depends on the quantity: hidden for 5 units, shown for exactly 1.
    for (const Caso& c : {Caso{5, false}, Caso{1, true}}) {
        SCOPED_TRACE(c.quantidade);
        // Written before the form opens, because the page's visibility is checked on opening. The
        // number goes into the statement as 5.000000 or 1.000000.
        Exec("UPDATE VELTA_MAT.ITEM_ENTRADA SET QUANTIDADE_CONVERSAO = " +
             std::to_string(c.quantidade) + " WHERE SEQUENCIAL_ITEM_ENTRADA = 59711");
        AbreBem([&](TelaBem& item) {
            EXPECT_EQ(item.TabSheet7.TabVisible(), c.agregado);
            EXPECT_FALSE(item.DBEdit29.Visible());
            EXPECT_FALSE(item.PnlLocalizacaoObjetoGeral.Visible());
            EXPECT_FALSE(item.DBEdit23.Enabled());
            if (c.agregado) {
                db::Dataset& i = *item.MainTable;
                item.PageControl1.SetActivePage(&item.TabSheet1);
                item.pcPatrimonio.SetActivePage(&item.TabSheet7);
                Fill(item.DBEdit35, "59741");
                Focus(item.DBEdit21);
                EXPECT_EQ(i.FieldByName("ID_AGREGADO").AsFloat(), 59741);
                EXPECT_EQ(item.DBText12.Caption(), "CAMARA FRIA 1");
                // The code is emptied in the dataset and the exit called directly. An empty code
                // must clear both the key and the description, so that no earlier asset stays
                // linked.
                i.FieldByName("CODIGO_AGREGADO").Clear();
                item.DBEdit35Exit(&item.DBEdit35);
                EXPECT_TRUE(i.FieldByName("ID_AGREGADO").IsNull());
                EXPECT_EQ(item.DBText12.Caption(), "");
            }
            item.Cancela();
            // The question comes for one unit as well, since an empty breakdown sums to 0 and not
            // to 1.
            FechaSemQuebra(item);
        });
    }
}

TEST_F(PatrimonioItemTest, TheDepreciationBaseFollowsTheAverageCostLessTheCiapCredit) {
    AbreBem([&](TelaBem& item) {
        db::Dataset& i = *item.MainTable;
        i.FieldByName("VALOR_BASE_CIAP_BEM").SetAsFloat(18);
        // An empty base is set; a set one is kept while nothing it follows
        // changed, and follows once the credit changed.
        struct Caso {
            const char* quando;
            // The base before the call, and the credit remembered from before, which is compared
            // with the current 18.
            double baseAntes, creditoAnterior;
            bool recalcula;
        };
        // A base of 0 counts as empty and is set even with an equal credit. 55 stays when 18 meets
        // 18, and is replaced when the credit went from 0 to 18.
        for (const Caso& c : {Caso{"empty", 0, 18, true}, Caso{"unchanged", 55, 18, false},
                              Caso{"credit changed", 55, 0, true}}) {
            SCOPED_TRACE(c.quando);
            i.FieldByName("VALOR_BASE_DEPRECIACAO_BEM").SetAsFloat(c.baseAntes);
            item.valorBaseCiapOld = rtl::Currency::FromDouble(c.creditoAnterior);
            // 1800 cents are 18.00, the same credit as in VALOR_BASE_CIAP_BEM.
            item.valorBaseCiapNew = rtl::Currency::FromCents(1800);
            item.Valor_Unitario(nullptr);
            // The unit value is read after the call instead of being written here as a number, so
            // the expected base follows what the form holds.
            const double custo = i.FieldByName("VALOR_UNITARIO").AsFloat();
            // Guards the comparison below, which would say little with a cost of 0.
            ASSERT_GT(custo, 0);
            EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_BASE_DEPRECIACAO_BEM").AsFloat(),
                             c.recalcula ? custo - 18 : 55);
        }
        item.Cancela();
        FechaSemQuebra(item);
    });
}

TEST_F(PatrimonioItemTest, ACiapCreditNotBelowTheUnitValueRefusesTheSaveForTheInstalments) {
    AbreBem([&](TelaBem& item) {
        db::Dataset& i = *item.MainTable;
        item.PageControl1.SetActivePage(&item.TabSheet1);
        Click(item.cbGerarCIAP);
        // Ticking the box proposes 48 instalments.
        EXPECT_EQ(i.FieldByName("NUMERO_PARCELA_CIAP_BEM").AsFloat(), 48);
        // Equal to the unit value of 100 and not above it: the credit has to be strictly lower, so
        // this is the first value refused.
        i.FieldByName("VALOR_BASE_CIAP_BEM").SetAsFloat(100);
        // A changed description marks whether the save went through: the table must still say
        // MOTOR afterwards.
        i.FieldByName("DESCRICAO_BEM").SetAsString("MOTOR TRIFASICO");
        ui->ExpectMessage(
            "ATENÇÃO! O valor ICMS unitário do CIAP 100,00 (Aba Patrimônio) deve ser menor que o "
            "valor unitário do item 100,00");
        // The button saves the item before it makes the instalments, so a refused save must leave
        // no instalment behind.
        Click(item.bGerarParcelas);
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM VELTA_MAT.ITEM_ENTRADA_BEM_CIAP"
                         " WHERE SEQUENCIAL_ITEM_ENTRADA = 59711")
                      .AsInteger(),
                  0);
        EXPECT_EQ(Scalar("SELECT DESCRICAO_BEM FROM VELTA_MAT.ITEM_ENTRADA"
                         " WHERE SEQUENCIAL_ITEM_ENTRADA = 59711")
                      .AsString(),
                  "MOTOR");
        EXPECT_EQ(i.FieldByName("DESCRICAO_BEM").AsString(), "MOTOR TRIFASICO")
            << "what was typed is kept";
        // Below the unit value the item is stored and the instalments made.
        i.FieldByName("VALOR_BASE_CIAP_BEM").SetAsFloat(48);
        Click(item.bGerarParcelas);
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM VELTA_MAT.ITEM_ENTRADA_BEM_CIAP"
                         " WHERE SEQUENCIAL_ITEM_ENTRADA = 59711")
                      .AsInteger(),
                  48);
        // The form's own list is refreshed too, one row for each of the 48 instalments stored.
        EXPECT_EQ(item.Q_CiapBem.RecordCount(), 48);
        item.Cancela();
        FechaSemQuebra(item);
    });
}

TEST_F(PatrimonioItemTest, TheCreditOfOneUnitFixesTheInstalmentsAndTheDepreciationBase) {
    AbreBem([&](TelaBem& item) {
        db::Dataset& i = *item.MainTable;
        item.PageControl1.SetActivePage(&item.TabSheet1);
        Click(item.cbGerarCIAP);
        // Ticking the box has already filled in 48. Clearing it means that the 48 expected below
        // comes from leaving the credit field.
        i.FieldByName("NUMERO_PARCELA_CIAP_BEM").Clear();
        // A base that is neither empty nor the expected result, so that it has to be recalculated
        // because the credit changed.
        i.FieldByName("VALOR_BASE_DEPRECIACAO_BEM").SetAsFloat(55);
        // The field is entered before it is filled, so that both its entry and its exit run, as
        // they do for a user.
        Focus(item.DBValorCredito);
        Fill(item.DBValorCredito, "20");
        Focus(item.DBEdit21);
        EXPECT_EQ(i.FieldByName("NUMERO_PARCELA_CIAP_BEM").AsFloat(), 48);
        EXPECT_EQ(i.FieldByName("VALOR_ORIGINAL_CIAP_BEM").AsFloat(), 20);
        EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_BASE_DEPRECIACAO_BEM").AsFloat(),
                         i.FieldByName("VALOR_UNITARIO").AsFloat() - 20);
        // No credit, no instalments.
        Focus(item.DBValorCredito);
        Fill(item.DBValorCredito, "0");
        Focus(item.DBEdit21);
        // The count becomes null and not 0, so the item holds no instalment plan at all.
        EXPECT_TRUE(i.FieldByName("NUMERO_PARCELA_CIAP_BEM").IsNull());
        item.Cancela();
        FechaSemQuebra(item);
    });
}

}  // namespace

// The load detail's items and transport fields: the weighing and its net
// weight, the missing mark, the order weights copied on opening and the
// trip's postal codes.

#include <gtest/gtest.h>

#include "DetalheFixture.h"
#include "framework/search/C_PesquisaGlobal5.h"

using namespace velta;
using namespace velta::test;

namespace {

// Asked on leaving while the load row has unsaved changes. The weighing test answers it with No,
// so what was typed on the load is dropped.
const char* const kGravar = "Dados alterados. Deseja gravar o registro?";

class DetalheItensTest : public DetalheTest {
protected:
    // The three weighings share company, tare and weights and differ in the cancelled mark and the
    // plate, so a different outcome between them comes from those two columns. The category goes
    // in first because each weighing refers to it.
    void SetUp() override {
        DetalheTest::SetUp();
        Exec(
            "INSERT INTO VELTA_PEC.CATEGORIA_PESAGEM (ID_CATEGORIA_PESAGEM, DESCRICAO, "
            "CONFERE_FATURAMENTO) VALUES (1, 'Expedição', 1)");
        // 40 usable, 41 cancelled, 42 usable without a plate.
        for (auto [id, cancelado, placa] :
             {std::tuple{40, 0, "'QWE4R56'"}, std::tuple{41, 1, "'ZZZ9Z99'"},
              std::tuple{42, 0, "NULL"}})
            Exec(
                "INSERT INTO VELTA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, "
                "ID_CATEGORIA_PESAGEM, DATA_CRIACAO, TARA, PESO_BRUTO, PESO_LIQUIDO, "
                "CANCELADO, PLACA, UF_PLACA) VALUES (" +
                std::to_string(id) + ", 1, 1, SYSDATE, 5000, 20000, 15000, " +
                std::to_string(cancelado) + ", " + placa + ", 'GO')");
    }
    // Reads the item from the table and not from the form's dataset, so a test sees what was
    // really posted. The column name goes into the SQL as text.
    rtl::Variant DoItem(int item, const std::string& coluna) {
        return Scalar(
            "SELECT " + coluna +
            " FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = " + std::to_string(item));
    }
};

// The exit handler is called by hand after each change of ID_PESAGEM, as if the user had left the
// edit. ABC1D23 is the plate the load had before, and it has to survive both refused weighings.
TEST_F(DetalheItensTest, AWeighingThatFailsItsCheckKeepsThePlateAndAGoodOneGivesItsWeight) {
    Detalhe([&](TF_Faturamento_Detalhe_Romaneio& d) {
        Campo("ID_PESAGEM", 41);
        ui->ExpectMessageContaining("Esta Pesagem está cancelada!");
        d.DBEdit13Exit(&d.DBEdit13);
        EXPECT_EQ(Linha().FieldByName("PLACA_VEICULO").AsString(), "ABC1D23");
        Campo("ID_PESAGEM", 42);
        // Weighing 42 exists and is not cancelled; lacking a plate is enough for it to be reported
        // as not found.
        ui->ExpectMessage(
            "Id da Pesagem não localizado! Verifique as Pesagens efetuadas no Balanção!");
        d.DBEdit13Exit(&d.DBEdit13);
        EXPECT_EQ(Linha().FieldByName("PLACA_VEICULO").AsString(), "ABC1D23");
        Campo("ID_PESAGEM", 40);
        d.DBEdit13Exit(&d.DBEdit13);
        EXPECT_EQ(Linha().FieldByName("PLACA_VEICULO").AsString(), "QWE4R56");
        EXPECT_EQ(Linha().FieldByName("UF_PLACA").AsString(), "GO");
        // The mask follows the plate just copied: three letters, a digit, a letter or digit, two
        // digits, which QWE4R56 fits as QWE, 4, R, 56.
        EXPECT_EQ(d.DBEditPlaca.EditMask(), "lll 9a99");

        // "Obter Peso": the item takes the weighing's net weight, posted at once.
        ASSERT_TRUE(d.Q_Item_Pedido.Locate("SEQUENCIAL_ITEM_PEDIDO", kItemOsso));
        Click(d.btnObterPeso);
        EXPECT_DOUBLE_EQ(d.Q_Item_Pedido.FieldByName("QUANTIDADE_PESO").AsFloat(), 15000);
        // The gross weight column takes the net 15000 as well, not the 20000 gross of weighing 40.
        EXPECT_DOUBLE_EQ(d.Q_Item_Pedido.FieldByName("QUANTIDADE_PESO_BRUTO").AsFloat(), 15000);
        d.Q_Item_Pedido.Post();
        EXPECT_DOUBLE_EQ(DoItem(kItemOsso, "QUANTIDADE_PESO").AsFloat(), 15000);
        // The load row still holds weighing 40 and its plate unsaved, hence the question.
        // Answering No discards them, while the item's weight, posted on its own dataset, was
        // already in the table.
        ui->ExpectMessage(kGravar).Answer(ui::mrNo);
        Click(d.B_Sair);
    });
    EXPECT_TRUE(Scalar("SELECT ID_PESAGEM FROM VELTA_VEN.ROMANEIO").IsNull());
}

// The weighing search lists the load's company's weighings with a tare, not
// cancelled, of the last week, newest first: the company bound as a
// parameter.
TEST_F(DetalheItensTest, TheWeighingSearchListsTheCompanysTaredWeighingsOfTheWeek) {
    // Weighings 43 and 44 each break one condition: 43 belongs to company 2, and 44 is nine days
    // old. With 41 cancelled, 40 and 42 are left, which gives the count of 2 with 42 on top.
    Exec(
        "INSERT INTO VELTA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, ID_CATEGORIA_PESAGEM, "
        "DATA_CRIACAO, TARA, CANCELADO, PLACA, UF_PLACA) VALUES (43, 2, 1, SYSDATE, 5000, 0, "
        "'BCD2E34', 'GO')");
    Exec(
        "INSERT INTO VELTA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, ID_CATEGORIA_PESAGEM, "
        "DATA_CRIACAO, TARA, CANCELADO, PLACA, UF_PLACA) VALUES (44, 1, 1, SYSDATE - 9, 5000, "
        "0, 'CDE3F45', 'GO')");
    ui::Owned<TF_PesquisaGlobal5> pesquisa(ui::Create<TF_PesquisaGlobal5>(nullptr));
    // The global borrows the form that pesquisa owns. It is set back to null at the end, before
    // pesquisa destroys the form, so that no dangling pointer reaches a later test.
    F_PesquisaGlobal5 = pesquisa.get();
    Detalhe([&](TF_Faturamento_Detalhe_Romaneio& d) {
        // Scripted before the click because the modal form runs inside it; Escape closes the
        // search without choosing a weighing.
        ui->ExpectModal("TF_PesquisaGlobal5", [&](ui::Form& p) {
            EXPECT_EQ(pesquisa->Query.RecordCount(), 2);
            EXPECT_EQ(pesquisa->Query.FieldByName("Pesagem").AsInteger(), 42);
            PressKey(p, ui::VK_ESCAPE);
        });
        d.btn_pesagemClick(&d.btn_pesagem);
        ui.Verify();
        d.B_Sair.Click();
    });
    F_PesquisaGlobal5 = nullptr;
}

TEST_F(DetalheItensTest, MissingItemsGoToZeroAndUntickingGivesBackTheOrderedQuantity) {
    Detalhe([&](TF_Faturamento_Detalhe_Romaneio& d) {
        db::Query& i = d.Q_Item_Pedido;
        ASSERT_TRUE(i.Locate("SEQUENCIAL_ITEM_PEDIDO", kItemCaixa));
        i.Edit();
        // A shipped quantity of 8 is typed before the mark, so the zeros read after the post come
        // from marking the item and not from an empty field.
        i.FieldByName("QUANTIDADE_EXPEDIDO").SetAsFloat(8);
        i.FieldByName("CANCELADO").SetAsInteger(1);
        // The label changes as soon as the mark is set, before the post; the next check reads it
        // from the table.
        EXPECT_EQ(i.FieldByName("ROTULO").AsString(), "CANCELADO");
        i.Post();
        EXPECT_EQ(DoItem(kItemCaixa, "ROTULO").AsString(), "CANCELADO");
        for (const char* c : {"QUANTIDADE_EXPEDIDO", "QUANTIDADE_FATURAR", "QUANTIDADE"})
            EXPECT_EQ(DoItem(kItemCaixa, c).AsFloat(), 0) << c;
        // A missing item counts as dispatched although its quantities are zero; unticking it below
        // takes that back.
        EXPECT_EQ(DoItem(kItemCaixa, "EXPEDIDO").AsInteger(), 1);
        // A missing item keeps its zeros in the grid.
        i.Prior();
        // Going to the previous row and back makes the item current again, so the grid decides
        // anew whether its column can be edited.
        i.Next();
        EXPECT_FALSE(d.cxGridItensDBTableView1.ColumnByFieldName("QUANTIDADE_EXPEDIDO")->Editing());

        i.Edit();
        i.FieldByName("CANCELADO").SetAsInteger(0);
        i.Post();
        EXPECT_TRUE(DoItem(kItemCaixa, "ROTULO").IsNull());
        EXPECT_EQ(DoItem(kItemCaixa, "QUANTIDADE").AsFloat(), 10);
        EXPECT_EQ(DoItem(kItemCaixa, "EXPEDIDO").AsInteger(), 0);
        // Nothing to bill until a quantity is typed again.
        EXPECT_EQ(DoItem(kItemCaixa, "QUANTIDADE_FATURAR").AsFloat(), 0);
        Click(d.B_Sair);
    });
}

TEST_F(DetalheItensTest, OrderWeightsCopiedOnOpeningNeverOverwriteAWeighedItem) {
    // Set before the form opens, since the copy happens on opening; the test then just leaves and
    // reads the table.
    Exec("UPDATE VELTA_VEN.PARAMETROS SET IMPORTA_PESOS_PEDIDO = 1");
    Detalhe([&](TF_Faturamento_Detalhe_Romaneio& d) { Click(d.B_Sair); });
    // The unit item: its quantity and the product's net weight.
    EXPECT_EQ(DoItem(kItemCaixa, "QUANTIDADE_EXPEDIDO").AsFloat(), 10);
    // 10 units weighing 200 in all, so 20 for each unit.
    EXPECT_EQ(DoItem(kItemCaixa, "QUANTIDADE_PESO").AsFloat(), 200);
    // The weighed item keeps its weight.
    EXPECT_EQ(DoItem(kItemOsso, "QUANTIDADE_PESO").AsFloat(), 300);
    EXPECT_EQ(DoItem(kItemOsso, "QUANTIDADE_EXPEDIDO").AsFloat(), 12);
}

TEST_F(DetalheItensTest, UnknownPostalCodesAreClearedAndAutomaticOnesNeverOverwrite) {
    // The company's code is also put in the CEP table below, so it is a known one. The load has no
    // initial code of its own and gets this one on opening.
    Exec("UPDATE VELTA_FIS.EMPRESA SET CEP = '74000-000'");
    Exec("UPDATE VELTA_VEN.PARAMETROS SET PREENCHER_CEP_AUTOMATICAMENTE = 1");
    // Differs from the load's own 11111-111, so finding 11111-111 after opening shows that the
    // stored final code was kept.
    Exec("UPDATE VELTA_FIN.CLIENTE SET CEP = '22222-222'");
    Exec("INSERT INTO VELTA_FIN.CEP (CEP, LOGRADOURO) VALUES ('74000-000', 'Rua A')");
    Exec("UPDATE VELTA_VEN.ROMANEIO SET CEP_FINAL = '11111-111'");
    Exec(
        "UPDATE VELTA_VEN.TRANSPORTADORA SET MDFE_GERAR = 1, GERA_MDFE_AUTOMATICO = 1 "
        "WHERE SEQUENCIAL_TRANSPORTADORA = 1");
    Detalhe([&](TF_Faturamento_Detalhe_Romaneio& d) {
        EXPECT_TRUE(d.tbsTransporte.TabVisible());
        EXPECT_EQ(Linha().FieldByName("CEP_INICIAL").AsString(), "74000-000");
        EXPECT_EQ(Linha().FieldByName("CEP_FINAL").AsString(), "11111-111");
        // The test adds 74000-000 to the CEP table and not this code, so the exit handler reports
        // it and empties the field.
        Campo("CEP_INICIAL", "99999-999");
        ui->ExpectMessage("CEP Inexistente. Por Favor, verifique!");
        d.DBE_CEPInicialExit(&d.DBE_CEPInicial);
        EXPECT_TRUE(Linha().FieldByName("CEP_INICIAL").IsNull());
        // Leaving runs no exit of the untouched focused edit: the load is as
        // stored and nothing is asked.
        Click(d.B_Sair);
    });
}

}  // namespace

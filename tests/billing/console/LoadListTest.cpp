// The load list of the Faturamento page: the billing state of each load,
// what is not listed, the status boxes and the colours.

#include <gtest/gtest.h>

#include "../ConsoleFixture.h"
#include "platform/ui/Types.h"

using namespace velta;
using namespace velta::test;

namespace {

class LoadListTest : public ConsoleTest {
protected:
    void SetUp() override {
        Empresa(1, "Frigorífico Teste", "FRIG");
        // One order billed of two, plate, UF and seal: ready to bill.
        Romaneio(101, "PLACA_VEICULO = 'ABC1D23', UF_PLACA = 'SP', NUMERO_LACRE = 'L1'");
        Pedido(1011, 101, "F");
        Pedido(1012, 101, "A");
        // The same without seal: pending.
        Romaneio(102, "PLACA_VEICULO = 'ABC1D23', UF_PLACA = 'SP'");
        Pedido(1021, 102, "F");
        Pedido(1022, 102, "A");
        // Freight modality 9 with seal, no plate: ready.
        Romaneio(103, "CODIGO_MODALIDADE_FRETE = 9, NUMERO_LACRE = 'L3'");
        Pedido(1031, 103, "A");
        // Billed, 3 notes, 2 authorised: billed.
        Romaneio(104, "PLACA_VEICULO = 'ABC1D23', UF_PLACA = 'SP', NUMERO_LACRE = 'L4'");
        Pedido(1041, 104, "F");
        Nota(10411, 1041, 104, "I");
        Nota(10412, 1041, 104, "I");
        Nota(10413, 1041, 104, "A");
        // All 3 authorised: authorised.
        Romaneio(105, "PLACA_VEICULO = 'ABC1D23', UF_PLACA = 'SP', NUMERO_LACRE = 'L5'");
        Pedido(1051, 105, "F");
        Nota(10511, 1051, 105, "I");
        Nota(10512, 1051, 105, "I");
        Nota(10513, 1051, 105, "I");
        // A master and its child: the child's order and note count for the master.
        Romaneio(106);
        Pedido(1061, 106, "F");
        Nota(10611, 1061, 106, "I");
        Romaneio(107, "SEQUENCIAL_ROMANEIO_MESTRE = 106");
        Pedido(1071, 107, "F");
        Nota(10711, 1071, 107, "A");
        // A child dated yesterday does not count for its master.
        Romaneio(110, "SEQUENCIAL_ROMANEIO_MESTRE = 106", -1);
        Pedido(1101, 110, "A");
        // A load with a returned note, and a cancelled load: never listed.
        Romaneio(108);
        Pedido(1081, 108, "F");
        Nota(10811, 1081, 108, "I");
        Exec(
            "INSERT INTO VELTA_MAT.NOTA_DEVOLUCAO (SEQUENCIAL_NOTA_DEVOLUCAO, "
            "SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, DATA_EMISSAO) VALUES (1, 10811, 1, SYSDATE)");
        Romaneio(109, "SITUACAO = 'C'");
        Pedido(1091, 109, "A");
    }

    void MarcaTodos(bool marca) {
        for (ui::KitCheckBox* c : {&console->cbPendentes, &console->cbAptosFaturar,
                                   &console->cbFaturados, &console->cbAutorizados})
            c->SetChecked(marca);
        console->B_Localiza.Click();
    }
};

TEST_F(LoadListTest, EachLoadTakesItsBillingStateAndOnlyTheLoadsThatCountAreListed) {
    Abre();
    // Opening lists today's pending loads only.
    EXPECT_EQ(Lista(), "102P");
    MarcaTodos(true);
    EXPECT_EQ(Lista(), "106F 105I 104F 103A 102P 101A");

    db::Query& q = console->Q_Romaneio;
    ASSERT_TRUE(q.Locate("SEQUENCIAL_ROMANEIO", 106));
    EXPECT_EQ(q.FieldByName("PEDIDOS").AsInteger(), 2);
    EXPECT_EQ(q.FieldByName("NOTAS_FISCAIS").AsInteger(), 2);
    EXPECT_EQ(q.FieldByName("NOTAS_IMPRESSAS").AsInteger(), 1);
    EXPECT_EQ(q.FieldByName("RM").AsInteger(), 1);

    MarcaTodos(false);
    EXPECT_EQ(Lista(), "");
}

TEST_F(LoadListTest, ReleasedLoadIsReadyWhateverItsPlateAndRowsAreColouredByState) {
    Exec(
        "UPDATE VELTA_VEN.ROMANEIO SET USUARIO_LIBERACAO_FATURAMENTO = 'ANA' "
        "WHERE SEQUENCIAL_ROMANEIO = 102");
    Abre();
    MarcaTodos(true);
    EXPECT_EQ(Lista(), "106F 105I 104F 103A 102A 101A");

    ui::GridTableView& v = console->cxGrid1DBTableView1;
    ui::GridColumn& coluna = *v.ColumnByFieldName("PLACA_VEICULO");
    // The focused row (the first) is drawn selected; the others by state.
    EXPECT_EQ(v.CellStyleOf(0, coluna).Background, ui::RGB(10, 36, 106));
    EXPECT_EQ(v.CellStyleOf(0, coluna).TextColor, ui::clWhite);
    EXPECT_EQ(v.CellStyleOf(1, coluna).TextColor, ui::clGreen);            // 105 I
    EXPECT_EQ(v.CellStyleOf(2, coluna).TextColor, ui::clNavy);             // 104 F
    EXPECT_EQ(v.CellStyleOf(3, coluna).TextColor, ui::RGB(62, 158, 255));  // 103 A
}

TEST_F(LoadListTest, TicksStayInTheListAndAreCountedInvertedAndCleared) {
    Abre();
    MarcaTodos(true);
    console->b_SelecionarTodos.Click();
    EXPECT_EQ(console->contarRomaneiosSelecionados(), 6);
    ui::GridTableView& v = console->cxGrid1DBTableView1;
    // The person's tick clears grava_romaneio before its post.
    std::vector<bool> noPost;
    console->Q_Romaneio.BeforePost = [&](db::Dataset&) {
        noPost.push_back(console->grava_romaneio);
    };
    console->grava_romaneio = true;
    v.ClickCell(0, *v.ColumnByFieldName("SELECAO_EDOC"));
    EXPECT_EQ(noPost, std::vector<bool>{false});
    EXPECT_EQ(console->contarRomaneiosSelecionados(), 5);
    console->b_InverterSelecao.Click();
    EXPECT_EQ(console->contarRomaneiosSelecionados(), 1);
    console->b_DesmarcarTodos.Click();
    EXPECT_EQ(console->contarRomaneiosSelecionados(), 0);
    EXPECT_FALSE(console->grava_romaneio);
    // Nothing reached the database.
    EXPECT_EQ(Scalar("SELECT COUNT(1) FROM VELTA_VEN.ROMANEIO WHERE PLACA_VEICULO IS NOT NULL")
                  .AsInteger(),
              4);
}

}  // namespace

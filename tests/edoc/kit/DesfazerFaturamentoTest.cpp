// "Desfazer Faturamento" of the load page: the ticked invoices in typing go
// back to their orders, each ticked row with its own retained ICMS-ST control
// rows; the re-delivery question, the closed remittance on behalf of a third
// party and the refusals of the selection.

#include <gtest/gtest.h>

#include "../KitConsoleFixture.h"
#include "platform/ui/KitGrid.h"

using namespace velta;
using namespace velta::test;

namespace {

// Both questions are compared as whole texts, so a change of wording on the page has to be
// repeated here.
const char* const kPerguntaDesfazer = "Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?";
const char* const kReentrega =
    "Atenção! Este Romaneio possui pedidos de Reentrega que não foram selecionados. Deseja "
    "continuar?";

// The tests use one number for an invoice, its order and its outbound note: Nota(2, ...) is looked
// up by Notas(2) and Controles(2). Grid rows count from 0, so row 0 shows invoice 1.
class DesfazerFaturamentoTest : public KitConsoleTest {
protected:
    void SetUp() override {
        KitConsoleTest::SetUp();
        // A load needs both calls to be set up for the console; the closed-remittance test repeats
        // the pair for load 2.
        Romaneio(1);
        Chave14(1);
    }

    // A retained ICMS-ST control row of an outbound note.
    void Controle(int id, int notaSaida) {
        // Only the key and the outbound note vary. The remaining values are fixed because the
        // tests do nothing with these rows but count them by note.
        Exec(
            "INSERT INTO VELTA_VEN.CONTROLE_ICMSST_RETIDO (ID_CONTROLE_ICMSST_RETIDO, "
            "SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, SEQUENCIAL_NOTA_SAIDA, "
            "UNIDADES_UTILIZADAS, UNIDADES_DISPONIVEIS) VALUES (" +
            std::to_string(id) + ", 0, 10, " + std::to_string(notaSaida) + ", 1, 0)");
    }

    // The console on load 1 with these rows ticked, then the undo button;
    // its boxes are scripted after this call, the run is Roda().
    void Desfaz(std::initializer_list<int> linhas) {
        AoAbrir(ui, [linhas](TF_eDoc_Nativo& f) {
            // Clears the ticks first, so the clicks that follow leave exactly the listed rows
            // selected.
            f.b_DesmarcarTodos.Click();
            for (int l : linhas)
                f.DBTVRomaneio.ClickCell(l, *f.DBTVRomaneio.ColumnByFieldName("SEL"));
            ASSERT_TRUE(f.btnDesfazer.Visible());
            Click(f.btnDesfazer);
            // The send button must be usable again after the undo, whether the run went through or
            // was stopped halfway; both kinds of run pass through this check.
            EXPECT_TRUE(f.btnEnvia.Enabled());
        });
    }
    void Roda() {
        // Builds the console only if the test has not done so. The script given to AoAbrir plays
        // inside gerenciarRomaneio, so every form step and message must be set up before this is
        // called.
        if (console == nullptr)
            Cria();
        console->gerenciarRomaneio();
    }

    // An undone invoice loses its outbound note, so 0 means undone and 1 means untouched.
    std::int64_t Notas(int pedido) {
        return Conta("SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = " +
                     std::to_string(pedido));
    }
    // Takes the key of the outbound note, not that of the order.
    std::int64_t Controles(int notaSaida) {
        return Conta(
            "SELECT COUNT(1) FROM VELTA_VEN.CONTROLE_ICMSST_RETIDO WHERE SEQUENCIAL_NOTA_SAIDA = " +
            std::to_string(notaSaida));
    }
};

}  // namespace

TEST_F(DesfazerFaturamentoTest, EachTickedRowIsUndoneWithItsOwnNotesControlRows) {
    Nota(1, 101, 1, "D");
    Nota(2, 102, 1, "D");
    Nota(3, 103, 1, "D");
    // The first ticked note has no control rows, the second has.
    Controle(1, 2);
    // This row belongs to invoice 3, which is not ticked. It must survive, which shows that the
    // removal goes no further than the ticked notes.
    Controle(2, 3);
    // Rows 0 and 1 are invoices 1 and 2. Had the control rows been looked up once, for the first
    // ticked note, nothing would be found and the row of note 2 would stay behind.
    Desfaz({0, 1});
    ui->ExpectMessage(kPerguntaDesfazer).Answer(ui::mrYes);
    ui->ExpectMessage("Processamento Concluído!");
    Roda();
    EXPECT_EQ(Notas(1), 0);
    EXPECT_EQ(Notas(2), 0);
    EXPECT_EQ(Notas(3), 1);
    // The order must merely no longer be 'F'; the status it does get is left open here.
    EXPECT_NE(
        Scalar("SELECT SITUACAO FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1").AsString(),
        "F");
    EXPECT_EQ(Controles(2), 0);
    EXPECT_EQ(Controles(3), 1);
}

TEST_F(DesfazerFaturamentoTest, NoWritesNothingAndOnlyTypingInvoicesAreUndone) {
    Nota(1, 101, 1, "D");
    Nota(2, 102, 1, "A");
    AoAbrir(ui, [this](TF_eDoc_Nativo& f) {
        f.b_DesmarcarTodos.Click();
        f.DBTVRomaneio.ClickCell(0, *f.DBTVRomaneio.ColumnByFieldName("SEL"));
        // After No there is no closing message to expect. The count is taken inside the script,
        // before the second click, so it speaks for this answer alone.
        ui->ExpectMessage(kPerguntaDesfazer).Answer(ui::mrNo);
        Click(f.btnDesfazer);
        EXPECT_EQ(Notas(1), 1);
        EXPECT_TRUE(f.btnEnvia.Enabled());
        // Row 1 is ticked on top of row 0, so the selection mixes an invoice in typing with an
        // authorised one. The refusal comes without the confirmation question and covers the whole
        // selection: invoice 1 keeps its note as well.
        f.DBTVRomaneio.ClickCell(1, *f.DBTVRomaneio.ColumnByFieldName("SEL"));
        ui->ExpectMessageContaining("Somente é permitido Desfazer o faturamento");
        Click(f.btnDesfazer);
    });
    Roda();
    EXPECT_EQ(Notas(1), 1);
    EXPECT_EQ(Notas(2), 1);
}

TEST_F(DesfazerFaturamentoTest, UntickedRedeliveriesOfTheLoadAreAskedAbout) {
    Nota(1, 101, 1, "D");
    // Orders 2, 3 and 4 become re-deliveries, each with the flag on the order and a control row
    // that names load 1. Invoice 1 stays an ordinary one. In the grid the three are rows 1, 2 and
    // 3.
    for (int id : {2, 3, 4}) {
        Nota(id, 100 + id, 1, "D");
        const std::string i = std::to_string(id);
        Exec("UPDATE VELTA_VEN.PEDIDO SET REENTREGA = 1 WHERE SEQUENCIAL_PEDIDO = " + i);
        Exec(
            "INSERT INTO VELTA_VEN.CONTROLE_PEDIDO_ENTREGAS (ID_CONTROLE_PEDIDO_ENTREGAS, "
            "SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO_REENTREGA, SITUACAO) VALUES (" +
            i + ", " + i + ", 1, 'F')");
    }
    AoAbrir(ui, [this](TF_eDoc_Nativo& f) {
        ui::GridColumn& sel = *f.DBTVRomaneio.ColumnByFieldName("SEL");
        f.b_DesmarcarTodos.Click();
        // Two of three: asked; No stops before anything is written.
        f.DBTVRomaneio.ClickCell(1, sel);
        f.DBTVRomaneio.ClickCell(2, sel);
        ui->ExpectMessage(kPerguntaDesfazer).Answer(ui::mrYes);
        // The second question follows the Yes to the first, because order 4 is a re-delivery left
        // unticked. Its No must still stop the undo before order 2 loses its note.
        ui->ExpectMessage(kReentrega).Answer(ui::mrNo);
        Click(f.btnDesfazer);
        EXPECT_EQ(Notas(2), 1);
        // All three: not asked.
        f.DBTVRomaneio.ClickCell(3, sel);
        // With row 3 ticked too, no re-delivery is left out and only the first question appears.
        // Invoice 1 is still unticked, but it is no re-delivery and does not count.
        ui->ExpectMessage(kPerguntaDesfazer).Answer(ui::mrYes);
        ui->ExpectMessage("Processamento Concluído!");
        Click(f.btnDesfazer);
    });
    Roda();
    // None of the counts can be negative, so a sum of 0 means that each is 0.
    EXPECT_EQ(Notas(2) + Notas(3) + Notas(4), 0);
    EXPECT_EQ(Notas(1), 1);
}

TEST_F(DesfazerFaturamentoTest, AClosedRemittanceStopsTheUndoAndEarlierRowsStayUndone) {
    Romaneio(2);
    Chave14(2);
    Nota(1, 101, 1, "D");
    Nota(2, 102, 2, "D");
    Exec(
        "INSERT INTO VELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, "
        "EXIGIR_CHAVE_ADIQUIRENTE_ROMAN) VALUES (5, 'CONTA E ORDEM', 1)");
    Exec("UPDATE VELTA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 5 WHERE SEQUENCIAL_PEDIDO = 2");
    // The category, the closing date and the acquirer note all concern load 2 or its order. Row 0,
    // on load 1, therefore meets no obstacle and only row 1 is stopped.
    Exec(
        "UPDATE VELTA_VEN.ROMANEIO SET DATA_FECHAMENTO_REMESSA = TRUNC(SYSDATE) WHERE "
        "SEQUENCIAL_ROMANEIO = 2");
    Exec(
        "INSERT INTO VELTA_VEN.NOTA_VENDA_ADQUIRENTE (ID_NOTA_VENDA_ADQUIRENTE, "
        "SEQUENCIAL_ROMANEIO) VALUES (1, 2)");
    Desfaz({0, 1});
    ui->ExpectMessage(kPerguntaDesfazer).Answer(ui::mrYes);
    // No "Processamento Concluído!" is scripted after this message, since the run ends here.
    ui->ExpectMessageContaining("Este Romaneio possui Remessa por Conta e Ordem fechada.");
    Roda();
    // The row handled before the stop is not rolled back. A stopped run therefore does not mean
    // that nothing was changed.
    EXPECT_EQ(Notas(1), 0);
    EXPECT_EQ(Notas(2), 1);
}

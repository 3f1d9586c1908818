// The web-API console's cancellation dialog on a test console: the
// justification's length, the destination order of a billed load, the
// transfer of its shipped boxes kept by "&OK" and undone by "&Sair", and
// the answers handed back to the console.

#include <gtest/gtest.h>

#include "../KitConsoleFixture.h"
#include "edoc/expedition/U_ExportacaoProdutosExpedidos.h"
#include "edoc/utilities/U_eDocCancelamento.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/ui/ComCtrls.h"

using namespace velta;
using namespace velta::test;

namespace {

// One recorded call of dadosCancelamento. The fields stand in the order of its parameters because
// push_back fills them by position; swapping two of the same type would still compile and silently
// exchange their values.
struct Resposta {
    std::string justificativa;
    std::string motivo;
    int reimprime;
    int recepcao;
    int destino;
    bool cancela;
};

// What the web console will offer: its selection (key 1), its load page and
// its sales parameters.
class ConsoleDeTeste : public ConsoleCancelamentoWeb {
public:
    // Both queries are opened here, so the rows they read must already be in the tables. That
    // holds because SetUp has finished before a test body builds its console. The flag decides
    // only whether the load page is visible.
    explicit ConsoleDeTeste(bool romaneio) {
        romaneio_.SetTabVisible(romaneio);
        // The last four columns are literal zeros, not table columns, so a value given to them
        // lives in the dataset alone. The LEFT JOIN keeps an invoice without an outbound note.
        // With the fixture's rows the result is one line: invoice 1, order 10, reader quantity 1.
        selecao_.SQL().Add(
            "SELECT NF.ID_NOTA_FISCAL, NF.NUMERO_DOCUMENTO, NF.SEQUENCIAL_NOTA, "
            "NF.CODIGO_EMPRESA, NVL(NF.QTD_ITENS_LEITOR, 0) QTD_ITENS_LEITOR, "
            "NS.SEQUENCIAL_PEDIDO, 0 ID_RECEPCAO_PRODUTO, 0 SEQUENCIAL_PEDIDO_DESTINO, "
            "0 FINALIZADA_TRANFERENCIA_PEDIDO, 0 BOTAO_TRANFERENCIA_PEDIDO "
            "FROM VELTA_NFE.NOTA_FISCAL NF "
            "LEFT JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL "
            "ORDER BY NF.ID_NOTA_FISCAL");
        // The modify statement is nothing but an SQL comment and names no table. Together with the
        // cached updates set below, edits to the selection stay in the dataset.
        upd_.ModifySQL().Add("/* only in memory */");
        selecao_.SetUpdateObject(&upd_);
        selecao_.SetCachedUpdates(true);
        selecao_.Open();
        parametros_.SQL().Add(
            "SELECT UTILIZA_NFE, EXIGE_RECEPCAO_CANCELAMENTO, REALIZA_RECEPCAO_AUTO "
            "FROM VELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1");
        parametros_.Open();
    }

    db::Query& Q_NFeSelecionada() override { return selecao_; }
    ui::TabSheet& TabSheetRomaneio() override { return romaneio_; }
    db::Query& Q_ParametrosVendas() override { return parametros_; }
    // Records the answer instead of acting on it. The tests require exactly one entry, so a dialog
    // that answered twice, or not at all, would fail them.
    void dadosCancelamento(const std::string& justificativa, const std::string& motivo,
                           int reimprime, int recepcao, int destino, bool cancela) override {
        respostas.push_back({justificativa, motivo, reimprime, recepcao, destino, cancela});
    }

    std::vector<Resposta> respostas;

private:
    db::Query selecao_{"Q_NFeSelecionada"};
    db::UpdateSQL upd_{"UPD_NFeSelecionada"};
    db::Query parametros_{"Q_ParametrosVendas"};
    ui::TabSheet romaneio_{nullptr, "TabSheetRomaneio"};
};

// Two orders on separate loads sell the same product, which gives the boxes of the first somewhere
// to go. Where a box is counts as the item its ITEM_PEDIDO_LOTE row points to, and the tests
// measure just that.
class CancelamentoWebTest : public KitConsoleTest {
protected:
    void SetUp() override {
        KitConsoleTest::SetUp();
        // Invoice 101 of order 10 (load 1), shipped with the reader: two
        // boxes of picanha; order 20 of load 2 takes picanha too.
        Exec(
            "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, NOME) VALUES "
            "(1, '100', 'PICANHA')");
        Exec(
            "INSERT INTO VELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, EXPEDIDO) "
            "VALUES (1, 1, 0), (2, 1, 0)");
        Exec(
            "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, "
            "SITUACAO, SEQUENCIAL_ROMANEIO) VALUES (10, 1, 10, 'A', 1), (20, 1, 20, 'A', 2)");
        // Item 101 belongs to order 10 and item 201 to order 20. These item keys are what
        // CaixasDoItem takes, not order numbers; the 101 used as the invoice number below is a
        // separate value.
        Exec(
            "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
            "SEQUENCIAL_PRODUTO) VALUES (101, 10, 1), (201, 20, 1)");
        // Both boxes start on item 101, so the counts before any transfer are 2 for item 101 and 0
        // for item 201.
        Exec(
            "INSERT INTO VELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
            "SEQUENCIAL_PRODUTO, PESO, NUMERO_CAIXA) VALUES (1, 101, 1, 10, 'C1'), (2, 101, 1, "
            "12, 'C2')");
        Exec(
            "INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, "
            "SEQUENCIAL_NOTA, SITUACAO, QTD_ITENS_LEITOR) VALUES (1, 1, 101, 501, 'A', 1)");
        // This row ties invoice 1 to order 10 and so supplies SEQUENCIAL_PEDIDO in the console's
        // selection. The refusal test types that same 10 as the destination.
        Exec(
            "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, "
            "SEQUENCIAL_PEDIDO) VALUES (501, 1, 10)");
    }

    std::int64_t CaixasDoItem(int item) {
        return Conta(
            "SELECT COUNT(1) FROM VELTA_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = " +
            std::to_string(item));
    }

    // "Novo Faturamento" for order 20 and its boxes moved from order 10.
    void Transfere(TF_eDocCancelamento& d) {
        // The choice brings up the destination panel, so it has to come before the order number is
        // typed. A failed ASSERT in here leaves only this helper; the calling script carries on
        // with its next step.
        Click(d.rbNovoFaturamento);
        ASSERT_TRUE(d.pnlPedidoDestino.Visible());
        ASSERT_TRUE(d.edPedidoDestino.Enabled());
        // The transfer form moves every box as it opens.
        ui->ExpectModal("TF_ExportacaoProdutosExpedidos", [](ui::Form& f) { f.Close(); });
        ui->ExpectMessage("Transferência Concluída");
        Fill(d.edPedidoDestino, "20");
        // The focus leaves the edit before the button is clicked, as it would for a user who types
        // the number and moves on.
        Focus(d.MemoJustificativaCancelamento);
        Click(d.btnTransferirExpedicao);
        // The boxes are already on item 201 in the table while the dialog is still open. Leaving
        // by "&Sair" therefore has to reverse written rows, not just drop a pending choice.
        EXPECT_TRUE(d.cbTransferencia.Checked());
        EXPECT_EQ(CaixasDoItem(201), 2);
    }
};

}  // namespace

TEST_F(CancelamentoWebTest, OutsideALoadOnlyTheJustificationCountsFromFifteenCharacters) {
    ConsoleDeTeste console(false);
    ui->ExpectModal("TF_eDocCancelamento", [this](ui::Form& f) {
        auto& d = dynamic_cast<TF_eDocCancelamento&>(f);
        EXPECT_TRUE(d.MemoJustificativaCancelamento.Text().empty());
        // With the load page hidden none of the three panels is offered, which is why the answer
        // checked below carries only default values.
        for (auto* p : {&d.pnlMotivo, &d.pnlRecepcaoFisica, &d.pnlPedidoDestino})
            EXPECT_FALSE(p->Visible()) << p->Name();
        ui->ExpectMessage("A justificativa deve conter mais de 15 caracteres!");
        // Fourteen characters are refused and the dialog stays open; the fifteen typed next are
        // accepted. Only one message is scripted for the two clicks, so the second must raise
        // none.
        Fill(d.MemoJustificativaCancelamento, "12345678901234");
        Click(d.B_OK);
        EXPECT_TRUE(d.Showing());
        Fill(d.MemoJustificativaCancelamento, "123456789012345");
        Click(d.B_OK);
    });
    abrirCancelamentoWeb(nullptr, console);
    // The global form pointer is null again once the call returns, so a later opening finds no
    // leftover dialog.
    EXPECT_EQ(F_eDocCancelamento, nullptr);
    ASSERT_EQ(console.respostas.size(), 1u);
    const Resposta& r = console.respostas[0];
    EXPECT_EQ(r.justificativa, "123456789012345");
    // "N" and the three zeros are what the console receives when no panel was shown; a destination
    // of 0 stands for no order chosen.
    EXPECT_EQ(r.motivo, "N");
    EXPECT_EQ(r.reimprime, 0);
    EXPECT_EQ(r.recepcao, 0);
    EXPECT_EQ(r.destino, 0);
    EXPECT_TRUE(r.cancela);
}

TEST_F(CancelamentoWebTest, TheInvoicesOwnOrderIsRefusedAsDestination) {
    ConsoleDeTeste console(true);
    ui->ExpectModal("TF_eDocCancelamento", [this](ui::Form& f) {
        auto& d = dynamic_cast<TF_eDocCancelamento&>(f);
        Click(d.rbNovoFaturamento);
        ui->ExpectMessage(
            "O Pedido de Destino informado não pode ser o mesmo que o Pedido "
            "Origem! ");
        Fill(d.edPedidoDestino, "10");
        Focus(d.MemoJustificativaCancelamento);
        // The dialog is left with an empty justification: the minimum length is not demanded on
        // this way out. The console still gets its one answer, with cancela false.
        Click(d.B_Sair);
    });
    abrirCancelamentoWeb(nullptr, console);
    ASSERT_EQ(console.respostas.size(), 1u);
    EXPECT_FALSE(console.respostas[0].cancela);
    EXPECT_EQ(CaixasDoItem(101), 2);
}

TEST_F(CancelamentoWebTest, ATransferIsUndoneBySairAndKeptByOk) {
    // The order of the passes matters. "&Sair" runs first and must put both boxes back on item
    // 101, which is where the "&OK" pass starts from. Run the other way round, the second pass
    // would begin with item 101 already empty.
    for (const bool confirma : {false, true}) {
        SCOPED_TRACE(confirma ? "&OK" : "&Sair");
        ConsoleDeTeste console(true);
        ui->ExpectModal("TF_eDocCancelamento", [this, confirma](ui::Form& f) {
            auto& d = dynamic_cast<TF_eDocCancelamento&>(f);
            EXPECT_EQ(d.B_OK.Caption(), "&OK");
            EXPECT_EQ(d.B_Sair.Caption(), "&Sair");
            Transfere(d);
            if (!confirma) {
                Click(d.B_Sair);
                return;
            }
            Fill(d.MemoJustificativaCancelamento, "Pedido faturado de novo");
            Click(d.B_OK);
        });
        abrirCancelamentoWeb(nullptr, console);
        // Checks the scripted forms and messages at the end of each pass, so one left over is
        // reported under the pass it belongs to.
        ui.Verify();
        ASSERT_EQ(console.respostas.size(), 1u);
        const Resposta& r = console.respostas[0];
        EXPECT_EQ(r.cancela, confirma);
        EXPECT_EQ(r.motivo, "N");
        // The destination 20 is handed back in both passes, even when the transfer was undone.
        // Whoever receives the answer must look at cancela before using it.
        EXPECT_EQ(r.destino, 20);
        // Kept: 0 boxes on item 101 and 2 on item 201. Undone: 2 and 0, as at the start.
        EXPECT_EQ(CaixasDoItem(101), confirma ? 0 : 2);
        EXPECT_EQ(CaixasDoItem(201), confirma ? 2 : 0);
    }
}

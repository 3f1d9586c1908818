// The demo database's rows for the events of the kit console: the
// authorised invoice whose order has reader-read boxes, the approved
// destination order that takes them, the voided range, and the authorised
// manifest that "Encerra" closes against the simulator (told of its
// authorisation as scripts/run tells it).

#include <gtest/gtest.h>

#include "../../KitConsoleDemo.h"
#include "edoc/expedition/U_ExportacaoProdutosExpedidos.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/utilities/U_eDocContingenciaEPEC.h"
#include "edoc/utilities/U_eDocNFeCancelamento.h"
#include "framework/global/KeyLists.h"
#include "support/ui/ScriptedUi.h"

using namespace velta;
using namespace velta::test;

namespace {

class EventosDemoTest : public KitConsoleDemo {
protected:
    // The boxes on an order item; the label control rows.
    std::string Caixas(int item) {
        return Coluna("VELTA_VEN.ITEM_PEDIDO", "SEQUENCIAL_ITEM_PEDIDO", item,
                      "(SELECT COUNT(*) FROM VELTA_VEN.ITEM_PEDIDO_LOTE L WHERE "
                      "L.SEQUENCIAL_ITEM_PEDIDO = ITEM_PEDIDO.SEQUENCIAL_ITEM_PEDIDO)");
    }
    std::string Controles() {
        return Coluna("VELTA_VEN.ITEM_PEDIDO", "SEQUENCIAL_ITEM_PEDIDO", 33002,
                      "(SELECT COUNT(*) FROM VELTA_VEN.CONTROLE_ETIQUETA)");
    }
};

}  // namespace

TEST_F(EventosDemoTest, TheInvoiceBoxesMoveToTheDestinationOrderAndTheRangeIsVoided) {
    EXPECT_EQ(Coluna("VELTA_NFE.NOTA_FISCAL", "ID_NOTA_FISCAL", 33001, "SITUACAO"), "A");
    EXPECT_EQ(Coluna("VELTA_NFE.NOTA_FISCAL", "ID_NOTA_FISCAL", 33001, "QTD_ITENS_LEITOR"), "3");
    EXPECT_EQ(Coluna("VELTA_VEN.PEDIDO", "SEQUENCIAL_PEDIDO", 33002, "SITUACAO"), "A");
    EXPECT_EQ(Coluna("VELTA_MAT.INUTILIZACAO_NFE", "ID_INUTILIZACAO_NFE", 33001,
                     "NUMERO_INICIAL || '-' || NUMERO_FINAL || '|' || NUMERO_PROTOCOLO"),
              "33010-33015|135260000033010");
    // As the invoice's cancellation opens it: the billed order's boxes all
    // move at once to the destination order.
    ui->ExpectModal("TF_ExportacaoProdutosExpedidos", [](ui::Form& f) {
        auto& d = dynamic_cast<TF_ExportacaoProdutosExpedidos&>(f);
        EXPECT_EQ(d.Q_Destino.RecordCount(), 3);
        d.Close();
    });
    auto* d = ui::Create<TF_ExportacaoProdutosExpedidos>(nullptr);
    d->SetarPedidoOrigemDestino(33001, 33002);
    EXPECT_TRUE(d->vFinalizadaTransferencia);
    ui::Free(d);
    EXPECT_EQ(Coluna("VELTA_VEN.ITEM_PEDIDO", "SEQUENCIAL_ITEM_PEDIDO", 33002, "EXPEDIDO"), "1");
}

TEST_F(EventosDemoTest, EncerraClosesTheDemoManifest) {
    const std::string chave = "35261211222333000181580010000330011000330013";
    EXPECT_EQ(Coluna("VELTA_FIS.MDFE", "ID_MDFE", 33001, "CHAVE_ACESSO"), chave);
    local->sim.ScriptSyncAuthorised(chave, "135260000033002");
    LimpaClausulaIn(16);
    InsereClausulaIn(16, 33001);
    AoAbrir(ui, [this](TF_eDoc_Nativo& f) {
        ui->ExpectMessage("Deseja realmente Encerrar esta(s) MDFe(s)?").Answer(ui::mrYes);
        Click(f.btnEncerra);
    });
    dynamic_cast<TF_eDoc_Nativo*>(criarGerenciadorEdoc(0, 1))->gerenciarMDFe();
    EXPECT_EQ(Coluna("VELTA_FIS.MDFE", "ID_MDFE", 33001, "SITUACAO_MDFE"), "E");
    EXPECT_FALSE(
        Coluna("VELTA_FIS.MDFE", "ID_MDFE", 33001, "NUMERO_PROTOCOLO_ENCERRAMENTO").empty());
}

// The cancellation dialog of the invoice with read boxes: "Novo Faturamento"
// with the approved destination order; confirming before the move warns that
// boxes are left; "Transferir Expedição" moves them all without a question,
// the destination's item shipped with a control row per box; "&Sair" moves
// them back and removes the rows.
TEST_F(EventosDemoTest, TheCancellationDialogMovesTheReadBoxesAndSairMovesThemBack) {
    auto* console = dynamic_cast<TF_eDoc_Nativo*>(criarGerenciadorEdoc(0, 1));
    ASSERT_NE(console, nullptr);
    LimpaClausulaIn(1);
    InsereClausulaIn(1, 33001);
    console->Q_NFeSelecionada.Close();
    console->Q_NFeSelecionada.Open();
    console->Q_ParametrosVendas.Close();
    console->Q_ParametrosVendas.ParamByName("CODIGO_EMPRESA").SetAsFloat(1);
    console->Q_ParametrosVendas.Open();
    bool confirmou = false;
    auto* dialogo = ui::Create<TF_eDocNFeCancelamento>(
        console, &console->Q_NFeSelecionada, &console->Q_ParametrosVendas, true,
        [&confirmou](ui::Component* s) {
            confirmou = dynamic_cast<TF_eDocNFeCancelamento*>(s)->vCancelar;
        });
    ui->ExpectModal("TF_eDocNFeCancelamento", [this](ui::Form& f) {
        auto& d = dynamic_cast<TF_eDocNFeCancelamento&>(f);
        ASSERT_TRUE(d.pnlMotivo.Visible());
        Click(d.rbNovoFaturamento);
        Fill(d.edPedidoDestino, "33002");
        Focus(d.MemoJustificativaCancelamento);
        Fill(d.MemoJustificativaCancelamento, "Cliente pediu novo faturamento da carga");
        ui->ExpectMessageContaining("restaram itens da expedição");
        Click(d.B_OK);
        EXPECT_EQ(Caixas(33001), "3");
        ASSERT_TRUE(d.btnTransferirExpedicao.Visible());
        ui->ExpectModal("TF_ExportacaoProdutosExpedidos", [](ui::Form& e) { e.Close(); });
        ui->ExpectMessage("Transferência Concluída");
        Click(d.btnTransferirExpedicao);
        EXPECT_TRUE(d.cbTransferencia.Checked());
        EXPECT_EQ(Caixas(33002), "3");
        EXPECT_EQ(Coluna("VELTA_VEN.ITEM_PEDIDO", "SEQUENCIAL_ITEM_PEDIDO", 33002, "EXPEDIDO"),
                  "1");
        EXPECT_EQ(Controles(), "3");
        Click(d.B_Sair);
    });
    dialogo->ShowModal();
    ui::Free(dialogo);
    EXPECT_FALSE(confirmou);
    EXPECT_EQ(Caixas(33001), "3");
    EXPECT_EQ(Caixas(33002), "0");
    EXPECT_EQ(Controles(), "0");
}

// The invoice issued in EPEC contingency: the console's EPEC list shows it,
// "&Resolver" generates its NF-e item row again from the invoice's item and
// sends it through the console.
TEST_F(EventosDemoTest, ResolverGeneratesTheEpecInvoiceAgain) {
    auto* console = dynamic_cast<TF_eDoc_Nativo*>(criarGerenciadorEdoc(0, 1));
    ASSERT_NE(console, nullptr);
    auto* d = ui::Create<TF_eDocContingenciaEPEC>(console);
    ui->ExpectModal("TF_eDocContingenciaEPEC", [](ui::Form& f) {
        auto& l = dynamic_cast<TF_eDocContingenciaEPEC&>(f);
        Click(l.b_DesmarcarTodos);
        int linha = -1;
        for (l.Q_EPEC.First(); !l.Q_EPEC.Eof(); l.Q_EPEC.Next())
            if (l.Q_EPEC.FieldByName("NUMERO_DOCUMENTO").AsString() == "33020")
                linha = l.Q_EPEC.RecNo() - 1;
        ASSERT_GE(linha, 0);
        l.cxGridDBTV.ClickCell(linha, l.cxGridDBTV.Columns(0));
        Click(l.btnResolver);
        EXPECT_EQ(l.RichProgresso.RichLines().back().Text, "Processo Concluído");
        Click(l.B_Sair);
    });
    d->ShowModal();
    ui::Free(d);
    EXPECT_EQ(Coluna("VELTA_NFE.ITEM_NOTA", "ID_NOTA_FISCAL", 33020,
                     "ID_ITEM_ORIGEM || '|' || QUANTIDADE || '|' || VALOR_TOTAL || '|' || CFOP"),
              "33020|12,3|418,2|5101");
}

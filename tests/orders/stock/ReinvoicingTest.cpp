// Re-invoicing of a return report's goods: the load the order is put into,
// the link rows and the undo of a failed re-invoicing order.
#include <gtest/gtest.h>

#include "ColdStoreFixture.h"
#include "orders/entry/U_DigitacaoPedido.h"
#include "orders/entry/U_DigitacaoPedidoRefaturamento.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"

namespace velta::test {
namespace {

// Checks how returned goods are put into a new order: first by calling the load, link and undo
// functions directly, then through the order detail screen. Both levels share report 90, which
// exists as a table row and as `boletim`, the object those functions take.
// GerarRomaneioRefaturamento writes a load or joins the report's open one and links the order to
// the report; DesfazerRefaturamento removes the order and the link again. The screen fixture
// builds on this by adding the report's products and publishing `boletim` through a global
// pointer, which must be set before the screen opens.
class Reinvoicing : public ColdStoreTest {
protected:
    // The row and the object must carry the same key, 90. The two plates come in different forms
    // on purpose for the checks: one without the blank, one already with it.
    Reinvoicing() {
        Exec(
            "INSERT INTO VELTA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, "
            "CODIGO_EMPRESA, REFATURAMENTO, PENDENTE_REFATURAMENTO) VALUES (90, 1, 1, 1)");
        boletim.id_boletim_ocorrencia_dev = 90;
        boletim.uf_placa = "SC";
        boletim.placa_veiculo = "ABC1D23";
        boletim.placa_carreta = "ABC 1234";
        boletim.codigo_veiculo = rtl::Variant("");
        boletim.sequencial_transportadora = rtl::Variant(7.0);
    }
    // Gives 0 for an order that is in no load, so tests can compare numbers without handling NULL.
    double Romaneio(int pedido) {
        return Num(
            "SELECT NVL(SEQUENCIAL_ROMANEIO, 0) FROM VELTA_VEN.PEDIDO WHERE "
            "SEQUENCIAL_PEDIDO = " +
            std::to_string(pedido));
    }
    // Passed to the calls by each test and also changed by them: the undo writes the pending state
    // and its text back into it.
    TBoletimRefaturamento boletim;
};

// Needs no database, hence a plain TEST without the fixture.
TEST(Plate, SevenCharactersGetTheBlankAfterTheLetters) {
    struct Caso {
        const char* digitada;
        const char* gravada;
    };
    // The blank goes in after the third character, and only if seven remain once outer blanks are
    // trimmed: " ABC1234 " has nine, is cut to seven and becomes "ABC 1234". Eight characters with
    // the blank in place and the short "AB123" stay as they are.
    for (const Caso& c : {Caso{"ABC1D23", "ABC 1D23"}, Caso{" ABC1234 ", "ABC 1234"},
                          Caso{"ABC 1234", "ABC 1234"}, Caso{"AB123", "AB123"}, Caso{"", ""}})
        EXPECT_EQ(FormataPlaca(c.digitada), c.gravada) << c.digitada;
}

TEST_F(Reinvoicing, TheFirstOrderMakesTheLoadTheNextOneJoinsIt) {
    Pedido(6002, "A", 0);
    GerarRomaneioRefaturamento(Db(), boletim, 6001);
    const double romaneio = Romaneio(6001);
    ASSERT_GT(romaneio, 0);
    // The columns are joined into one text so a single comparison covers them. The '-' marks a
    // vehicle code stored as NULL, 7 is the carrier, and the closing "11" is LIBERADO = 1 followed
    // by EXPEDIDO = 1 with no slash between. The vehicle plate has gained its blank on the way.
    EXPECT_EQ(Scalar("SELECT PLACA_VEICULO || '/' || PLACA_CARRETA || '/' || "
                     "NVL(TO_CHAR(CODIGO_VEICULO), '-') || '/' || SEQUENCIAL_TRANSPORTADORA || "
                     "'/' || LIBERADO || EXPEDIDO FROM VELTA_VEN.ROMANEIO WHERE "
                     "SEQUENCIAL_ROMANEIO = " +
                     std::to_string(romaneio))
                  .AsString(),
              "ABC 1D23/ABC 1234/-/7/11");
    // Entering the load also closes the order.
    EXPECT_EQ(Num("SELECT FECHADO FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 6001"), 1);

    // Same report, second order: the existing load is reused as long as its orders are not
    // invoiced, so the count of loads stays at 1.
    GerarRomaneioRefaturamento(Db(), boletim, 6002);
    EXPECT_EQ(Romaneio(6002), romaneio);
    EXPECT_EQ(Num("SELECT COUNT(*) FROM VELTA_VEN.ROMANEIO"), 1);
    // One link row for each of the two orders, both naming the shared load.
    EXPECT_EQ(Num("SELECT COUNT(*) FROM VELTA_VEN.BOLETIM_PEDIDO_REFATURADO WHERE "
                  "ID_BOLETIM_OCORRENCIA_DEV = 90 AND SEQUENCIAL_ROMANEIO = " +
                  std::to_string(romaneio)),
              2);

    // Once the load's order is invoiced, a new order gets a load of its own.
    Exec("UPDATE VELTA_VEN.PEDIDO SET SITUACAO = 'F'");
    // Created after the update, which has no WHERE and invoices every order present. Made earlier,
    // 6003 would have been invoiced along with the others.
    Pedido(6003, "A", 0);
    GerarRomaneioRefaturamento(Db(), boletim, 6003);
    EXPECT_NE(Romaneio(6003), romaneio);
    // Needed beside the inequality: an order left without a load gives 0, which also differs from
    // the first load's number.
    EXPECT_GT(Romaneio(6003), 0);
}

TEST_F(Reinvoicing, AFailedLoadLeavesNothingAndTheUndoRemovesTheOrder) {
    Item(7001, 6001);
    // The load's next key is taken already: the load cannot be written.
    const double proximo = Num("SELECT VELTA_VEN.SQ_ROMANEIO.NEXTVAL FROM DUAL") + 1;
    // Reading NEXTVAL uses up one number, so the following draw gives that number plus one. If 5
    // was read, 6 is occupied here and the load's own insert then collides on 6. The cast to int
    // keeps decimals out of the SQL text.
    Exec("INSERT INTO VELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO) VALUES (" +
         std::to_string(static_cast<int>(proximo)) + ")");
    try {
        GerarRomaneioRefaturamento(Db(), boletim, 6001);
        ADD_FAILURE() << "the load was written";
    } catch (const std::exception& e) {
        // rfind with position 0 tests for a prefix; the rest of the text is left open and printed
        // when the check fails.
        EXPECT_EQ(std::string(e.what()).rfind("Problemas ao Gerar o Romaneio! \r", 0), 0u)
            << e.what();
    }
    // The one row is the blocking load inserted above. No link exists and the order has no load,
    // so the failure left no partial work.
    EXPECT_EQ(Num("SELECT COUNT(*) FROM VELTA_VEN.ROMANEIO"), 1);
    EXPECT_EQ(Num("SELECT COUNT(*) FROM VELTA_VEN.BOLETIM_PEDIDO_REFATURADO"), 0);
    EXPECT_EQ(Romaneio(6001), 0);

    // Runs the undo twice, first keeping the report pending and then releasing it. The first pass
    // deletes order 6001 with its item, so the second has to create both again before it can undo
    // anything.
    for (bool mantem : {true, false}) {
        if (!mantem) {
            Pedido(6001, "A", 0);
            Item(7001, 6001);
        }
        // Both the flag and the link are set up anew in each pass, since the undo of the pass
        // before may have changed the one and has removed the other.
        Exec("UPDATE VELTA_VEN.BOLETIM_OCORRENCIA_DEV SET PENDENTE_REFATURAMENTO = 1");
        RelacionaPedidoBoletim(Db(), 0, 6001, 90);
        boletim.mantemPendente = mantem;
        DesfazerRefaturamento(Db(), boletim, 6001);
        EXPECT_EQ(Num("SELECT COUNT(*) FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 6001"), 0);
        EXPECT_EQ(Num("SELECT COUNT(*) FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 6001"),
                  0);
        EXPECT_EQ(Num("SELECT COUNT(*) FROM VELTA_VEN.BOLETIM_PEDIDO_REFATURADO"), 0);
        // `mantemPendente` decides the outcome: true leaves the pending flag at 1 with the text
        // "NÃO", false sets it to 0 with "SIM". The order, its items and the link disappear in
        // both cases.
        EXPECT_EQ(boletim.pendente_refaturamento, mantem ? 1 : 0);
        EXPECT_EQ(boletim.desc_rafaturamento, mantem ? "NÃO" : "SIM");
    }
}

// The report screen opens order 6001 with origin "BO" and hands the report
// over; the detail copies the report's products once, traced goods locked,
// and puts the order into the report's load.
class ReinvoicingScreen : public Reinvoicing {
protected:
    // The base constructor has already written report 90, which the report items inserted here
    // refer to.
    ReinvoicingScreen() {
        Exec("UPDATE VELTA_VEN.PARAMETROS SET RASTREABILIDADE_REFATURAMENTO = 1");
        // The returned order: product 101 read box by box, product 102 by
        // weight shipped as typed.
        Pedido(6000, "F", 1);
        // The shipping mode of the original item matters: 'L' marks the product read box by box,
        // 'B' below the one shipped as typed, and the copied items take over these modes.
        Item(7000, 6000, "MODO_EMBARQUE = 'L'");
        Item(7002, 6000,
             "SEQUENCIAL_PRODUTO = 2, TIPO_UNIDADE_MEDIDA = 'P', MODO_EMBARQUE = 'B',"
             " VALOR_UNITARIO = 20");
        // Product 101 comes back as 10 boxes and points to the original item 7000.
        Exec(
            "INSERT INTO VELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM,"
            " ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PRODUTO, PESO, QUANTIDADE, VALOR_UNITARIO,"
            " CODIGO_UNIDADE_MEDIDA, SEQUENCIAL_ITEM_PEDIDO) VALUES (1, 90, 1, 200, 10, 12.5,"
            " 'CX', 7000)");
        // Product 102 comes back as 2 boxes weighing 30 kg. Its unit is 'KG', so the copied item
        // is ordered as 30, with the 2 boxes kept as the shipped quantity.
        Exec(
            "INSERT INTO VELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM,"
            " ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PRODUTO, PESO, QUANTIDADE, VALOR_UNITARIO,"
            " CODIGO_UNIDADE_MEDIDA, SEQUENCIAL_ITEM_PEDIDO) VALUES (2, 90, 2, 30, 2, 20, 'KG',"
            " 7002)");
        BoletimRefaturamento = &boletim;
    }
    // The pointer refers to a member of this fixture, so it is cleared before that member is
    // destroyed; a later test would otherwise see a dangling report.
    ~ReinvoicingScreen() override { BoletimRefaturamento = nullptr; }
    // The action runs inside EditaPedidoDoRomaneio, while the modal screen is open, so checks made
    // after NaTela see the state once it has closed.
    void NaTela(const std::function<void(TF_DigitacaoPedidoDetalhe&)>& acao) {
        ui->ExpectModal("TF_DigitacaoPedidoDetalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(f);
            acao(d);
            LargaCabecalho(d);
            d.Close();
        });
        ASSERT_TRUE(EditaPedidoDoRomaneio(nullptr, 6001, "BO"));
    }
    // Reads the order's items from the table, not from the screen, as
    // product:quantity:mode:locked:shipped:weight, with a blank between items. "2:30:B:0:2:30" is
    // product key 2, 30 ordered, mode 'B', not locked, 2 shipped, 30 kg. NVL writes missing
    // numbers as 0, and the sort by product and item key keeps the text stable.
    std::string Itens() {
        std::string texto;
        db::Statement s = Db().Prepare(
            "SELECT SEQUENCIAL_PRODUTO || ':' || QUANTIDADE || ':' || MODO_EMBARQUE || ':' ||"
            " NVL(TRAVA_QTDE_ITEM_REFATURADO, 0) || ':' || NVL(QUANTIDADE_EXPEDIDO, 0) || ':' ||"
            " NVL(QUANTIDADE_PESO, 0) FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 6001"
            " ORDER BY SEQUENCIAL_PRODUTO, SEQUENCIAL_ITEM_PEDIDO");
        s.Bind(db::Params());
        while (s.Step())
            texto += (texto.empty() ? "" : " ") + rtl::VarToStr(s.Value(0));
        return texto;
    }
};

TEST_F(ReinvoicingScreen, TheReportsProductsAreCopiedOnceAndTheOrderGoesIntoItsLoad) {
    NaTela([&](TF_DigitacaoPedidoDetalhe& d) {
        EXPECT_TRUE(d.gbAdicionaItensBO.Visible());
        ASSERT_TRUE(d.B_AdicionaItens.Enabled());
        Click(d.B_AdicionaItens);
        // 101 traced: read again at expedition; 102 ships its 2 boxes, 30 kg.
        EXPECT_EQ(Itens(), "1:10:L:1:0:0 2:30:B:0:2:30");
        // The table was checked just above; this shows that the screen's own list was reloaded
        // too.
        EXPECT_EQ(d.Q_Item_Pedido.RecordCount(), 2);
        const double romaneio = Romaneio(6001);
        EXPECT_GT(romaneio, 0);
        // The open order record has to carry the new load number as well, or the screen would be
        // out of step with the table.
        EXPECT_EQ(d.MainTable->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat(), romaneio);
        EXPECT_EQ(Scalar("SELECT PLACA_VEICULO FROM VELTA_VEN.ROMANEIO").AsString(), "ABC 1D23");
        EXPECT_EQ(Num("SELECT COUNT(*) FROM VELTA_VEN.BOLETIM_PEDIDO_REFATURADO WHERE"
                      " SEQUENCIAL_PEDIDO = 6001 AND ID_BOLETIM_OCORRENCIA_DEV = 90"),
                  1);
        // Traced goods: the order is not expedited as a whole.
        EXPECT_EQ(Num("SELECT NVL(EXPEDIDO, 0) FROM VELTA_VEN.PEDIDO WHERE"
                      " SEQUENCIAL_PEDIDO = 6001"),
                  0);
        // Again: each product is in the order already.
        Click(d.B_AdicionaItens);
        // The same text as after the first click, and still one load: repeating the click neither
        // doubles an item nor makes another load.
        EXPECT_EQ(Itens(), "1:10:L:1:0:0 2:30:B:0:2:30");
        EXPECT_EQ(Num("SELECT COUNT(*) FROM VELTA_VEN.ROMANEIO"), 1);
    });
}

TEST_F(ReinvoicingScreen, UntracedGoodsShipTheOrderAndAnUnknownSefazClientIsAsked) {
    Exec("UPDATE VELTA_VEN.PARAMETROS SET RASTREABILIDADE_REFATURAMENTO = 0");
    // Nothing left of product 101: another re-invoicing order took it.
    Pedido(6002, "A", 0);
    // The item has 10 units of product 101, all that the report returned, so 10 - 10 = 0 is left
    // for order 6001.
    Item(7003, 6002);
    // The link is what makes order 6002 count against the report's quantities.
    RelacionaPedidoBoletim(Db(), 0, 6002, 90);
    Exec("UPDATE VELTA_VEN.PEDIDO SET SITUACAO_SINTEGRA = 'N' WHERE SEQUENCIAL_PEDIDO = 6001");
    const char* pergunta =
        "Não foi possível consultar o Cliente na Sefaz.\rDeseja continuar a digitação do "
        "pedido?\rObs.: Pode ocasionar problema ao enviar a nota para a Sefaz caso o cliente "
        "tenha restrição.";
    NaTela([&](TF_DigitacaoPedidoDetalhe& d) {
        // Answering No ends the click before anything is copied and leaves the client's status as
        // it was, so the second click asks the same question again.
        ui->ExpectMessage(pergunta).Answer(ui::mrNo);
        Click(d.B_AdicionaItens);
        EXPECT_EQ(Itens(), "");
        ui->ExpectMessage(pergunta).Answer(ui::mrYes);
        Click(d.B_AdicionaItens);
        // Yes is recorded in the order by changing the status from 'N' to 'F'.
        EXPECT_EQ(d.MainTable->FieldByName("SITUACAO_SINTEGRA").AsString(), "F");
        // Product 101 is left out, as nothing of it remains; 102 comes in as in the traced case.
        EXPECT_EQ(Itens(), "2:30:B:0:2:30");
        // Without tracing the order is marked as expedited as a whole, where the traced test
        // expects 0.
        EXPECT_EQ(Num("SELECT EXPEDIDO FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 6001"), 1);
    });
}

TEST_F(ReinvoicingScreen, AFailingLoadUndoesTheOrder) {
    // Occupies the load's next key, as in the direct test, so that the failure arises in the
    // middle of the click.
    const double proximo = Num("SELECT VELTA_VEN.SQ_ROMANEIO.NEXTVAL FROM DUAL") + 1;
    Exec("INSERT INTO VELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO) VALUES (" +
         std::to_string(static_cast<int>(proximo)) + ")");
    NaTela([&](TF_DigitacaoPedidoDetalhe& d) {
        ui->ExpectMessageContaining(
            "Não foi possível incluir o pedido. \rProblemas ao Gerar o "
            "Romaneio! \r");
        Click(d.B_AdicionaItens);
    });
    // The order existed before the click and is removed nonetheless: the screen answers a failed
    // load with the full undo, whereas the direct call just throws and leaves the order in place.
    EXPECT_EQ(Num("SELECT COUNT(*) FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 6001"), 0);
    EXPECT_EQ(Num("SELECT COUNT(*) FROM VELTA_VEN.BOLETIM_PEDIDO_REFATURADO"), 0);
}

TEST_F(ReinvoicingScreen, TheReturnInvoiceMustBeOpenAndAskForAReport) {
    Exec(
        "INSERT INTO VELTA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA,"
        " SOLICITAR_BOLETIM_OCORRENCIA) VALUES (1, 1)");
    Exec(
        "INSERT INTO VELTA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA,"
        " SOLICITAR_BOLETIM_OCORRENCIA) VALUES (2, 0)");
    // The values are key, category, situation, invoice number and series. 501 is open in a
    // category that asks for a report; 502 differs in its situation and 503 in its category, so
    // each refusal below has a single cause.
    for (const char* nota :
         {"(501, 1, 'A', 4711, '1')", "(502, 1, 'F', 4712, '1')", "(503, 2, 'A', 4713, '1')"})
        Exec(std::string("INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA,"
                         " SEQUENCIAL_CATEGORIA_ENTRADA, SITUACAO, NOTA_ENTRADA, SERIE) VALUES ") +
             nota);
    NaTela([&](TF_DigitacaoPedidoDetalhe& d) {
        db::Query& p = *d.MainTable;
        for (int recusada : {502, 503}) {
            p.FieldByName("NOTA_DEVOLUCAO").SetAsFloat(recusada);
            ui->ExpectMessage(
                "Atenção! Nota de Devolução não está aberta ou não pertence ao cliente informado "
                "neste pedido! Por favor Verifique!");
            // The message comes first, then EAbort keeps the user from leaving the field. The flag
            // must be false after each refusal.
            EXPECT_THROW(d.DBNotaDevolucaoExit(&d.DBNotaDevolucao), rtl::EAbort) << recusada;
            EXPECT_FALSE(d.NotaDevolucao_Ok);
        }
        // The field holds the invoice's key, 501, while the description shows its number, 4711,
        // and series.
        p.FieldByName("NOTA_DEVOLUCAO").SetAsFloat(501);
        d.DBNotaDevolucaoExit(&d.DBNotaDevolucao);
        EXPECT_TRUE(d.NotaDevolucao_Ok);
        EXPECT_EQ(p.FieldByName("DESC_ENTRADA_DEV").AsString(), "Nota: 4711 Série: 1");
    });
}

TEST_F(ReinvoicingScreen, AnItemIsReplacedByTheProductsItIsMadeOf) {
    Exec(
        "INSERT INTO VELTA_VEN.COMPOSICAO (ID_COMPOSICAO, SEQUENCIAL_PRODUTO,"
        " SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (1, 1, 2, 1)");
    // An item of product 101 that the order has on its own, not copied from the report.
    Item(7004, 6001);
    NaTela([&](TF_DigitacaoPedidoDetalhe& d) {
        // Before the report's products are copied nothing is replaced.
        ASSERT_TRUE(d.Q_Item_Pedido.Locate("SEQUENCIAL_ITEM_PEDIDO", 7004));
        ui->ExpectMessageContaining("Inclua primeiro os produtos do Boletim de Ocorrência");
        Click(d.b_Composicao);
        EXPECT_EQ(Itens(), "1:10:L:0:0:0");
        Click(d.B_AdicionaItens);  // 101 is in the order: only 102 comes
        // The existing 101 keeps its lock flag at 0, because the copy skipped it instead of
        // changing it.
        EXPECT_EQ(Itens(), "1:10:L:0:0:0 2:30:B:0:2:30");
        // Copying may have moved the cursor, and the button works on the current row, so the item
        // is looked up again.
        ASSERT_TRUE(d.Q_Item_Pedido.Locate("SEQUENCIAL_ITEM_PEDIDO", 7004));
        Click(d.b_Composicao);
        // Item 7004 is gone and its component, product key 2, has come in with quantity 0 and
        // nothing shipped. It is a row of its own, not merged into the 30 copied from the report.
        EXPECT_EQ(Itens(), "2:30:B:0:2:30 2:0:B:0:0:0");
        EXPECT_EQ(d.Q_Item_Pedido.RecordCount(), 2);
    });
}

}  // namespace
}  // namespace velta::test

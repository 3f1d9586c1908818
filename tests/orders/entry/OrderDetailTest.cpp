// The order detail: the billing console's edit of one order, closing and
// reopening the order, removing an item and the item list's totals and
// colours, and the item total of the database.

#include <gtest/gtest.h>

#include "../OrdersFixture.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::test;

namespace {

// Puts rows in the database with Pedido, Item and Exec, drives the detail form through Edita, and
// reads the columns back with Scalar or Numero. The order of calls matters: rows an edit needs
// must exist before Edita opens the form, and an expected message must be queued before the click
// or call that raises it. Stored values are checked after Edita returns, so that they show what
// outlived the form, while captions, totals and dataset fields are checked inside the callback.
// The item total test opens no form and asks the database function directly.
class OrderDetailTest : public OrdersTest {
protected:
    // Opens order `pedido` as the billing console does and runs `acao` while
    // the detail is shown; the detail is closed afterwards when still open.
    void Edita(int pedido, std::function<void(TF_DigitacaoPedidoDetalhe&)> acao) {
        // The handler is registered first because the next call shows the form modally and returns
        // only when it is closed; `acao` runs inside that call. Locals captured by reference
        // therefore stay alive while it runs.
        ui->ExpectModal("TF_DigitacaoPedidoDetalhe", [acao](ui::Form& f) {
            auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(f);
            acao(d);
            // A callback that has already left the form, say by clicking B_Sair, has set a modal
            // result, and the form must not be closed a second time. One that only checked
            // something leaves mrNone, and without this close the modal call would not end.
            if (f.Visible() && f.ModalResult() == ui::mrNone) {
                LargaCabecalho(d);
                d.Close();
            }
        });
        // ASSERT_TRUE leaves only this helper when the order cannot be opened; the calling test
        // goes on with its next line.
        ASSERT_TRUE(EditaPedidoDoRomaneio(nullptr, pedido));
    }
    double Numero(const std::string& sql) { return Scalar(sql).AsFloat(); }
};

TEST_F(OrderDetailTest, BillingEditOpensTheOneOrderInEditWithClientAndAgentLocked) {
    Pedido(1, "A", 0);
    Item(11, 1);
    // A second order of the same status, so that the record count of 1 below shows that the edit
    // loads order 1 alone and not the whole table.
    Pedido(2, "A", 0);
    Edita(1, [](TF_DigitacaoPedidoDetalhe& d) {
        EXPECT_TRUE(d.FEdicaoDoRomaneio);
        EXPECT_EQ(d.MainTable->RecordCount(), 1);
        EXPECT_EQ(d.MainTable->State(), db::DatasetState::Edit);
        EXPECT_EQ(d.DBText13.Caption(), "1");
        EXPECT_EQ(d.B_FecharPedido.Caption(), "&Fechar");
        // The list type is spelled out because the pointers are to different control classes, from
        // which a plain braced list could not deduce one common type.
        for (ui::Control* c : std::initializer_list<ui::Control*>{&d.DBEdit1, &d.DBEdit4,
                                                                  &d.B_Cliente, &d.b_representante})
            EXPECT_FALSE(c->Enabled()) << c->Name();
        EXPECT_EQ(d.Q_Item_Pedido.RecordCount(), 1);
        EXPECT_TRUE(d.B_Exclui.Enabled());
    });
    // Both global form pointers must be null again once the edit has returned; a leftover pointer
    // would make later code believe that a form is still open.
    EXPECT_EQ(F_DigitacaoPedido, nullptr);
    EXPECT_EQ(F_DigitacaoPedidoDetalhe, nullptr);
    // Order 99 does not exist. The call must report false, and no modal is registered for it
    // because no form is to appear.
    EXPECT_FALSE(EditaPedidoDoRomaneio(nullptr, 99));
}

// Opening an order and leaving it untouched asks nothing and writes nothing;
// a typed change still asks before it is lost. Orders in the states the
// opening treats apart (delivery date, SEFAZ situation, chain client,
// closed, card species) open unchanged.
TEST_F(OrderDetailTest, OpeningAndLeavingAnUnchangedOrderAsksNothing) {
    // Switches the SEFAZ consult on, so that the cases with a SITUACAO_SINTEGRA run with the
    // parameter active.
    Exec("UPDATE VELTA_VEN.PARAMETROS SET CONSULTAR_SEFAZ_PEDIDO = 1");
    struct Caso {
        const char* nome;
        int fechado;
        std::string colunas;
    };
    int id = 0;
    for (const Caso& c : {
             Caso{"open", 0, ""},
             Caso{"delivery date", 0, "DATA_ENTREGA = TRUNC(SYSDATE) + 2"},
             Caso{"not enabled at SEFAZ", 0, "SITUACAO_SINTEGRA = 'N'"},
             Caso{"enabled by the user", 0, "SITUACAO_SINTEGRA = 'F'"},
             Caso{"closed", 1, "SITUACAO_PRODUCAO = 'ES'"},
             Caso{"freight charged", 0, "CODIGO_MODALIDADE_FRETE = 0, COBRAR_FRETE_VENDA = 1"},
         }) {
        SCOPED_TRACE(c.nome);
        ++id;
        Pedido(id, "A", c.fechado, c.colunas);
        // Orders are numbered 1 to 6 and their items 101 to 106, so neither key repeats across the
        // cases.
        Item(100 + id, id);
        // The change date is read before the form opens; an equal value afterwards shows that
        // neither opening nor leaving touched the row.
        const rtl::Variant antes =
            Scalar("SELECT DATA_ALTERACAO FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                   std::to_string(id));
        // Set only inside the callback. Without it a case whose form never appeared would skip the
        // checks in there unnoticed.
        bool aberto = false;
        Edita(id, [&](TF_DigitacaoPedidoDetalhe& d) {
            aberto = true;
            EXPECT_FALSE(d.MainTable->UpdatesPending());
            // Compares each field with its value as loaded, and names the field on failure, so a
            // default filled in while opening is traced to its column.
            for (const db::Field* f : d.MainTable->FieldList()) {
                EXPECT_EQ(rtl::VarToStr(f->Value()), rtl::VarToStr(f->OldValue()))
                    << f->FieldName();
            }
            // No message is queued here, since leaving an unchanged order has nothing to ask. The
            // modal result it sets also keeps Edita from closing the form again.
            Click(d.B_Sair);
            EXPECT_NE(d.ModalResult(), ui::mrNone);
        });
        EXPECT_TRUE(aberto);
        EXPECT_EQ(rtl::VarToStr(Scalar(
                      "SELECT DATA_ALTERACAO FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                      std::to_string(id))),
                  rtl::VarToStr(antes));
    }
    // Reuses order 1, the plain "open" case, which the loop left unchanged. Answering No must drop
    // the typed text, so OBS_CONT is still empty in the database.
    Edita(1, [this](TF_DigitacaoPedidoDetalhe& d) {
        d.MainTable->FieldByName("OBS_CONT").SetAsString("mudou");
        ui->ExpectMessage("Dados alterados. Deseja gravar o registro?").Answer(ui::mrNo);
        Click(d.B_Sair);
    });
    EXPECT_TRUE(Scalar("SELECT OBS_CONT FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1")
                    .IsNullOrEmpty());
}

TEST_F(OrderDetailTest, ClosingAnEmptyOrderIsRefusedAndAValidOneRunsTheValidation) {
    Pedido(1, "A", 0);
    Edita(1, [this](TF_DigitacaoPedidoDetalhe& d) {
        ui->ExpectMessage("Atenção! É Necessário informar os itens do pedido.");
        Click(d.B_FecharPedido);
        EXPECT_EQ(d.B_FecharPedido.Caption(), "&Fechar");
    });
    EXPECT_EQ(Numero("SELECT FECHADO FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1"), 0);

    // The item is added between two edits, so the second one loads it on opening. Its 125.00 lies
    // above the agent's minimum of 100, which would otherwise stop the closing.
    Item(11, 1);
    Edita(1, [](TF_DigitacaoPedidoDetalhe& d) {
        Click(d.B_FecharPedido);
        EXPECT_EQ(d.B_FecharPedido.Caption(), "&Reabrir");
    });
    EXPECT_EQ(Numero("SELECT FECHADO FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1"), 1);
    // Closing leaves the revalidation mark at 0, whereas reopening an order sets it to 1, as the
    // reopening test checks.
    EXPECT_EQ(Numero("SELECT REVALIDAR_PEDIDO FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1"),
              0);
    EXPECT_EQ(Scalar("SELECT SITUACAO_PRODUCAO FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1")
                  .AsString(),
              "ES");
}

TEST_F(OrderDetailTest, SavingAnOrderOfALoadClosesItWithoutAsking) {
    Exec("INSERT INTO VELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (77, 1)");
    Pedido(1, "A", 0, "SEQUENCIAL_ROMANEIO = 77");
    Item(11, 1);
    // No question is queued: for an order on load 77 the save itself closes the order, and FECHADO
    // must be 1 afterwards.
    Edita(1, [](TF_DigitacaoPedidoDetalhe& d) { Click(d.B_Grava); });
    EXPECT_EQ(Numero("SELECT FECHADO FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1"), 1);

    // Without a load "&Grava" asks; "No" saves the order open.
    Pedido(2, "A", 0);
    Item(21, 2);
    Edita(2, [this](TF_DigitacaoPedidoDetalhe& d) {
        // The typed number is what proves the save. FECHADO stays 0 after "No" whether or not
        // anything was written, but "OC-778" reaches the table only if the record was saved.
        d.MainTable->FieldByName("PEDIDO_CLIENTE").SetAsString("OC-778");
        ui->ExpectMessage("Fechar o pedido?").Answer(ui::mrNo);
        Click(d.B_Grava);
    });
    EXPECT_EQ(Numero("SELECT FECHADO FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 2"), 0);
    EXPECT_EQ(Scalar("SELECT PEDIDO_CLIENTE FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 2")
                  .AsString(),
              "OC-778");
}

TEST_F(OrderDetailTest, AClientThatDemandsItsOrderNumberRefusesSNButNotOtherTexts) {
    Pedido(1, "A", 0);
    Item(11, 1);
    Edita(1, [this](TF_DigitacaoPedidoDetalhe& d) {
        // Sets the demand on the open form itself instead of preparing a client that has it, so
        // only the check made while saving is under test.
        d.vExigeInfPedidoCompraXML = 1;
        ui->ExpectMessage(
            "Atenção! É obrigatório informar o Pedido Cliente na aba entrega! Por Favor "
            "verifique!");
        // The client order number has not been filled in at this point. The save is refused,
        // permiteFechar turns false and the form stays open, which lets the same edit go on with a
        // number.
        Click(d.B_Grava);
        EXPECT_FALSE(d.permiteFechar);
        EXPECT_TRUE(d.Visible());
        // The lower case text "s/n" passes the check: the save gets as far as the closing question
        // and the text is stored as typed.
        d.MainTable->FieldByName("PEDIDO_CLIENTE").SetAsString("s/n");
        ui->ExpectMessage("Fechar o pedido?").Answer(ui::mrNo);
        Click(d.B_Grava);
    });
    EXPECT_EQ(Scalar("SELECT PEDIDO_CLIENTE FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1")
                  .AsString(),
              "s/n");
}

TEST_F(OrderDetailTest, AValidationTextReachesTheErrorFormAndTheOrderStaysOpen) {
    // One item without price; the order keeps the agent's minimum value.
    Pedido(1, "A", 0);
    // Item 11 is worth nothing and item 12 is worth 125.00, so the order still reaches the minimum
    // of 100. The refusal can then come from the zero price and not from the order value.
    Item(11, 1, "VALOR_UNITARIO = 0");
    Item(12, 1);
    Edita(1, [this](TF_DigitacaoPedidoDetalhe& d) {
        ui->ExpectMessageContaining("valor unitário zerado");
        Click(d.B_FecharPedido);
        EXPECT_EQ(d.B_FecharPedido.Caption(), "&Fechar");
        EXPECT_EQ(d.MainTable->FieldByName("FECHADO").AsFloat(), 0);
    });
    EXPECT_EQ(Numero("SELECT FECHADO FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1"), 0);
}

TEST_F(OrderDetailTest, ReopenRefusesInItsOrderAndThenReopensInOneStep) {
    Pedido(1, "A", 1, "SITUACAO_PRODUCAO = 'ES'");
    Item(11, 1);
    Exec("INSERT INTO VELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (77, 1)");
    // `antes` puts one obstacle in place and `depois` takes it away again, so that each case meets
    // its own message and not that of the case before.
    struct Caso {
        std::vector<std::string> antes, depois;
        std::string mensagem;
    };
    // The last case leaves the plate and the seal on load 77 and only takes order 1 off it. It has
    // to stay last, because the first case needs that load without a seal.
    const std::vector<Caso> casos = {
        {{"INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA,"
          " SEQUENCIAL_PEDIDO_ORIGEM, SEQUENCIAL_ROMANEIO) VALUES (2, 502, 1, 1, 77)"},
         {"DELETE FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 2"},
         "Atenção! Este pedido possui Distribuição de Rede e o pedido filho \"502\" está "
         "adicionado ao romaneio 77. Remova o pedido filho da carga para que seja possível "
         "reabrir o pedido principal."},
        {{"UPDATE VELTA_RH.FUNCIONARIO SET PERMITE_REABRIR_PEDIDO = 0"},
         {"UPDATE VELTA_RH.FUNCIONARIO SET PERMITE_REABRIR_PEDIDO = 1"},
         "Atenção! Usuário sem permissão para Reabrir pedido. Verifique!"},
        {{"UPDATE VELTA_FIN.ESPECIE_COBRANCA SET TIPO = 'CT'",
          "UPDATE VELTA_VEN.PEDIDO SET CARTAO_SITUACAO = 'P' WHERE SEQUENCIAL_PEDIDO = 1"},
         {"UPDATE VELTA_FIN.ESPECIE_COBRANCA SET TIPO = 'CO'",
          "UPDATE VELTA_VEN.PEDIDO SET CARTAO_SITUACAO = NULL WHERE SEQUENCIAL_PEDIDO = 1"},
         "Operação não permitida! Não é permitido Reabrir e/ou Alterar um Pedido que possui "
         "Pagamento por meio de Cartão de Crédito, porque já foi enviado Requisição de "
         "Pré-Autorização para a Operadora do Cartão!"},
        {{"UPDATE VELTA_VEN.ROMANEIO SET PLACA_VEICULO = 'ABC1D23', NUMERO_LACRE = 'L1'",
          "UPDATE VELTA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 77 WHERE SEQUENCIAL_PEDIDO = 1"},
         {"UPDATE VELTA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL WHERE SEQUENCIAL_PEDIDO = 1"},
         "Operação não permitida! O Pedido 1 já teve seu romaneio encerrado ao receber o lacre."},
    };
    for (const Caso& c : casos) {
        for (const std::string& sql : c.antes)
            Exec(sql);
        Edita(1, [this, &c](TF_DigitacaoPedidoDetalhe& d) {
            EXPECT_EQ(d.B_FecharPedido.Caption(), "&Reabrir");
            ui->ExpectMessage(c.mensagem);
            Click(d.B_FecharPedido);
            EXPECT_EQ(d.B_FecharPedido.Caption(), "&Reabrir");
        });
        // The refusal is also checked in the database: the order must still be closed there, not
        // just keep its "&Reabrir" caption.
        EXPECT_EQ(Numero("SELECT FECHADO FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1"), 1)
            << c.mensagem;
        for (const std::string& sql : c.depois)
            Exec(sql);
    }
    // An order of a transfer opens to be viewed only, and is not reopened.
    Exec(
        "INSERT INTO VELTA_PCP.ORDEM_TRANSFERENCIA (ID_ORDEM_TRANSFERENCIA, "
        "TRANSF_SEQUENCIAL_PEDIDO)"
        " VALUES (1, 1)");
    // Queued before Edita because this message belongs to the opening of the order, ahead of the
    // steps in the callback.
    ui->ExpectMessage(
        "Pedido Gerado Automaticamente através do processo de Ordem de Transferência. Somente é "
        "permitido visualizar os dados");
    Edita(1, [this](TF_DigitacaoPedidoDetalhe& d) {
        EXPECT_FALSE(d.B_FecharPedido.Enabled());
        EXPECT_TRUE(d.B_Sair.Enabled());
        ui->ExpectMessage(
            "Operação não permitida! O Pedido 1 é proveniente de uma transferência e "
            "não pode ser alterado nesta tela.");
        // The button is disabled, so its handler is called directly to reach the check inside it.
        // The handler may end in EAbort, which is caught here so that it does not escape through
        // the modal call; the queued message is what counts.
        try {
            d.B_FecharPedidoClick(&d.B_FecharPedido);
        } catch (const rtl::EAbort&) {
        }
    });
    // The transfer row would keep the order view-only, so it goes before the edit that really
    // reopens the order.
    Exec("DELETE FROM VELTA_PCP.ORDEM_TRANSFERENCIA");

    // With every obstacle gone a single click reopens the order without a message. The dataset
    // shows FECHADO 0 while the form is still open, so the user sees the new state at once.
    Edita(1, [](TF_DigitacaoPedidoDetalhe& d) {
        Click(d.B_FecharPedido);
        EXPECT_EQ(d.B_FecharPedido.Caption(), "&Fechar");
        EXPECT_EQ(d.MainTable->FieldByName("FECHADO").AsFloat(), 0);
    });
    EXPECT_EQ(Numero("SELECT FECHADO FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1"), 0);
    // Reopening marks the order for a new validation and clears the 'ES' given to it at the start
    // of the test.
    EXPECT_EQ(Numero("SELECT REVALIDAR_PEDIDO FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1"),
              1);
    EXPECT_TRUE(Scalar("SELECT SITUACAO_PRODUCAO FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1")
                    .IsNull());
}

TEST_F(OrderDetailTest, RemovingAnItemLowersTheTotalAndTakesItsExportAndDistributionRows) {
    Pedido(1, "A", 0);
    Item(11, 1);
    // What stays keeps the agent's minimum order value of 100.
    Item(12, 1, "QUANTIDADE = 2, VALOR_UNITARIO = 60");
    // Both items get an export row and a distribution row that carry the item's own number as key,
    // so the rows left over tell which item they belonged to.
    for (int item : {11, 12}) {
        const std::string i = std::to_string(item);
        Exec(
            "INSERT INTO VELTA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO,"
            " SEQUENCIAL_ITEM_PEDIDO) VALUES (" +
            i + ", " + i + ")");
        Exec(
            "INSERT INTO VELTA_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE,"
            " SEQUENCIAL_PEDIDO, SEQUENCIAL_ITEM_PEDIDO, CODIGO_CLIENTE, QUANTIDADE) VALUES (" +
            i + ", 1, " + i + ", 10, 1)");
    }
    Edita(1, [this](TF_DigitacaoPedidoDetalhe& d) {
        // 125 for item 11 plus 2 x 60 for item 12 gives 245. Removing item 11 leaves 120, still
        // above the minimum of 100.
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("VALOR_TOTAL").AsFloat(), 245);
        // B_Exclui acts on the current row, so the cursor must stand on item 11 first. If it is
        // not found, the assertion leaves the callback before another item could be deleted.
        ASSERT_TRUE(d.Q_Item_Pedido.Locate("SEQUENCIAL_ITEM_PEDIDO", 11));
        ui->ExpectMessage("Deseja excluir registro?").Answer(ui::mrYes);
        Click(d.B_Exclui);
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("VALOR_TOTAL").AsFloat(), 120);
        EXPECT_EQ(d.Q_Item_Pedido.RecordCount(), 1);
    });
    EXPECT_EQ(Numero("SELECT COUNT(1) FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1"), 1);
    EXPECT_EQ(Numero("SELECT COUNT(1) FROM VELTA_VEN.ITEM_PEDIDO_EXPORTACAO"), 1);
    EXPECT_EQ(Numero("SELECT COUNT(1) FROM VELTA_VEN.PEDIDO_DISTRIBUICAO_REDE"), 1);
    // The count above has shown that a single row is left, so this value can only come from that
    // row: it must be item 12's.
    EXPECT_EQ(Numero("SELECT SEQUENCIAL_ITEM_PEDIDO FROM VELTA_VEN.PEDIDO_DISTRIBUICAO_REDE"), 12);
}

TEST_F(OrderDetailTest, CancelledItemsStayRedAndOutOfEveryTotalAndCutItemsAreGreen) {
    Pedido(1, "A", 0);
    Item(11, 1);                                          // 10 x 20 kg, 125.00
    Item(12, 1, "ROTULO = 'CANCELADO', QUANTIDADE = 5");  // cancelled
    Item(13, 1, "QUANTIDADE = 0, QUANTIDADE_CORTE = 4");  // cut to nothing
    Edita(1, [](TF_DigitacaoPedidoDetalhe& d) {
        db::Query& itens = d.Q_Item_Pedido;
        // Only item 11 counts: 10 x 12.50 = 125, quantity 10 and weight 10 x 20 = 200. If the 5
        // cancelled units slipped in, the figures would be 187.50, 15 and 300.
        EXPECT_DOUBLE_EQ(itens.FieldByName("VALOR_TOTAL_GERAL_PEDIDO").AsFloat(), 125);
        EXPECT_DOUBLE_EQ(itens.FieldByName("TOTAL_QUANTIDADE_ITEM").AsFloat(), 10);
        EXPECT_DOUBLE_EQ(d.Q_Peso.FieldByName("PESO_BRUTO").AsFloat(), 200);
        std::vector<ui::Color> cores;
        for (int i = 0; i < 3; ++i) {
            ui::CellStyle estilo;
            // Calls the grid's style event directly with the row index and no column. Rows 0, 1
            // and 2 are expected to be items 11, 12 and 13, in the order of the colours compared
            // below.
            d.cxGridItensDBTV.OnGetContentStyle(d.cxGridItensDBTV, i, nullptr, estilo);
            cores.push_back(estilo.TextColor);
        }
        EXPECT_EQ(cores, (std::vector<ui::Color>{ui::clBlack, ui::clRed, ui::clGreen}));
    });
}

TEST_F(OrderDetailTest, ItemTotalRoundsHalfToEvenAndPricesKiloProductsByWeight) {
    struct Caso {
        std::string argumentos;
        double total;
    };
    // EXPEDIDO, TIPO, QTDE_PESO, UNITARIO, QTDE_EXPEDIDO, QTDE, PESO_MEDIO,
    // UNID_PESO, UNID_MEDIDA, PESO_LIQUIDO, PAIS, INDICE, MOEDA, DECIMAIS
    for (const Caso& c : {
             // 10.125 and 10.375 lie exactly halfway between two cents. Half to even gives 10.12
             // and 10.38; rounding half up would give 10.13 for the first, so that is the case
             // that tells the two rules apart.
             Caso{"0, 'P', 0, 10.125, 0, 1, NULL, NULL, 'KG', 1, 55, NULL, NULL, 2", 10.12},
             Caso{"0, 'P', 0, 10.375, 0, 1, NULL, NULL, 'KG', 1, 55, NULL, NULL, 2", 10.38},
             Caso{"0, 'U', 0, 20, 0, 10, NULL, NULL, 'KG', 1.5, 55, NULL, NULL, 2", 300},
             Caso{"0, 'U', 0, 12.5, 0, 10, NULL, NULL, 'CX', 20, 55, NULL, NULL, 2", 125},
             Caso{"1, 'P', 41.2, 10, 0, 40, NULL, NULL, 'KG', 1, 55, NULL, NULL, 2", 412},
             Caso{"1, 'U', 0, 12.5, 8, 10, NULL, NULL, 'CX', 20, 55, NULL, NULL, 2", 100},
         })
        EXPECT_DOUBLE_EQ(Scalar("SELECT VELTA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL(" +
                                c.argumentos + ") FROM DUAL")
                             .AsFloat(),
                         c.total)
            << c.argumentos;
}

// The agent's minimum order value for the order's species (100 in the
// fixture): a save below it is refused, leaving below it asks whether to go
// on typing or to give the items up.
TEST_F(OrderDetailTest, AnOrderBelowTheAgentsMinimumIsRefusedOrGivenUpWhenLeft) {
    const std::string texto =
        "O Valor do pedido está abaixo do valor mínimo ( 100,00 ) para a Espécie Pagamento ( 50 "
        ")!";
    Pedido(1, "A", 0);
    // 4 x 12.50 = 50.00, below the minimum of 100 that the message quotes.
    Item(11, 1, "QUANTIDADE = 4");  // 50.00
    Edita(1, [&](TF_DigitacaoPedidoDetalhe& d) {
        ui->ExpectMessage(texto);
        Click(d.B_Grava);
        EXPECT_EQ(d.ModalResult(), ui::mrNone);
        // Leaving: OK goes on typing, the order stays open with its items.
        const std::string pergunta = texto + "\nDeseja continuar digitando o pedido?";
        bool pode = true;
        ui->ExpectMessage(pergunta).Answer(ui::mrOk);
        // The close query is called directly, so its verdict can be read from `pode` while the
        // form stays open for the second answer.
        d.FormCloseQuery(&d, pode);
        EXPECT_FALSE(pode);
        EXPECT_EQ(d.Q_Item_Pedido.RecordCount(), 1);
        // Cancel gives the items up at once and lets the form close.
        pode = true;
        ui->ExpectMessage(pergunta).Answer(ui::mrCancel);
        // The same question answered with Cancel deletes the items at once. `pode` was set back to
        // true beforehand, since the OK answer had left it false.
        d.FormCloseQuery(&d, pode);
        EXPECT_TRUE(pode);
        EXPECT_TRUE(d.Q_Item_Pedido.IsEmpty());
    });
    // The items are gone from the database too, but the order row itself stays: giving up the
    // items does not delete the order.
    EXPECT_EQ(Numero("SELECT COUNT(1) FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1"), 0);
    EXPECT_EQ(Numero("SELECT COUNT(1) FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1"), 1);

    // No minimum for the agent's species, or an item shipped with nothing:
    // the order is saved as it is.
    struct Caso {
        const char* nome;
        const char* antes;
        const char* item;
    };
    int id = 1;
    // The order of the cases matters. The second one sets the minimum to 0 and nothing restores
    // it, so the shipped-empty case has to run first, while 100 still applies.
    for (const Caso& c :
         {Caso{"shipped empty", "", "EXPEDIDO = 1, QUANTIDADE_EXPEDIDO = 0"},
          Caso{"no minimum for the species",
               "UPDATE VELTA_FIN.ESPECIE_COBRANCA_REPRES SET PEDIDO_MINIMO = 0", ""}}) {
        SCOPED_TRACE(c.nome);
        ++id;
        if (*c.antes)
            Exec(c.antes);
        Pedido(id, "A", 0);
        // The comma is added only when the case brings more columns. Both orders are again worth
        // 50.00 by their ordered quantity, which was refused above.
        Item(10 + id, id, std::string("QUANTIDADE = 4") + (*c.item ? ", " : "") + c.item);
        Edita(id, [&](TF_DigitacaoPedidoDetalhe& d) {
            d.MainTable->FieldByName("OBS_CONT").SetAsString("gravado");
            // Getting the closing question instead of the minimum value text shows that the check
            // let the order through; "gravado" in the table then shows that it was saved.
            ui->ExpectMessage("Fechar o pedido?").Answer(ui::mrNo);
            Click(d.B_Grava);
        });
        EXPECT_EQ(Scalar("SELECT OBS_CONT FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                         std::to_string(id))
                      .AsString(),
                  "gravado");
    }
}

}  // namespace

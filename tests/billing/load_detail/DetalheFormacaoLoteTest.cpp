// The load detail's export lot formation (the page of ties and its dialog)
// and the pallets per order.

#include <gtest/gtest.h>

#include "DetalheFixture.h"
#include "billing/load_detail/U_ControlePallet.h"
#include "billing/console/U_FaturamentoRemessaFormacaoLote.h"
#include "database/demo/DemoDatabase.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "platform/db/Script.h"
#include "platform/db/Statement.h"
#include "platform/ui/Application.h"

using namespace velta;
using namespace velta::test;

namespace {

// Works on invoice 9201, from which two loads draw. Order 3005 of load 301 already has a tie to
// it, so every test can check both the remaining balance and that the other load's tie is left
// alone.
class FormacaoLoteTest : public DetalheTest {
protected:
    // Key and number differ, which lets a test tell which of the two an edit holds. `SetUp`
    // repeats both as literals in its SQL, so they change together.
    static constexpr int kNota = 9201;       // the lot-formation invoice
    static constexpr int kDocumento = 4711;  // its number

    void SetUp() override {
        DetalheTest::SetUp();
        Exec(
            "INSERT INTO VELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, "
            "VENDA_EXPORTACAO_LOTE) VALUES (3, 'Exportação por lote', 1)");
        // The export flag sits on the category, so moving the order to category 3 is what brings
        // up the lot page on the form.
        Exec(
            "UPDATE VELTA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 3 WHERE "
            "SEQUENCIAL_PEDIDO = 3001");
        // The dialog shows this name, "Central", whereas the page shows the client's "Açougue
        // Central".
        Exec("UPDATE VELTA_FIN.CLIENTE SET NOME_FANTAZIA = 'Central' WHERE CODIGO_CLIENTE = 500");
        // Ties are stored by material, not by product, so each product needs a material code to be
        // matched with the invoice's items.
        Exec("UPDATE VELTA_VEN.PRODUTO SET CODIGO_MATERIAL = 77 WHERE SEQUENCIAL_PRODUTO = 123");
        Exec("UPDATE VELTA_VEN.PRODUTO SET CODIGO_MATERIAL = 78 WHERE SEQUENCIAL_PRODUTO = 200");
        // Code 5501 is repeated as the CFOP of both invoice items below, and this flag marks it as
        // a shipment for lot formation.
        Exec(
            "INSERT INTO VELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO, "
            "REMESSA_FORMACAO_LOTE) VALUES (5501, 'Remessa para formação de lote', 1)");
        Exec(
            "INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SERIE, "
            "NOME_DEST, SITUACAO, DATA_EMISSAO) VALUES (9201, 4711, '1', 'Trading SA', 'A', "
            "TRUNC(SYSDATE))");
        // The outgoing note refers to the electronic invoice through ID_NOTA_FISCAL. Ties point at
        // the note's key, and here both keys are 9201.
        Exec(
            "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SERIE, "
            "ID_NOTA_FISCAL, DATA_EMISSAO) VALUES (9201, 4711, '1', 9201, TRUNC(SYSDATE))");
        // 500 kg of material 77 and 50 boxes of material 78 sent.
        Exec(
            "INSERT INTO VELTA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, SEQUENCIAL_PRODUTO, "
            "QUANTIDADE, UNIDADE_MEDIDA, CFOP) VALUES (1, 9201, 123, 500, 'KG', 5501)");
        Exec(
            "INSERT INTO VELTA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, SEQUENCIAL_PRODUTO, "
            "QUANTIDADE, UNIDADE_MEDIDA, CFOP) VALUES (2, 9201, 200, 50, 'CX', 5501)");
        // An order of another load already exported 100 kg against it.
        Romaneio(301);
        Pedido(3005, 301, "A", "CODIGO_CLIENTE = 500, SEQUENCIAL_CATEGORIA_PEDIDO = 3");
        Item(30051, 3005, 123, "QUANTIDADE = 100");
        // Leaves 500 - 100 = 400 kg of material 77 for the fixture's order, while material 78
        // keeps its full 50 boxes.
        Exec(
            "INSERT INTO VELTA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, "
            "SEQUENCIAL_ITEM_PEDIDO, CODIGO_MATERIAL, QUANTIDADE_EXPORTADA, NUMERO_RE, "
            "SEQUENCIAL_NOTA_SAIDA) VALUES (99001, 30051, 77, 100, 'RE-0', 9201)");
    }
    // "item:quantity:RE" of every tie, by item.
    std::string Vinculos() {
        // Sorted by item and then by tie key, so the text is the same on every run. A single tie
        // reads "30051:100:RE-0".
        db::Statement s = Db().Prepare(
            "SELECT SEQUENCIAL_ITEM_PEDIDO || ':' || QUANTIDADE_EXPORTADA || ':' || NUMERO_RE "
            "FROM VELTA_VEN.ITEM_PEDIDO_EXPORTACAO ORDER BY SEQUENCIAL_ITEM_PEDIDO, "
            "ID_ITEM_PEDIDO_EXPORTACAO");
        s.Bind(db::Params());
        std::string lista;
        while (s.Step())
            lista += (lista.empty() ? "" : ",") + rtl::VarToStr(s.Value(0));
        s.Reset();
        return lista;
    }
    // The lot-formation dialog opened from the page, with `acao` run on it.
    void Dialogo(TF_Faturamento_Detalhe_Romaneio& d,
                 const std::function<void(TF_FaturamentoRemessaFormacaoLote&)>& acao) {
        // The dialog is modal and runs inside the click, so `acao` is registered first and has
        // finished when the click returns. It must leave the dialog closing.
        ui->ExpectModal("TF_FaturamentoRemessaFormacaoLote", [&](ui::Form& f) {
            acao(dynamic_cast<TF_FaturamentoRemessaFormacaoLote&>(f));
        });
        d.btnInserirRemessaFormacaoLote.Click();
        ui.Verify();
    }
    // The invoice typed by its number, and the RE typed once.
    static void Nota(TF_FaturamentoRemessaFormacaoLote& f, double numero, const std::string& re) {
        // Calls the enter and exit handlers directly, in the order of a user passing through the
        // field. The lookup happens on exit, so that is where an unknown number gives its message.
        // The RE follows because its edit is disabled until an invoice is present, and leaving it
        // hands the number to the listed items.
        f.edtNFeLoteEnter(&f.edtNFeLote);
        f.edtNFeLote.SetValue(numero);
        f.edtNFeLoteExit(&f.edtNFeLote);
        f.edtNumeroRE.SetText(re);
        f.edtNumeroREExit(&f.edtNumeroRE);
    }
    // Types an exported quantity into one item. Posting is where it is compared with the lot's
    // balance, so a refusal leaves this function as an EAbort that the caller has to expect.
    static void Exporta(TF_FaturamentoRemessaFormacaoLote& f, int item, double quantidade) {
        ASSERT_TRUE(f.Q_Itens.Locate("SEQUENCIAL_ITEM_PEDIDO", item));
        f.Q_Itens.Edit();
        f.Q_Itens.FieldByName("QTDE_EXPORTADA").SetAsFloat(quantidade);
        f.Q_Itens.Post();
    }
};

// The first dialog covers the proposal, the refusal and the writing; the second shows that
// confirming again replaces ties instead of adding to them.
TEST_F(FormacaoLoteTest, TheSingleOrderIsFilledInAndTheTypedNumberFindsTheInvoice) {
    Detalhe([this](TF_Faturamento_Detalhe_Romaneio& d) {
        EXPECT_TRUE(d.tabRemessaFormacaoLote.TabVisible());
        Dialogo(d, [this](TF_FaturamentoRemessaFormacaoLote& f) {
            EXPECT_EQ(f.edtRomaneio.Text(), "300");
            // The load has a single export order, so the dialog fills it in without a search.
            EXPECT_EQ(f.edtPedido.Value(), 3001);
            EXPECT_EQ(f.txtPedido.Caption(), "Central");
            // Disabled as long as no invoice has been found.
            EXPECT_FALSE(f.edtNumeroRE.Enabled());
            Nota(f, kDocumento, "RE-1");
            // The edit shows the invoice's key afterwards.
            EXPECT_EQ(f.edtNFeLote.Value(), kNota);
            EXPECT_EQ(f.txtNFeLote.Caption(), "Trading SA");
            ASSERT_EQ(f.Q_Itens.RecordCount(), 2);
            ASSERT_TRUE(f.Q_Itens.Locate("SEQUENCIAL_ITEM_PEDIDO", kItemOsso));
            // 500 sent, 100 exported by the other order; the order's 12 proposed.
            EXPECT_EQ(f.Q_Itens.FieldByName("SALDO_REMESSA").AsFloat(), 400);
            EXPECT_EQ(f.Q_Itens.FieldByName("QTDE_EXPORTADA").AsFloat(), 12);
            EXPECT_EQ(f.Q_Itens.FieldByName("NUMERO_RE").AsString(), "RE-1");
            // More than the lot is refused and the item keeps its quantity.
            ui->ExpectMessage(
                "Atenção! A Qtde Exportada deve ser menor ou igual a Qtde Lote. Por favor "
                "verifique! ");
            // One more than the balance of 400, the smallest whole quantity that must be refused.
            EXPECT_THROW(Exporta(f, kItemOsso, 401), rtl::EAbort);
            EXPECT_EQ(f.Q_Itens.FieldByName("QTDE_EXPORTADA").AsFloat(), 12);
            // Lowered from the proposed 10, so the stored tie shows that the typed quantity is
            // what gets written.
            Exporta(f, kItemCaixa, 5);
            f.B_Confirmar.Click();
        });
        EXPECT_EQ(Vinculos(), "30011:12:RE-1,30012:5:RE-1,30051:100:RE-0");
        // The page is up to date without reopening the form. It lists the two ties of this load,
        // and the one of load 301 is not among them.
        EXPECT_EQ(d.Q_RemessaFormacaoLote.RecordCount(), 2);
        ASSERT_TRUE(d.Q_RemessaFormacaoLote.Locate("SEQUENCIAL_PEDIDO", kPedido));
        EXPECT_EQ(d.Q_RemessaFormacaoLote.FieldByName("QUEBRA_1_PEDIDO").AsString(),
                  "3001 - Açougue Central");

        // A second "&Ok" replaces the items' ties; the other order's stays.
        Dialogo(d, [](TF_FaturamentoRemessaFormacaoLote& f) {
            // Finding the invoice again proposes afresh from the order: the boxes go back to 10
            // although the stored tie says 5. That is why the boxes end at 10 without being
            // touched.
            Nota(f, kDocumento, "RE-2");
            Exporta(f, kItemOsso, 10);
            f.B_Confirmar.Click();
        });
        EXPECT_EQ(Vinculos(), "30011:10:RE-2,30012:10:RE-2,30051:100:RE-0");
        d.B_Sair.Click();
    });
}

// The dialog's order search lists the load's export orders (not the other
// load's), its invoice search the lot-formation invoices of the order's
// materials: the load and the order bound as parameters.
TEST_F(FormacaoLoteTest, TheOrderAndInvoiceSearchesBindTheLoadAndTheOrder) {
    ui::Owned<TF_PesquisaGlobal5> pesquisa(ui::Create<TF_PesquisaGlobal5>(nullptr));
    // The dialog's searches run in the global search form, which the test creates and owns. The
    // pointer is cleared at the end, before the owner goes out of scope, so it does not outlive
    // the form.
    F_PesquisaGlobal5 = pesquisa.get();
    Detalhe([&](TF_Faturamento_Detalhe_Romaneio& d) {
        Dialogo(d, [&](TF_FaturamentoRemessaFormacaoLote& f) {
            // Both search buttons have handlers of the same signature, so a pointer to member lets
            // one loop press either.
            struct Caso {
                void (TF_FaturamentoRemessaFormacaoLote::*pesquisa)(ui::Component*);
                double chave;
                int linhas;  // the invoice: a row per unit sent
            };
            // The order search must find 3001 alone, although 3005 of load 301 has the same
            // category and client. The invoice has one item in KG and one in CX, hence its two
            // rows.
            for (const Caso& c : {Caso{&TF_FaturamentoRemessaFormacaoLote::btnPedidoClick, 3001, 1},
                                  Caso{&TF_FaturamentoRemessaFormacaoLote::btnNFeLoteClick,
                                       static_cast<double>(kNota), 2}}) {
                ui->ExpectModal("TF_PesquisaGlobal5", [&](ui::Form& p) {
                    EXPECT_EQ(pesquisa->Query.RecordCount(), c.linhas) << c.chave;
                    EXPECT_EQ(pesquisa->Query.Fields(0).AsFloat(), c.chave);
                    // Closes the search without a choice, leaving the order in the dialog as it
                    // was for the invoice search that follows.
                    PressKey(p, ui::VK_ESCAPE);
                });
                (f.*c.pesquisa)(&f);
                ui.Verify();
            }
            f.B_Sair.Click();
        });
        d.B_Sair.Click();
    });
    F_PesquisaGlobal5 = nullptr;
}

// First runs through the refusals and then makes a write fail halfway. In both parts the dialog
// has to stay open and the stored ties stay as they were.
TEST_F(FormacaoLoteTest, RefusalsAndAFailedWriteKeepTheDialogOpenWithNothingWritten) {
    Detalhe([this](TF_Faturamento_Detalhe_Romaneio& d) {
        Dialogo(d, [this](TF_FaturamentoRemessaFormacaoLote& f) {
            // The actions use the open dialog, so they are stored as functions that capture it and
            // run one at a time.
            struct Caso {
                const char* mensagem;
                std::function<void()> prepara;
            };
            // The order of the cases matters, as each builds on the state left by the one before.
            // The unknown number leaves the dialog without an invoice, so confirming asks for one.
            // Order 3005 belongs to load 301 and is not found, which leaves the order empty as
            // well. The last confirmation then lacks both and names the order, so the order is
            // checked before the invoice.
            for (const Caso& c :
                 {Caso{"Atenção! NFe Lote não localizada ou não possuem Qtde a Serem "
                       "Exportada. Por favor verifique! ",
                       [&] { Nota(f, 1234, ""); }},
                  Caso{"É obrigatório informar a NFe Lote.", [&] { f.B_Confirmar.Click(); }},
                  Caso{"Atenção! Pedido não localizado. Por favor verifique! ",
                       [&] {
                           f.edtPedido.SetValue(3005);
                           f.edtPedidoExit(&f.edtPedido);
                       }},
                  Caso{"É obrigatório informar o Pedido.", [&] { f.B_Confirmar.Click(); }}}) {
                SCOPED_TRACE(c.mensagem);
                ui->ExpectMessage(c.mensagem);
                c.prepara();
                ui.Verify();
            }
            // Puts back a valid order and invoice, so that the next confirmation passes the checks
            // and reaches the writing.
            f.edtPedido.SetValue(kPedido);
            f.edtPedidoExit(&f.edtPedido);
            Nota(f, kDocumento, "RE-1");
            // The second item cannot be written: the first is undone too.
            ASSERT_TRUE(f.Q_Itens.Locate("SEQUENCIAL_ITEM_PEDIDO", kItemCaixa));
            f.Q_Itens.Edit();
            // The dialog accepts a row without its item key, so the failure comes from the
            // database during the confirmation and not from an earlier check.
            f.Q_Itens.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Clear();
            f.Q_Itens.Post();
            // Only the fixed beginning is compared, because the error's own text follows it.
            ui->ExpectMessageContaining("Falha ao inserir a Remessa Formação Lote. Erro: ");
            f.B_Confirmar.Click();
            ui.Verify();
            EXPECT_EQ(Vinculos(), "30051:100:RE-0");
            EXPECT_TRUE(f.Visible());
            f.B_Sair.Click();
        });
        d.B_Sair.Click();
    });
}

TEST_F(FormacaoLoteTest, TheTieIsRemovedFromThePageAndThePageHidesWithoutExportByLot) {
    // Inserted directly, so the page has a tie to show without going through the dialog.
    Exec(
        "INSERT INTO VELTA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, "
        "SEQUENCIAL_ITEM_PEDIDO, CODIGO_MATERIAL, QUANTIDADE_EXPORTADA, NUMERO_RE, "
        "SEQUENCIAL_NOTA_SAIDA) VALUES (99002, 30011, 77, 12, 'RE-1', 9201)");
    Detalhe([this](TF_Faturamento_Detalhe_Romaneio& d) {
        // One row: the tie of load 301 does not belong on this page.
        ASSERT_EQ(d.Q_RemessaFormacaoLote.RecordCount(), 1);
        // "Qtde Lote": 500 sent less the other order's 100.
        EXPECT_EQ(d.Q_RemessaFormacaoLote.FieldByName("QUANTIDADE_ENVIADA").AsFloat(), 400);
        // Two presses on the same row: No must leave it, and Yes then still finds it to delete.
        ui->ExpectMessage("Deseja excluir o registro?").Answer(ui::mrNo);
        d.btnExcluirRemessaFormacaoLote.Click();
        ui->ExpectMessage("Deseja excluir o registro?").Answer(ui::mrYes);
        d.btnExcluirRemessaFormacaoLote.Click();
        ui.Verify();
        EXPECT_EQ(Vinculos(), "30051:100:RE-0");
        d.B_Sair.Click();
    });
    // Clears the flag on every category, so order 3001 no longer exports by lot and the page is
    // hidden at the next opening.
    Exec("UPDATE VELTA_VEN.CATEGORIA_PEDIDO SET VENDA_EXPORTACAO_LOTE = NULL");
    Detalhe([](TF_Faturamento_Detalhe_Romaneio& d) {
        EXPECT_FALSE(d.tabRemessaFormacaoLote.TabVisible());
        d.B_Sair.Click();
    });
}

// Adds to load 300 a second order whose boxes stand on pallets, so that one order of the load can
// take a pallet count while the fixture's bone-in order cannot.
class ControlePalletTest : public DetalheTest {
protected:
    void SetUp() override {
        DetalheTest::SetUp();
        // Makes the pallet button appear on the form.
        Exec("UPDATE VELTA_VEN.PARAMETROS SET ATIVAR_CONTROLE_PALLET = 1 WHERE CODIGO_EMPRESA = 1");
        // Order 3002: boneless meat in three boxes on two pallets.
        Produto(124, "124", "CSO", "UNIDADE = 'KG'");
        Pedido(3002, kRomaneio, "A", "CODIGO_CLIENTE = 500, SEQUENCIAL_CATEGORIA_PEDIDO = 1");
        Item(30021, 3002, 124, "QUANTIDADE = 30");
        // Boxes 1 and 2 share pallet 71 and box 3 is on 72, so the order has three boxes but two
        // distinct pallets. The box number serves as the key of both the lot entry and its link to
        // the item.
        for (auto [caixa, pallet] : {std::pair{1, 71}, std::pair{2, 71}, std::pair{3, 72}}) {
            const std::string c = std::to_string(caixa);
            Exec(
                "INSERT INTO VELTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_PALLET_EXPEDICAO) "
                "VALUES (" +
                c + ", " + std::to_string(pallet) + ")");
            Exec(
                "INSERT INTO VELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, "
                "SEQUENCIAL_ITEM_PEDIDO, ID_LOTE_ENTRADA) VALUES (" +
                c + ", 30021, " + c + ")");
        }
    }
    // Gives "order 3001/order 3002/load 300", with a null count shown as 0. Each alias is limited
    // to one row by its key, so the join without conditions between them yields a single row.
    std::string Pallets() {
        return Scalar(
                   "SELECT NVL(P1.QUANTIDADE_PALLET, 0) || '/' || NVL(P2.QUANTIDADE_PALLET, "
                   "0) || '/' || NVL(R.QUANTIDADE_PALLET, 0) FROM VELTA_VEN.PEDIDO P1, "
                   "VELTA_VEN.PEDIDO P2, VELTA_VEN.ROMANEIO R WHERE P1.SEQUENCIAL_PEDIDO = "
                   "3001 AND P2.SEQUENCIAL_PEDIDO = 3002 AND R.SEQUENCIAL_ROMANEIO = 300")
            .AsString();
    }
    // Types a pallet count into the order's row. A refused count is answered with a message and
    // not with an exception, so callers expect the message before calling.
    static void Digita(TF_ControlePallet& f, int pedido, double quantidade) {
        ASSERT_TRUE(f.q_pedidos.Locate("SEQUENCIAL_PEDIDO", pedido));
        f.q_pedidos.Edit();
        f.q_pedidos.FieldByName("QUANTIDADE_PALLET").SetAsFloat(quantidade);
        f.q_pedidos.Post();
    }
};

TEST_F(ControlePalletTest, BoneInOrdersAreForcedToZeroAndTheDefaultCountIsSaved) {
    Detalhe([this](TF_Faturamento_Detalhe_Romaneio& d) {
        EXPECT_TRUE(d.btnControlePallet.Visible());
        ASSERT_TRUE(d.btnControlePallet.Enabled());
        ui->ExpectModal("TF_ControlePallet", [this](ui::Form& form) {
            auto& f = dynamic_cast<TF_ControlePallet&>(form);
            ASSERT_TRUE(f.q_pedidos.Locate("SEQUENCIAL_PEDIDO", 3002));
            // Proposed from the boxes: two distinct pallets, not three boxes.
            EXPECT_EQ(f.q_pedidos.FieldByName("QUANTIDADE_PALLET").AsFloat(), 2);
            ui->ExpectMessage(
                "Atenção! Não é permitido informar quantidade de pallets em pedidos que "
                "possuam apenas Produtos Carne com Osso!");
            // Order 3001 has product 123 classified CCO and product 200 without a classification,
            // and nothing classified CSO. The typed 4 is refused and becomes 0.
            Digita(f, 3001, 4);
            EXPECT_EQ(f.q_pedidos.FieldByName("QUANTIDADE_PALLET").AsFloat(), 0);
            f.SpeedButton1.Click();
        });
        d.btnControlePallet.Click();
        ui.Verify();
        // The never edited order keeps its shown count; the load takes the total.
        EXPECT_EQ(Pallets(), "0/2/2");
        EXPECT_EQ(Linha().FieldByName("QUANTIDADE_PALLET").AsFloat(), 2);
        // The load's row in the console has taken the new total as well, so leaving the form asks
        // to save even though the counts are already stored.
        ui->ExpectMessage("Dados alterados. Deseja gravar o registro?").Answer(ui::mrNo);
        d.B_Sair.Click();
    });
}

TEST_F(ControlePalletTest, ANothingToSaveLeavesTheStoredQuantitiesAlone) {
    // The stored 5 differs both from the 0 typed below and from the 2 pallets of the boxes, so
    // overwriting it with either would show in the result.
    Exec("UPDATE VELTA_VEN.PEDIDO SET QUANTIDADE_PALLET = 5 WHERE SEQUENCIAL_PEDIDO = 3002");
    Exec("UPDATE VELTA_VEN.ROMANEIO SET QUANTIDADE_PALLET = 5 WHERE SEQUENCIAL_ROMANEIO = 300");
    Detalhe([this](TF_Faturamento_Detalhe_Romaneio& d) {
        ui->ExpectModal("TF_ControlePallet", [this](ui::Form& form) {
            auto& f = dynamic_cast<TF_ControlePallet&>(form);
            // Registered ahead of both the edit and the save button. The result must still read
            // "0/5/5": neither the order's count nor the load's total has been touched.
            ui->ExpectMessage("Informe um valor maior que zero!");
            Digita(f, 3002, 0);
            f.SpeedButton1.Click();
        });
        d.btnControlePallet.Click();
        ui.Verify();
        EXPECT_EQ(Pallets(), "0/5/5");
        d.B_Sair.Click();
    });
}

// The demo's export-by-lot order of load 2800 draws on its lot-formation
// invoice 28001.
class DemoFormacaoLoteTest : public ConsoleTest {};

TEST_F(DemoFormacaoLoteTest, TheDemoExportOrderFindsItsLotFormationInvoice) {
    // The main demo data comes first and the subsystem scripts follow in the order they are
    // returned. Each script is split, and its commands are executed one by one.
    std::vector<std::string> scripts = {database::demo::DemoDataScript()};
    for (const std::string& script : database::demo::DemoSubsystemScripts())
        scripts.push_back(script);
    for (const std::string& script : scripts)
        for (const std::string& comando : db::SplitScript(script))
            Exec(comando);
    // Created without an owner, so the test holds and frees it. No console or detail form is
    // involved: the dialog needs just the key of its load.
    std::unique_ptr<TF_FaturamentoRemessaFormacaoLote> f(
        ui::Create<TF_FaturamentoRemessaFormacaoLote>(nullptr));
    // Set before the dialog is shown, since its orders are looked up for this load.
    f->FSequencialRomaneio = 2800;
    ui->ExpectModal("TF_FaturamentoRemessaFormacaoLote", [](ui::Form& form) {
        auto& d = dynamic_cast<TF_FaturamentoRemessaFormacaoLote&>(form);
        // Two orders: none is filled in.
        EXPECT_EQ(d.edtPedido.Value(), 0);
        // The order is entered before the invoice because the items listed for the invoice are
        // those of the chosen order.
        d.edtPedido.SetValue(2802);
        d.edtPedidoExit(&d.edtPedido);
        d.edtNFeLoteEnter(&d.edtNFeLote);
        d.edtNFeLote.SetValue(28001);
        d.edtNFeLoteExit(&d.edtNFeLote);
        ASSERT_EQ(d.Q_Itens.RecordCount(), 1);
        // The lot still has 400, but the proposal is 300: a proposal may stay below the balance.
        EXPECT_EQ(d.Q_Itens.FieldByName("SALDO_REMESSA").AsFloat(), 400);
        EXPECT_EQ(d.Q_Itens.FieldByName("QTDE_EXPORTADA").AsFloat(), 300);
        d.B_Sair.Click();
    });
    // Runs the expectations registered above and returns once the dialog has been closed by them.
    f->ShowModal();
}

}  // namespace

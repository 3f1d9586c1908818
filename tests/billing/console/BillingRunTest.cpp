// The billing run from the console's Faturar action: the refusals, a load
// with its child load billed into invoices, items and titles, and a failure
// anywhere (a package, the title numbers, the webhook) leaving nothing.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../ConsoleFixture.h"
#include "billing/console/U_Faturamento_Consulta_Pedidos.h"
#include "platform/ui/Dialogs.h"
#include "support/db/WriteRefusals.h"
#include "support/net/FakeHttpServer.h"

using namespace velta;
using namespace velta::test;

namespace {

// Bills a load and its child load through the console's Faturar button and checks what reaches the
// database: invoices, items, receivable titles and electronic notes. Marca() ticks a load,
// Fatura() queues the usual dialogs and clicks, and NadaFaturado() is the common check that a
// refused or failed run left nothing behind. The expected counts rest on the loads built in SetUp:
// three orders to bill and one already billed. BillingWebhookTest adds the products and the
// integration rows that make the same run post to a local fake server, whose reply decides whether
// the billing is kept.
class BillingRunTest : public ConsoleTest {
protected:
    void SetUp() override {
        Empresa(1, "Frigorífico Teste", "FRIG",
                "IDENTIFICACAO_AMBIENTE_NFE = 1, DESABILITAR_PESAGEM_BALANCAO = 1");
        Exec(
            "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF) VALUES (1, "
            "'Açougue Um', 'SP')");
        // Load 201 with its child 202: ready to bill.
        Romaneio(201, "PLACA_VEICULO = 'ABC1D23', UF_PLACA = 'SP', NUMERO_LACRE = 'L1'");
        // Two orders here and one in the child load give the three invoices that most tests count.
        Pedido(2011, 201, "A", "CODIGO_CLIENTE = 1");
        Pedido(2012, 201, "A", "CODIGO_CLIENTE = 1");
        Romaneio(202, "SEQUENCIAL_ROMANEIO_MESTRE = 201");
        Pedido(2021, 202, "A", "CODIGO_CLIENTE = 1");
        // Runs before order 2031 exists, so only the three orders to bill get this price. With 10
        // units per item each comes to 125, and the run to 375.
        Exec("UPDATE VELTA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 12.5");
        // Billed already.
        Romaneio(203, "PLACA_VEICULO = 'ABC1D23', UF_PLACA = 'SP', NUMERO_LACRE = 'L3'");
        // The one order already in situation F. NadaFaturado() counts on it, and so does the total
        // of 4 billed orders after a complete run.
        Pedido(2031, 203, "F", "CODIGO_CLIENTE = 1");
    }

    // Ticks the load's row of the grid.
    void Marca(int romaneio) {
        ui::GridTableView& v = console->cxGrid1DBTableView1;
        ui::GridColumn& chave = *v.ColumnByFieldName("SEQUENCIAL_ROMANEIO");
        for (int r = 0; r < v.RecordCount(); ++r)
            if (v.Value(r, chave).AsFloat() == romaneio) {
                v.ClickCell(r, *v.ColumnByFieldName("SELECAO_EDOC"));
                return;
            }
        ADD_FAILURE() << "load " << romaneio << " not listed";
    }

    // The console with every state listed.
    void Abre() {
        // The qualified name is needed: this method hides the base one, and a plain Abre() would
        // call itself without end.
        ConsoleTest::Abre();
        for (ui::KitCheckBox* c : {&console->cbPendentes, &console->cbAptosFaturar,
                                   &console->cbFaturados, &console->cbAutorizados})
            c->SetChecked(true);
        // The search comes after all four boxes are set, because the list has to hold load 203,
        // already billed, next to the loads still to bill.
        console->B_Localiza.Click();
    }

    std::int64_t Conta(const std::string& sql) { return Scalar(sql).AsInteger(); }

    // Nothing of a billing exists.
    void NadaFaturado() {
        EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA"), 0);
        EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_MAT.ITEM_NOTA_SAIDA"), 0);
        EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_FIN.TITULO_RECEBER"), 0);
        EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_NFE.NOTA_FISCAL"), 0);
        EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_VEN.PEDIDO WHERE SITUACAO = 'F'"), 1);
        EXPECT_FALSE(Db().InTransaction());
    }

    // Takes the refusal by value, so setting the flag changes only this copy. Call it before the
    // billing click, as the refusal has to be in place when the run writes.
    void Falha(velta::testing::WriteRefusal recusa) {
        recusa.temporary = true;
        velta::testing::RefuseWrites(Db(), recusa);
    }

    // Queues the dialogs first because they appear during the click. The completion message is
    // expected only after a Yes; with No the run must end silently. Not for runs that should fail,
    // which get an error message where this one waits for completion.
    void Fatura(bool confirma = true) {
        ui->ExpectMessage("Confirma a geração do Faturamento ?")
            .Answer(confirma ? ui::mrYes : ui::mrNo);
        if (confirma)
            ui->ExpectMessage("Processamento Concluído!");
        Marca(201);
        Click(console->b_faturar);
    }
};

TEST_F(BillingRunTest, RefusalsBillNothing) {
    Abre();
    // Load 203 alone would be refused for its state. Ticking it with 201 and getting the message
    // about the number of loads shows that the count is checked first.
    Marca(201);
    Marca(203);
    ui->ExpectMessage("É permitido selecionar apenas 1 romaneio para gerar as notas fiscais.");
    Click(console->b_faturar);
    // Verifying after each click ties a missing message to its own step, before the next
    // expectation is queued.
    ui.Verify();

    // Ticks survive a refusal, so they are cleared before the next case; otherwise 201 would still
    // be selected along with 203.
    console->b_DesmarcarTodos.Click();
    Marca(203);
    ui->ExpectMessage("Para faturar o Romaneio deve estar com a situação \"Apto a Faturar\".");
    Click(console->b_faturar);
    ui.Verify();

    console->b_DesmarcarTodos.Click();
    ui->ExpectMessage("Não foi selecionado um romaneio para gerar as notas fiscais.");
    Click(console->b_faturar);
    ui.Verify();

    // No to the question.
    Fatura(false);
    NadaFaturado();
}

TEST_F(BillingRunTest, AClosedBillingDateRefuses) {
    // The switch is stored before the console opens and then also set on the open console,
    // together with the date, so that the check doesn't depend on when the form reads its
    // parameters.
    Exec("UPDATE VELTA_VEN.PARAMETROS SET ATIVAR_CONTROLE_DT_FATURAMENTO = 1");
    Exec(
        "INSERT INTO VELTA_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, "
        "CODIGO_EMPRESA, DATA_FATURAMENTO, SITUACAO) VALUES (1, 1, TRUNC(SYSDATE), 'F')");
    Abre();
    console->SetparametroControleDataFaturamento(1);
    // DateOf drops the time of day, which makes the value comparable with the TRUNC(SYSDATE)
    // stored in the closed row.
    console->AdrockDateTimeEdit3_new.SetDate(rtl::DateOf(rtl::Now()));
    Marca(201);
    // The confirmation question is not expected here: the closed date has to stop the run before
    // it.
    ui->ExpectMessage("Operação não permitida! A Data de Faturamento escolhida está Fechada!");
    Click(console->b_faturar);
    NadaFaturado();
}

TEST_F(BillingRunTest, ALoadAndItsChildAreBilledIntoInvoicesItemsAndTitles) {
    Abre();
    Fatura();
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA WHERE SITUACAO = 'G' AND "
                    "ORIGEM = 'A'"),
              3);
    // The child's invoice keeps its own load number, 202, although the run was started from 201.
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 202"),
              1);
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_MAT.ITEM_NOTA_SAIDA"), 3);
    // Three invoices of 10 x 12.5 = 125 each.
    EXPECT_EQ(Scalar("SELECT SUM(VALOR_TOTAL) FROM VELTA_MAT.NOTA_SAIDA").AsFloat(), 375);
    // Numbers drawn in order, every title renumbered after its invoice.
    EXPECT_EQ(Conta("SELECT COUNT(DISTINCT NOTA_SAIDA) FROM VELTA_MAT.NOTA_SAIDA"), 3);
    // Follows each title to its invoice through the relationship table and asks for number and
    // value together. An invoice numbered N must have a title "N-1" of 125, so a title linked to
    // the wrong invoice drops out of the count.
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_FIN.TITULO_RECEBER TR JOIN "
                    "VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_TITULO_RECEBER = "
                    "TR.SEQUENCIAL_TITULO_RECEBER JOIN VELTA_MAT.NOTA_SAIDA NS ON "
                    "NS.SEQUENCIAL_NOTA_SAIDA = RT.SEQUENCIAL_NOTA_SAIDA WHERE TR.NUMERO_TITULO = "
                    "NS.NOTA_SAIDA || '-1' AND TR.VALOR = 125"),
              3);
    // Each invoice has its own electronic note, still in situation D and carrying the same number.
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_NFE.NOTA_FISCAL NF JOIN VELTA_MAT.NOTA_SAIDA NS "
                    "ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL WHERE NF.SITUACAO = 'D' AND "
                    "NF.NUMERO_DOCUMENTO = NS.NOTA_SAIDA"),
              3);
    // The three orders just billed plus 2031, which was billed from the start.
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_VEN.PEDIDO WHERE SITUACAO = 'F'"), 4);
    EXPECT_FALSE(Db().InTransaction());
    // The list reopens on the billed load.
    EXPECT_EQ(console->Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").AsInteger(), 201);
    EXPECT_EQ(console->Q_Romaneio.FieldByName("TIPO_ROMANEIO").AsString(), "F");
    EXPECT_FALSE(console->LblMensagem.Visible());
}

TEST_F(BillingRunTest, AnItemsTitleCarriesTheCentsOfItsInvoice) {
    // 2,5 kg at 10,05 is 25,125: the item, the invoice's taxed total and its
    // title all carry the database's rounding of it, 25,13.
    Exec("UPDATE VELTA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 10.05, QUANTIDADE_FATURAR = 2.5");
    Abre();
    Fatura();
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_MAT.ITEM_NOTA_SAIDA WHERE VALOR_TOTAL = 25.13"), 3);
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA N JOIN "
                    "VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_NOTA_SAIDA = "
                    "N.SEQUENCIAL_NOTA_SAIDA JOIN VELTA_FIN.TITULO_RECEBER T ON "
                    "T.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER WHERE "
                    "N.VALOR_TOTAL = 25.13 AND T.VALOR = N.VALOR_TOTAL"),
              3);
}

// Loads 201 and 202 can be billed on their own, so the zero counts show that one bad order in a
// second child load undoes them too. Order 2041 is created in situation A, which leaves the count
// of billed orders at 1.
TEST_F(BillingRunTest, AFailureInTheSecondChildLoadLeavesNothing) {
    Romaneio(204, "SEQUENCIAL_ROMANEIO_MESTRE = 201");
    Pedido(2041, 204, "A");  // no client: the package refuses the order
    Abre();
    ui->ExpectMessage("Confirma a geração do Faturamento ?").Answer(ui::mrYes);
    ui->ExpectMessageContaining("O pedido 2041 não possui cliente informado.");
    Marca(201);
    Click(console->b_faturar);
    NadaFaturado();
}

// What the next subsystems read of a billed load: the receivable title's
// local company, species, budget item, origin and creating user (the title
// list and settlement join on them), the note's freight payer from the
// load's modality (the NF-e's modFrete), its volumes and weights (the
// DANFE's transport block) and its states (the trip type of the monitoring).
TEST_F(BillingRunTest, TheBilledTitleAndNoteCarryWhatTheirReadersRead) {
    // The company moves to a state other than the client's SP, so that a swap of UF and UF_DEST on
    // the invoice would show.
    Exec("UPDATE VELTA_FIS.EMPRESA SET UF = 'PR'");
    Exec(
        "UPDATE VELTA_VEN.ROMANEIO SET CODIGO_MODALIDADE_FRETE = 2 WHERE SEQUENCIAL_ROMANEIO = "
        "201");
    // All orders get modality 1 while only load 201 has one of its own, 2. The load's value wins
    // where there is one and the order's fills in for load 202, which explains the 2 + 2 + 1
    // expected below.
    Exec("UPDATE VELTA_VEN.PEDIDO SET CODIGO_MODALIDADE_FRETE = 1");
    // Only order 2011 is switched to units, with a net and a gross weight that differ from each
    // other and from its quantity. Order 2012 stays by weight as the contrast, where 10 serves as
    // volume, net and gross alike.
    Exec(
        "UPDATE VELTA_VEN.ITEM_PEDIDO SET TIPO_UNIDADE_MEDIDA = 'U', QUANTIDADE_PESO = 25.5, "
        "QUANTIDADE_PESO_BRUTO = 27.25 WHERE SEQUENCIAL_PEDIDO = 2011");
    Abre();
    Fatura();
    // The species and budget item 9901 come through the order's charge type, and USER is the
    // database user of the session, so the query needs no fixed name for the creator.
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_FIN.TITULO_RECEBER WHERE CODIGO_EMPRESA_LOCAL = 1 "
                    "AND CODIGO_EMPENHO = 9901 AND SEQUENCIAL_ESPECIE_TITULO = 9901 AND ORIGEM = "
                    "'F' AND MANUAL = 0 AND USUARIO_CRIACAO = USER AND DATA_CRIACAO IS NOT NULL"),
              3);
    // Load 201's own modality (by a third party), its child's from its order
    // (the client's); both the client's freight type on the note.
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA WHERE TIPO_FRETE = 'F' AND UF = "
                    "'PR' AND UF_DEST = 'SP'"),
              3);
    // Read through the view and not from the invoice table, because the invoice stores just the
    // freight type F, which doesn't tell modality 2 from modality 1.
    EXPECT_EQ(Conta("SELECT SUM(V.MODALIDADE_FRETE) FROM VELTA_NFE.VW_NFE2 V JOIN "
                    "VELTA_MAT.NOTA_SAIDA N ON N.ID_NOTA_FISCAL = V.ID_NOTA_FISCAL"),
              2 + 2 + 1);
    // By unit: its pieces, their weight and gross weight; by weight: the
    // quantity is the weight.
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 2011 AND "
                    "QUANTIDADE_VOLUMES = 10 AND PESO_LIQUIDO = 25.5 AND PESO_BRUTO = 27.25"),
              1);
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 2012 AND "
                    "QUANTIDADE_VOLUMES = 10 AND PESO_LIQUIDO = 10 AND PESO_BRUTO = 10"),
              1);
}

// A break in the chain is refused where it would be written, naming what is
// missing, and nothing of the billing is kept.
TEST_F(BillingRunTest, ANoteWithoutFreightPayerOrATitleWithoutSpeciesBillsNothing) {
    // Each case has a statement that breaks one link, another that restores it, and a part of the
    // message expected. The restore is essential: the cases share one database, and a link left
    // broken would be the one reported in the next round. The last two break the same chain at
    // different points, the charge type's budget item and the order's link to the charge type.
    const struct {
        const char* falta;
        const char* desfaz;
        const char* mensagem;
    } casos[] = {
        {"UPDATE VELTA_VEN.PEDIDO SET CODIGO_MODALIDADE_FRETE = NULL",
         "UPDATE VELTA_VEN.PEDIDO SET CODIGO_MODALIDADE_FRETE = 0",
         "do pedido 2011 (romaneio 201) não possui o responsável pelo frete"},
        {"UPDATE VELTA_FIN.ESPECIE_COBRANCA SET CODIGO_EMPENHO = NULL",
         "UPDATE VELTA_FIN.ESPECIE_COBRANCA SET CODIGO_EMPENHO = 9901",
         "do pedido 2011 não pode ser gerado: a espécie de cobrança 9901 não possui empenho"},
        {"UPDATE VELTA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = NULL",
         "UPDATE VELTA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 9901",
         "a espécie de cobrança (não informada) não possui espécie de título"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.falta);
        Exec(caso.falta);
        Abre();
        ui->ExpectMessage("Confirma a geração do Faturamento ?").Answer(ui::mrYes);
        ui->ExpectMessageContaining(caso.mensagem);
        Marca(201);
        Click(console->b_faturar);
        ui.Verify();
        EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA"), 0);
        EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_FIN.TITULO_RECEBER"), 0);
        // The form is freed and both pointers to it cleared before the next round opens a new
        // console. F_Faturamento is global and would otherwise keep pointing at the destroyed
        // form.
        ui::Free(console);
        console = nullptr;
        F_Faturamento = nullptr;
        Exec(caso.desfaz);
    }
}

// The titles are born with their invoice's number: the renumbering after
// the invoices finds nothing to change, so even a refusal to renumber is
// never met and the billing completes.
TEST_F(BillingRunTest, TheTitleNumbersNeedNoRenumbering) {
    // Any update of a title's number now fails, while inserts still pass. If the run did try to
    // renumber, the refusal would stop it and the completion message that Fatura() waits for would
    // not come.
    Falha({"FALHA_TITULO", "VELTA_FIN.TITULO_RECEBER", "UPDATE OF NUMERO_TITULO", "",
           "renumeração recusada"});
    Abre();
    Fatura();
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_FIN.TITULO_RECEBER TR JOIN "
                    "VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_TITULO_RECEBER = "
                    "TR.SEQUENCIAL_TITULO_RECEBER JOIN VELTA_MAT.NOTA_SAIDA NS ON "
                    "NS.SEQUENCIAL_NOTA_SAIDA = RT.SEQUENCIAL_NOTA_SAIDA WHERE TR.NUMERO_TITULO = "
                    "NS.NOTA_SAIDA || '-1'"),
              3);
}

TEST_F(BillingRunTest, ClosedFreightAndPendingOrdersStopBeforeTheQuestion) {
    Exec("UPDATE VELTA_VEN.PARAMETROS SET FECHAMENTO_FRETE_FATURAMENTO = 1");
    // Modality 0 on the load with the freight closing required is what triggers the message.
    // Neither the question nor the completion message is expected, so the run has to stop before
    // asking.
    Exec("UPDATE VELTA_VEN.ROMANEIO SET CODIGO_MODALIDADE_FRETE = 0");
    Abre();
    ui->ExpectMessage(
        "ATENÇÃO! É necessário calcular o frete na tela de fechamento, antes de realizar o "
        "faturamento do Romaneio: 201");
    Marca(201);
    Click(console->b_faturar);
    NadaFaturado();
}

// The reclassification webhook of the billed load.
class BillingWebhookTest : public BillingRunTest {
protected:
    // The base SetUp comes first, since the update of item 2011 would find no row without it. The
    // rows then go in from referenced to referencing. The order item has product 11 while its lot
    // holds product 21, both of material 501, which gives the post an item to carry.
    void SetUp() override {
        BillingRunTest::SetUp();
        for (const char* sql : {
                 "INSERT INTO VELTA_FIS.TIPO_ITEM_EFD (ID_TIPO_ITEM_EFD, CODIGO, DESCRICAO) "
                 "VALUES (1, '04', 'Acabado')",
                 "INSERT INTO VELTA_MAT.MATERIAL (CODIGO_MATERIAL, NOME_MATERIAL, "
                 "ID_TIPO_ITEM_EFD) VALUES (501, 'Picanha', 1)",
                 "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_MATERIAL, "
                 "CODIGO_PRODUTO) VALUES (11, 501, 'P-11')",
                 "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_MATERIAL, "
                 "CODIGO_PRODUTO) VALUES (21, 501, 'C-21')",
                 "INSERT INTO VELTA_VEN.CONTA_CORRENTE_PRODUTO (SEQUENCIAL_CONTA_CORRENTE, "
                 "SEQUENCIAL_PRODUTO) VALUES (1, 11)",
                 "UPDATE VELTA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = 11, "
                 "SEQ_CONTA_CORRENTE_ENTRADA = 1 WHERE SEQUENCIAL_ITEM_PEDIDO = 2011",
                 "INSERT INTO VELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, "
                 "SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, PESO, CODIGO_ALMOXARIFADO) VALUES "
                 "(1, 2011, 21, 20.5, 3)",
                 "INSERT INTO VELTA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, "
                 "SENHA) VALUES (1, 'TavoroniWebhooks', NULL, 'webhook', 'segredo')",
                 "INSERT INTO VELTA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, "
                 "ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (1, 1, "
                 "'Reclassificacao', 'webhook/reclassificacao')",
             })
            Exec(sql);
        // The address is known only at run time, so it is filled in after the inserts. The base
        // address, "/" and the resource's "webhook/reclassificacao" together make the path in
        // kPath.
        Url(server.BaseUrl() + "/");
    }
    // An update, not an insert: it works only after the integration row exists, and can be called
    // again to point the same integration elsewhere.
    void Url(const std::string& url) {
        db::Params p;
        p.CreateParam("URL").SetAsString(url);
        Db().ExecSQL("UPDATE VELTA_MAT.INTEGRACAO_API SET URL = :URL", p);
    }
    // Confirms the billing and then expects the error in place of the completion message. The fake
    // reply or the changed address must be set before the call, as the post goes out during the
    // click.
    void FalhaWebhook(const std::string& texto) {
        Abre();
        ui->ExpectMessage("Confirma a geração do Faturamento ?").Answer(ui::mrYes);
        ui->ExpectMessageContaining(texto);
        Marca(201);
        Click(console->b_faturar);
        NadaFaturado();
    }
    static constexpr const char* kPath = "/webhook/reclassificacao";
    // GoogleTest builds a new fixture for each test, so every test has its own server with an
    // empty request list, already constructed when SetUp asks for its address.
    velta::testing::FakeHttpServer server;
};

TEST_F(BillingWebhookTest, AnOkReplyCommitsAndThePostCarriesTheLoad) {
    server.Reply("POST", kPath, 200, R"({"status":"OK","message":"recebido"})");
    Abre();
    Fatura();
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA"), 3);
    // A single post covers the parent and the child load, although three invoices are written.
    const auto pedido = server.OnlyRequest();
    const auto corpo = nlohmann::json::parse(pedido.body);
    EXPECT_EQ(corpo["documento"], "Reclassificacao");
    EXPECT_EQ(corpo["operacao"], "insert");
    EXPECT_FALSE(corpo["dados"]["itens"].empty());
    // rfind with position 0 is a prefix test: it gives 0 only when the header starts with "Basic
    // ". The encoded credentials after it are not compared.
    EXPECT_EQ(pedido.Header("Authorization").rfind("Basic ", 0), 0u);
}

// The HTTP code is 200 here, so it is the status in the body that refuses the billing. The reply's
// own message must reach the user after the fixed text.
TEST_F(BillingWebhookTest, ARefusedPostUndoesTheWholeBilling) {
    server.Reply("POST", kPath, 200, R"({"status":"Erro","message":"recusado"})");
    FalhaWebhook("Erro ao comunicar com o WebHooks \rrecusado");
}

TEST_F(BillingWebhookTest, AServerErrorUndoesTheWholeBilling) {
    // The expected text ends at the carriage return, so this test leaves open what is shown after
    // it when the server answers 500.
    server.Reply("POST", kPath, 500, R"({"status":"Erro","message":"falhou"})");
    FalhaWebhook("Erro ao comunicar com o WebHooks \r");
}

TEST_F(BillingWebhookTest, AClosedPortUndoesTheWholeBilling) {
    // Replaces the fake server's address from SetUp with port 1, where no server is expected to
    // listen, so the connection itself fails and there is no reply to read.
    Url("http://127.0.0.1:1/");
    FalhaWebhook("Erro ao comunicar com o WebHooks \r");
}

TEST_F(BillingWebhookTest, WithoutTheResourceNothingIsPosted) {
    // The integration row stays and only its resource goes. That counts as nothing to notify and
    // not as an error: the billing completes with its three invoices, and the server sees no
    // request.
    Exec("DELETE FROM VELTA_MAT.INTEGRACAO_RECURSO");
    Abre();
    Fatura();
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA"), 3);
    EXPECT_TRUE(server.Requests().empty());
}

}  // namespace

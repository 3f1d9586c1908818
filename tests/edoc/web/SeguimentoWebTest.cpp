// The web-API console's follow-ups of a load: "Desfazer Faturamento" (each
// ticked invoice in its own transaction: the package, the retained ICMS-ST
// units given back, then the reclassification webhook on a local
// receiver), the client's expedition file in a CSV layout queued to each
// billing address, and the carrier's e-mail of a load in lists of ten.

#include <gtest/gtest.h>

#include <filesystem>

#include "../expedition/ExpedicaoArquivoFixture.h"
#include "ConsoleWebFixture.h"
#include "framework/global/KeyLists.h"
#include "peers/common/HttpPeer.h"
#include "platform/db/Params.h"
#include "platform/os/Folders.h"
#include "platform/rtl/Encoding.h"
#include "platform/ui/Application.h"
#include "platform/ui/KitGrid.h"

using namespace velta;
using namespace velta::test;

namespace {

// ---- the billing undo ----------------------------------------------------------

class DesfazerWeb : public ConsoleWebTest {
protected:
    // Load 1 gets invoices 1 to 3, one for each order of the same number, all in typing ("D"). The
    // tests then change the state of some of them.
    void SetUp() override {
        ConsoleWebTest::SetUp();
        Servidor();
        Romaneio(1);
        Chave14(1);
        for (int i = 1; i <= 3; ++i)
            Nota(i, 100 + i, 1, "D");
    }
    // Two of the tests never call Webhook, so Stop also runs on a receiver that was not started.
    void TearDown() override {
        receptor.Stop();
        ConsoleWebTest::TearDown();
    }
    // Order 1 ships a product from another product's batch, and the
    // webhook API's resource points at the local receiver answering
    // `status`.
    void Webhook(int status) {
        // Order item 1 is product 11, but its batch row names product 21, both of material 501.
        // This difference gives the undo of order 1 a reclassification to report.
        for (const char* sql : {
                 "INSERT INTO VELTA_FIS.TIPO_ITEM_EFD (ID_TIPO_ITEM_EFD, CODIGO, DESCRICAO) "
                 "VALUES (1, '04', 'Acabado')",
                 "INSERT INTO VELTA_MAT.MATERIAL (CODIGO_MATERIAL, NOME_MATERIAL, "
                 "ID_TIPO_ITEM_EFD) VALUES (501, 'Picanha', 1)",
                 "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_MATERIAL, "
                 "CODIGO_PRODUTO) VALUES (11, 501, 'P-11'), (21, 501, 'C-21')",
                 "INSERT INTO VELTA_VEN.CONTA_CORRENTE_PRODUTO (SEQUENCIAL_CONTA_CORRENTE, "
                 "SEQUENCIAL_PRODUTO) VALUES (1, 11), (2, 21)",
                 "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                 "SEQUENCIAL_PRODUTO, SEQ_CONTA_CORRENTE_ENTRADA) VALUES (1, 1, 11, 1)",
                 "INSERT INTO VELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, "
                 "SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, PESO, CODIGO_ALMOXARIFADO) VALUES "
                 "(1, 1, 21, 20.5, 3)",
                 "INSERT INTO VELTA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, "
                 "ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (1, 1, "
                 "'Reclassificacao', 'webhook/reclassificacao')",
             })
            Exec(sql);
        receptor.Start();
        db::Params p;
        // The slash is needed because the resource is stored without a leading one: base address,
        // "/" and "webhook/reclassificacao" give the path registered with the receiver below.
        p.CreateParam("URL").SetAsString(receptor.BaseUrl() + "/");
        Db().ExecSQL(
            "INSERT INTO VELTA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA) "
            "VALUES (1, 'TavoroniWebhooks', :URL, 'webhook', 'segredo')",
            p);
        peers::Reply r;
        // The HTTP status and the body agree: 200 comes with "OK", any other value with "Erro".
        r.status = status;
        r.body = status == 200 ? R"({"status":"OK","message":"recebido"})"
                               : R"({"status":"Erro","message":"falhou"})";
        // The reply is captured by value, since the receiver answers long after this method has
        // returned and its local r is gone.
        receptor.On("POST", "/webhook/reclassificacao",
                    [r](const peers::RecordedRequest&) { return r; });
    }
    // The console on load 1, every invoice ticked, "Desfazer Faturamento"
    // answered Yes; `fim` is the message the run ends with.
    void Desfaz(const std::string& fim, bool contendo = false) {
        // Only registers the action; it runs when gerenciarRomaneio opens the console at the end
        // of this method. That is why the messages expected further down are in place before the
        // click happens.
        AoAbrirWeb(ui, [](TF_eDoc& c) {
            c.b_SelecionarTodos.Click();
            ASSERT_TRUE(c.btnDesfazer.Visible());
            Click(c.btnDesfazer);
            // Both callers end in an error message, so this shows that sending is possible after a
            // failed undo.
            EXPECT_TRUE(c.btnEnvia.Enabled());
        });
        ui->ExpectMessage("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?")
            .Answer(ui::mrYes);
        // Partial matching is for errors that carry more text than the test wants to fix.
        if (contendo)
            ui->ExpectMessageContaining(fim);
        else
            ui->ExpectMessage(fim);
        CriaWeb().gerenciarRomaneio();
    }
    // SetUp gives each order one invoice, so 1 means still billed and 0 means undone.
    std::int64_t Notas(int pedido) {
        return Conta("SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = " +
                     std::to_string(pedido));
    }
    peers::HttpPeer receptor;
};

// Row 1 is undone and kept, row 2 is refused by the package, and row 3 is never tried. The counts
// 0, 1, 1 show that a failure neither takes back finished rows nor lets the run go on.
TEST_F(DesfazerWeb, APackageFailureStopsAtItsRowAndTheRowsBeforeStayUndone) {
    Webhook(200);
    // The second order's note is printed: the package refuses it.
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_PEDIDO = 2");
    Desfaz("O pedido possui nota impressa", true);
    EXPECT_EQ(Notas(1), 0);
    EXPECT_EQ(Notas(2), 1);
    EXPECT_EQ(Notas(3), 1);
    // The receiver heard of the first row only, after its package call.
    const auto pedidos = receptor.Requests();
    // A single request also proves the order of steps: row 2 failed in the package before its
    // webhook call. The ASSERT protects the access to element 0.
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_NE(pedidos[0].body.find("\"operacao\":\"delete\""), std::string::npos)
        << pedidos[0].body;
}

// The package has already removed invoice 1 when the receiver answers 500, so a count of 1 means
// the removal was rolled back. The single request shows that the run stopped there and didn't try
// the other rows.
TEST_F(DesfazerWeb, AWebhookRefusalRollsItsRowBack) {
    Webhook(500);
    Desfaz("Erro ao comunicar com o WebHooks \r", true);
    EXPECT_EQ(Notas(1), 1);
    EXPECT_EQ(Notas(2), 1);
    EXPECT_EQ(receptor.Requests().size(), 1u);
}

TEST_F(DesfazerWeb, TheUndoneSalesRetainedUnitsGoBackToTheOtherSalesOfTheItem) {
    // 100 units bought; the undone sale (note 1) used 30, notes 7 and 8 of
    // other loads 20 and 10.
    Exec(
        "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
        "CODIGO_MATERIAL, QUANTIDADE) VALUES (1, 70, 10, 100)");
    // UNIDADES_DISPONIVEIS is a running balance of the 100 units: 100 - 30 = 70, then 70 - 20 =
    // 50, then 50 - 10 = 40.
    Exec(
        "INSERT INTO VELTA_VEN.CONTROLE_ICMSST_RETIDO (ID_CONTROLE_ICMSST_RETIDO, "
        "SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, SEQUENCIAL_NOTA_SAIDA, UNIDADES_UTILIZADAS, "
        "UNIDADES_DISPONIVEIS) VALUES (1, 70, 10, 1, 30, 70), (2, 70, 10, 7, 20, 50), (3, 70, 10, "
        "8, 10, 40)");
    // With invoices 2 and 3 authorised, only invoice 1 is ticked when the console opens. The
    // select-all button is left alone here, because ticking the other two would have the whole
    // undo refused.
    Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL IN (2, 3)");
    // Only the note in typing is ticked.
    AoAbrirWeb(ui, [](TF_eDoc& c) { Click(c.btnDesfazer); });
    ui->ExpectMessage("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?")
        .Answer(ui::mrYes);
    ui->ExpectMessage("Processamento Concluído!");
    CriaWeb().gerenciarRomaneio();
    EXPECT_EQ(Notas(1), 0);
    // 70 is the 100 bought less the 20 and 10 that notes 7 and 8 still use. It is not the old
    // balance of 50 plus the 30 given back, which would be 80.
    EXPECT_EQ(Conta("SELECT UNIDADES_DISPONIVEIS FROM VELTA_VEN.CONTROLE_ICMSST_RETIDO WHERE "
                    "ID_CONTROLE_ICMSST_RETIDO = 2"),
              70);
    // The undone sale's own control row goes away with the invoice.
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_VEN.CONTROLE_ICMSST_RETIDO WHERE "
                    "SEQUENCIAL_NOTA_SAIDA = 1"),
              0);
}

// One authorised invoice among the ticked ones refuses them all: invoice 1 is in typing and still
// stays. No question is expected, as the refusal comes before the confirmation.
TEST_F(DesfazerWeb, OnlyInvoicesInTypingMayBeUndone) {
    Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 2");
    AoAbrirWeb(ui, [](TF_eDoc& c) {
        c.b_SelecionarTodos.Click();
        Click(c.btnDesfazer);
    });
    ui->ExpectMessage("Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!");
    CriaWeb().gerenciarRomaneio();
    EXPECT_EQ(Notas(1), 1);
}

// ---- the expedition file and the carrier's e-mail --------------------------------

class ExpedicaoWeb : public ExpedicaoArquivoTest {
protected:
    // The data forms a chain that the e-mail depends on: client 950 has the sending switched on
    // and points to layout 62, its entity has two billing addresses, and the company's parameter
    // points to text 70 of process 7. A break in any link changes what is queued.
    void SetUp() override {
        ExpedicaoArquivoTest::SetUp();
        Caixa(1, "ABC", "L1", "1234.5", "2", "05/03/2024");
        Layout(62, "E", {{"PESO_LIQUIDO", "999990,00"}, {"DATA_PRODUCAO", "dd/mm/yyyy"}});
        Exec(
            "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE, "
            "ENVIAR_ARQUIVO_EXPEDICAO_EMAIL, ID_LAYOUT_ARQUIVO_EXP_REC) VALUES (950, 'ACOUGUE "
            "CENTRAL', 950, 1, 62)");
        Exec(
            "INSERT INTO VELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, "
            "EMAIL) VALUES (1, 950, 'FA', 'compras@acougue.com.br'), (2, 950, 'FA', "
            "'recebimento@acougue.com.br')");
        Exec(
            "INSERT INTO VELTA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, "
            "REMETENTE_DEFAULT) VALUES (7, 'Arquivo Expedição', 'expedicao@frigorifico.com.br')");
        Exec(
            "INSERT INTO VELTA.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, "
            "MENSAGEM) VALUES (70, 7, 'Expedição', 'Segue o arquivo da expedição.')");
        Exec(
            "UPDATE VELTA_VEN.PARAMETROS SET ID_AUTO_TEXTO_EXPED_FAT_EMAIL = 70 WHERE "
            "CODIGO_EMPRESA = 1");
        // Created directly and never opened through the manager, since these tests call the
        // console's methods themselves.
        web = ui::Create<TF_eDoc>(nullptr);
    }
    void TearDown() override {
        // Freed first, while the fixture that its queries work on is still up.
        ui::Free(web);
        ExpedicaoArquivoTest::TearDown();
    }
    // Selects invoices as the console would, through key list 1. The list is emptied first so that
    // a second call in a test doesn't add to the earlier choice. The returned query belongs to web
    // and is valid only as long as web is.
    db::Query& SelecaoWeb(std::initializer_list<int> ids) {
        LimpaClausulaIn(1);
        for (int id : ids)
            InsereClausulaIn(1, id);
        // A query that is already open would keep its old rows; closing and opening it reads the
        // new list.
        web->Q_NFeSelecionada.Close();
        web->Q_NFeSelecionada.Open();
        return web->Q_NFeSelecionada;
    }
    std::vector<std::string> LinhasWeb(const std::string& sql) { return test::Linhas(Db(), sql); }
    std::vector<std::string> LogWebExpedicao() { return LinhasLogWeb(*web); }
    TF_eDoc* web = nullptr;
};

// Two addresses must give two queue rows, each with its own copy of the attachment. CHAVE holds
// the invoice's key, 901, while the file name carries its number, 4711.
TEST_F(ExpedicaoWeb, ACsvLayoutIsQueuedToEachBillingAddressAndTheFileDeleted) {
    web->enviarLayoutExpedicaoEmail(SelecaoWeb({kNota}));
    EXPECT_EQ(LinhasWeb("SELECT ID_PROCESSO_NOTIFICACAO || '|' || DESTINATARIO || '|' || CHAVE "
                        "FROM VELTA.NOTIFICACAO ORDER BY ID_NOTIFICACAO"),
              (std::vector<std::string>{"7|compras@acougue.com.br|901",
                                        "7|recebimento@acougue.com.br|901"}));
    // The layout's masks at work: weight 1234.5 under "999990,00" becomes 1234,50, and the date is
    // written as day, month, year. Only the layout's two columns appear, though the box has more
    // data.
    const std::string csv = "Peso Líquido;Data de Produção\r\n1234,50;05/03/2024\r\n";
    const auto anexos = LinhasWeb("SELECT ANEXO FROM VELTA.NOTIFICACAO_ANEXO");
    ASSERT_EQ(anexos.size(), 2u);
    for (const std::string& a : anexos)
        EXPECT_EQ(rtl::Win1252ToUtf8(a), csv);
    // DISTINCT folds the two attachments into one line, so both must have the same name.
    EXPECT_EQ(LinhasWeb("SELECT DISTINCT NOME_ARQUIVO FROM VELTA.NOTIFICACAO_ANEXO"),
              std::vector<std::string>{"EXPEDICAO_NF4711.csv"});
    // Once queued, the content lives in the attachment table and the file on disk has no further
    // use.
    EXPECT_FALSE(std::filesystem::exists(os::TemporaryFolder() + "/EXPEDICAO_NF4711.csv"));
    EXPECT_EQ(LogWebExpedicao().back(), "0|Envio de email com o Layout da Expedição finalizado.");

    // An inactive layout: the line that says so, nothing more queued.
    Exec("UPDATE VELTA_VEN.LAYOUT_ARQUIVO_EXP_REC SET ATIVO = 0");
    // Cleared so that the log can be compared whole with the one line of the second run.
    web->RichProgresso.Clear();
    web->enviarLayoutExpedicaoEmail(SelecaoWeb({kNota}));
    EXPECT_EQ(LogWebExpedicao(),
              std::vector<std::string>{
                  "255|Arquivo Expedição não enviado porque o Layout 62 parametrizado nas "
                  "Preferências do Cliente 950 não está Ativo."});
    // The 2 are the rows of the first run.
    EXPECT_EQ(LinhasWeb("SELECT COUNT(*) FROM VELTA.NOTIFICACAO"), std::vector<std::string>{"2"});
}

// 23 invoices make lists of 10, 10 and 3; with two addresses that is 6 messages. The carrier's
// "CO" address is served like its "FA" one.
TEST_F(ExpedicaoWeb, ALoadOf23InvoicesGoesToEachCarrierAddressInListsOfTen) {
    Romaneio(800);
    Exec(
        "UPDATE VELTA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 77, PLACA_VEICULO = "
        "'ABC1D23' WHERE SEQUENCIAL_ROMANEIO = 800");
    Exec(
        "INSERT INTO VELTA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, "
        "ID_ENTIDADE, ENVIAR_EMAIL_TRANSPORTADORA, ID_AUTO_TEXTO) VALUES (77, "
        "'TRANSPORTES RAPIDO LTDA', 960, 1, 80)");
    Exec(
        "INSERT INTO VELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, "
        "EMAIL) VALUES (11, 960, 'FA', 'frota@rapido.com.br'), (12, 960, 'CO', "
        "'sac@rapido.com.br')");
    // The line break is joined in with CHR(13) and CHR(10), because an Oracle literal doesn't
    // interpret backslash escapes. Carrier 77 points to this text by its number, 80.
    Exec(
        "INSERT INTO VELTA.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, "
        "MENSAGEM) VALUES (80, 9, 'Romaneio <sequencial_romaneio>', 'Notas:' || CHR(13) || "
        "CHR(10) || '<lista_dados_notas>')");
    for (int i = 1; i <= 23; ++i)
        Nota(1000 + i, 5000 + i, 800, "A");
    // Only invoice 1001 is selected, yet all 23 are listed: the selection serves to find the load,
    // and the load supplies the invoices.
    web->EnviarEmailTransportadora(SelecaoWeb({1001}));
    const auto mensagens =
        LinhasWeb("SELECT MENSAGEM FROM VELTA.NOTIFICACAO ORDER BY ID_NOTIFICACAO");
    ASSERT_EQ(mensagens.size(), 6u);
    const std::size_t notas[] = {10, 10, 3};
    for (std::size_t i = 0; i < mensagens.size(); ++i) {
        SCOPED_TRACE(i);
        std::size_t n = 0;
        // Counts the invoice lines of one message. The leading spaces and the colon keep the
        // heading "Notas:" from being counted.
        for (std::size_t p = mensagens[i].find("     Nota: "); p != std::string::npos;
             p = mensagens[i].find("     Nota: ", p + 1))
            ++n;
        // Messages come in pairs, each list going to both addresses before the next list starts: i
        // / 2 gives 0, 0, 1, 1, 2, 2, hence 10, 10, 10, 10, 3, 3.
        EXPECT_EQ(n, notas[i / 2]);
        const std::string fim = "CONTINUE...";
        // An ends-with test; the size is checked first because the unsigned subtraction would wrap
        // on a shorter message. Messages 0 to 3 have a list after them and end in the marker,
        // while 4 and 5 close the series without it.
        EXPECT_EQ(mensagens[i].size() >= fim.size() &&
                      mensagens[i].compare(mensagens[i].size() - fim.size(), fim.size(), fim) == 0,
                  i < 4);
    }
    // The web console attaches nothing to the carrier's e-mail.
    EXPECT_EQ(LinhasWeb("SELECT COUNT(*) FROM VELTA.NOTIFICACAO_ANEXO"),
              std::vector<std::string>{"0"});

    // Emptied so that the final count speaks only of the second run.
    Exec("DELETE FROM VELTA.NOTIFICACAO");
    // No text 81 exists, so the console must log the missing text and queue nothing.
    Exec("UPDATE VELTA_VEN.TRANSPORTADORA SET ID_AUTO_TEXTO = 81");
    web->RichProgresso.Clear();
    web->EnviarEmailTransportadora(SelecaoWeb({1001}));
    EXPECT_TRUE(kitconsole::TemLinha(LogWebExpedicao(),
                                     "0|Texto de E-mail da Transportadora (77) não configurado!"));
    EXPECT_EQ(LinhasWeb("SELECT COUNT(*) FROM VELTA.NOTIFICACAO"), std::vector<std::string>{"0"});
}

}  // namespace

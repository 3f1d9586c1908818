// The console's integrations of a load's invoices: the reclassification
// webhook on the billing undo (a local receiver answering 200, 500 or
// stalling), the card pre-authorisation checks against the checkout
// stand-in, the Supplier Pay steps, and the trip-monitoring hook.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>

#include "../EnvioFixture.h"
#include "../KitConsoleFixture.h"
#include "database/packages/Packages.h"
#include "framework/global/KeyLists.h"
#include "peers/common/HttpPeer.h"
#include "peers/trip-service/TripServicePeer.h"
#include "platform/db/Routines.h"
#include "platform/ui/KitGrid.h"
#include "support/checkout/CheckoutPeer.h"

using namespace velta;
using namespace velta::test;
using namespace velta::test::kitconsole;

namespace {

// The console on load 1 with invoices of its own orders.
class IntegracoesTest : public KitConsoleTest {
protected:
    // The flag goes straight to KitConsoleTest. The card fixture passes true; the other fixtures
    // here keep the default false.
    explicit IntegracoesTest(bool onFile = false) : KitConsoleTest(onFile) {}
    // Load 1 must exist before a derived fixture adds its invoices, so each derived SetUp calls
    // this one first.
    void SetUp() override {
        KitConsoleTest::SetUp();
        Romaneio(1);
        Chave14(1);
    }
    // Reads NOTA_FISCAL.SITUACAO, a different column from NOTA_SAIDA.SITUACAO, which the trip
    // tests update directly. The query must find a row for the id.
    std::string SituacaoNota(int id) {
        return Scalar("SELECT SITUACAO FROM VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " +
                      std::to_string(id))
            .AsString();
    }
    // Runs `acao` on the console of load 1 with these invoices in key 1.
    void NoConsole(std::initializer_list<int> notas, std::function<void(TF_eDoc_Nativo&)> acao) {
        // The callback is registered first and runs once gerenciarRomaneio opens the console. It
        // holds `notas` and `acao` by reference, so it must not outlive this call.
        AoAbrir(ui, [&](TF_eDoc_Nativo& f) {
            // Key 1 is emptied first so that the selection is exactly `notas`, whatever the list
            // held when the console opened.
            LimpaClausulaIn(1);
            for (int n : notas)
                InsereClausulaIn(1, n);
            acao(f);
            // The log is copied while the form still exists. If `acao` throws, this line is
            // skipped and `log` keeps its former content, so an action that is expected to throw
            // must catch inside its own lambda.
            log = Log(f);
        });
        Cria().gerenciarRomaneio();
    }
    // Lines of the last NoConsole run, as number, bar and text. The tests match "255|" with
    // failure texts and "32768|" with success texts.
    std::vector<std::string> log;
};

// ---- the reclassification webhook on the billing undo -------------------

struct CasoWebhook {
    // Also becomes the test's name suffix, so names must stay distinct after spaces turn into
    // underscores.
    const char* nome;
    int status;     // the receiver's answer; 0: no resource configured
    // Compared in effect with the 800 ms limit set in SetUp: 3000 runs past it. With 0 no delay is
    // scripted at all.
    int atraso;     // ms before the answer
    // Stated per case because it does not follow from the status: the stalled receiver has status
    // 200 and the undo still fails.
    bool desfeito;  // the undo went through
};

// GoogleTest finds this overload through the argument's namespace, so it must stay beside
// CasoWebhook. Without it a failing case is printed as raw bytes.
void PrintTo(const CasoWebhook& c, std::ostream* os) {
    *os << c.nome;
}

class WebhookDesfazerTest : public IntegracoesTest,
                            public ::testing::WithParamInterface<CasoWebhook> {
protected:
    // Builds an undo that has something to report: item 1 orders product 11 while its batch row
    // carries product 21, both of material 501. The integration row starts with a NULL URL, filled
    // in once the receiver is running.
    void SetUp() override {
        IntegracoesTest::SetUp();
        // Shortens the wait so that the 3000 ms stall fails quickly. The variable belongs to the
        // whole process, hence the unset in TearDown.
        setenv("VELTA_WEBHOOK_TIMEOUT_MS", "800", 1);
        Nota(1, 101, 1, "D");
        // Order 1 shipped a product from another product's batch.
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
                 "INSERT INTO VELTA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, "
                 "SENHA) VALUES (1, 'TavoroniWebhooks', NULL, 'webhook', 'segredo')",
             })
            Exec(sql);
        server.Start();
        db::Params p;
        // The slash is needed because the resource path is stored without a leading one: base, "/"
        // and "webhook/reclassificacao" together give kPath.
        p.CreateParam("URL").SetAsString(server.BaseUrl() + "/");
        // There is no WHERE clause, so every integration row gets this URL. That works while this
        // fixture inserts a single one.
        Db().ExecSQL("UPDATE VELTA_MAT.INTEGRACAO_API SET URL = :URL", p);
    }
    void TearDown() override {
        unsetenv("VELTA_WEBHOOK_TIMEOUT_MS");
        server.Stop();
        IntegracoesTest::TearDown();
    }
    // Must equal "/" plus the path stored in INTEGRACAO_RECURSO, otherwise the scripted handler
    // and delay do not apply to the console's request.
    static constexpr const char* kPath = "/webhook/reclassificacao";
    peers::HttpPeer server;
};

}  // namespace

// Runs the undo once per case. A 200 in time or an unconfigured resource lets it finish; a 500 or
// a timeout must leave the invoice in place.
TEST_P(WebhookDesfazerTest, TheUndoPostsTheLoadAndStopsWhenTheReceiverFails) {
    const CasoWebhook& caso = GetParam();
    // Status 0 leaves out both the resource row and the handler, while the integration row itself
    // remains. This separates "no resource" from "no integration".
    if (caso.status != 0) {
        Exec(
            "INSERT INTO VELTA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, "
            "NOME_RECURSO, STORED_PROCEDURE) VALUES (1, 1, 'Reclassificacao', "
            "'webhook/reclassificacao')");
        peers::Reply r;
        r.status = caso.status;
        r.body = caso.status == 200 ? R"({"status":"OK","message":"recebido"})"
                                    : R"({"status":"Erro","message":"falhou"})";
        // The reply is captured by value because `r` ends with this block, long before the console
        // sends its request.
        server.On("POST", kPath, [r](const peers::RecordedRequest&) { return r; });
        // The stalled case keeps the 200 reply with its OK body, so the delay alone causes the
        // failure.
        if (caso.atraso > 0) {
            peers::Fault f;
            f.delay = std::chrono::milliseconds(caso.atraso);
            server.ScriptFault("POST", kPath, f);
        }
    }
    AoAbrir(ui, [](TF_eDoc_Nativo& f) {
        f.b_SelecionarTodos.Click();
        Click(f.btnDesfazer);
    });
    // The boxes are scripted before gerenciarRomaneio runs, in the order they appear: the
    // question, then either the success text or the communication error.
    ui->ExpectMessage("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?")
        .Answer(ui::mrYes);
    if (caso.desfeito)
        ui->ExpectMessage("Processamento Concluído!");
    else
        ui->ExpectMessageContaining("Erro ao comunicar com o WebHooks \r");
    Cria().gerenciarRomaneio();
    // A completed undo removes the order's NOTA_SAIDA row. A count of 1 shows that the failed
    // webhook stopped the undo before its deletion took effect.
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 1"),
              caso.desfeito ? 0 : 1)
        << caso.nome;
    const auto pedidos = server.Requests();
    if (caso.status == 0) {
        EXPECT_TRUE(pedidos.empty());
    } else {
        // ASSERT, not EXPECT, because front() on an empty list is undefined. The number of posts
        // is left open, and a refused or stalled request must have been recorded too.
        ASSERT_FALSE(pedidos.empty());
        EXPECT_NE(pedidos.front().body.find("ROM1"), std::string::npos) << pedidos.front().body;
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, WebhookDesfazerTest,
                         ::testing::Values(CasoWebhook{"ok", 200, 0, true},
                                           CasoWebhook{"server error", 500, 0, false},
                                           CasoWebhook{"stall", 200, 3000, false},
                                           CasoWebhook{"not configured", 0, 0, true}),
                         [](const ::testing::TestParamInfo<CasoWebhook>& i) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "server error" becomes "server_error".
                             std::string nome = i.param.nome;
                             for (char& c : nome)
                                 if (c == ' ')
                                     c = '_';
                             return nome;
                         });

// ---- card pre-authorisations ------------------------------------------------

namespace {

class CartaoTest : public IntegracoesTest {
protected:
    CartaoTest() : IntegracoesTest(true) {}
    void SetUp() override {
        IntegracoesTest::SetUp();
        Exec(
            "INSERT INTO VELTA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA)"
            " VALUES (7, 'Cielo Checkout', '" +
            peer.BaseUrl() + "/', '" + velta::testing::CheckoutPeer::kClientId + "', '" +
            velta::testing::CheckoutPeer::kClientSecret + "')");
        int id = 70;
        for (const auto& [nome, caminho] : velta::testing::CheckoutPeer::Resources())
            Exec(
                "INSERT INTO VELTA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO,"
                " ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (" +
                std::to_string(id++) + ", 7, '" + nome + "', '" + caminho + "')");
        // Both species have type 'CT'. Species 60 is linked to integration 7 and 61 to none, so 61
        // shows that the card type alone does not bring an invoice into the checks.
        Exec(
            "INSERT INTO VELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO,"
            " TIPO_INTEGRACAO_API, ID_INTEGRACAO_API) VALUES (60, 'Cartão de Crédito', 'CT', 1,"
            " 7), (61, 'Cartão Manual', 'CT', 0, NULL)");
    }
    // An authorised invoice of a card order paid at the checkout.
    void NotaCartao(int id, double total, const std::string& finalizado, int especie = 60) {
        // One id serves as invoice, order and link suffix: id 2 gives invoice number 102, order 2,
        // "lnk-2" and "ord-2". The order with that id must already exist, since it is updated
        // here, not inserted.
        Nota(id, 100 + id, 1, "A");
        const std::string i = std::to_string(id);
        Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET VALOR_TOTAL = " + std::to_string(total) +
             " WHERE ID_NOTA_FISCAL = " + i);
        Exec("UPDATE VELTA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = " + std::to_string(especie) +
             ", ID_LINK = 'lnk-" + i + "', ORDER_NUMBER_LINK = 'ord-" + i +
             "' WHERE SEQUENCIAL_PEDIDO = " + i);
        // The authorised amount is fixed at 10000 cents, that is 100.00, whatever `total` is. A
        // test exceeds it by raising the invoice total.
        peer.Pay("lnk-" + i, "ord-" + i, "AUTHORIZED", 10000, finalizado);
    }
    velta::testing::CheckoutPeer peer;
};

// The checkout's finish date `dias` days before now (ISO 8601, UTC).
std::string HaDias(int dias) {
    // The cast makes the product a time_t, so a large day count does not overflow int. HaDias(1)
    // is exactly 86400 seconds ago.
    const std::time_t t = std::time(nullptr) - static_cast<std::time_t>(dias) * 86400;
    std::tm tm{};
    // UTC is required because the format ends in a literal "Z"; local time would shift the moment
    // by the zone's offset.
    gmtime_r(&t, &tm);
    char texto[32];
    std::strftime(texto, sizeof texto, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return texto;
}

}  // namespace

TEST_F(CartaoTest, AnExpiredOrExceededPreAuthorisationPutsItsInvoiceInProcessing) {
    // The pre-authorisation is valid for 15 days after the payment.
    NotaCartao(1, 100.00, HaDias(1));
    // One day past the 15-day validity with a matching amount, so expiry is the sole reason for
    // its change.
    NotaCartao(2, 100.00, HaDias(16));
    // One cent above the authorised 100.00 and still within validity, which isolates the amount
    // check.
    NotaCartao(3, 100.01, HaDias(1));
    // Expired and far above the amount, so it would fail both checks if its species were examined.
    NotaCartao(4, 500.00, HaDias(16), 61);
    NoConsole({1, 2, 3, 4}, [](TF_eDoc_Nativo& f) {
        // The check must come first: it moves invoices 2 and 3 to "P", which keeps them out of the
        // capture that follows.
        f.consultarVendasCartao();
        f.capturarVendasCartao();
    });
    EXPECT_EQ(SituacaoNota(1), "A");
    EXPECT_EQ(SituacaoNota(2), "P");
    EXPECT_EQ(SituacaoNota(3), "P");
    // Not a species of the checkout: never examined.
    EXPECT_EQ(SituacaoNota(4), "A");
    EXPECT_TRUE(TemLinha(log, "255|A Pré Autorização do Cartão de Crédito do Pedido 2 expirou!"))
        << ::testing::PrintToString(log);
    // Matches the start and a later fragment, leaving the exact formatting of the amounts open.
    bool valor = false;
    for (const auto& l : log)
        valor = valor || (l.rfind("255|O Valor da Nota Fiscal (100", 0) == 0 &&
                          l.find("ultrapassa o valor Pré Autorizado") != std::string::npos);
    EXPECT_TRUE(valor) << ::testing::PrintToString(log);
    // Only the invoice still authorised is captured.
    int capturas = 0;
    // The comparison adds 0 or 1 per request, so a second capture of the same invoice would also
    // break the count.
    for (const auto& r : peer.Requests())
        capturas += r.target.find("/capture") != std::string::npos;
    EXPECT_EQ(capturas, 1);
    EXPECT_TRUE(TemLinha(log, "32768|Integração Vendas Cartão - Transação OK"));
}

// ---- Supplier Pay --------------------------------------------------------------

namespace {

class SupplierPayTest : public IntegracoesTest {
protected:
    void SetUp() override {
        IntegracoesTest::SetUp();
        Exec(
            "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, FORMA_ANALISE_CREDITO) "
            "VALUES (1, 'ACOUGUE CENTRAL', 2), (2, 'MERCADO BOM', NULL)");
        Exec(
            "INSERT INTO VELTA_FIN.TIPO_ANALISE_CREDITO (ID_TIPO_ANALISE_CREDITO, DESCRICAO, "
            "SUPPLIER_ENVIO_NFE_FSDA) VALUES (2, 'Supplier Pay', 0)");
        // Invoices 1 and 2 belong to client 1, whose credit analysis 2 is the Supplier Pay type;
        // invoice 3 belongs to client 2, which has none.
        for (int id : {1, 2, 3}) {
            Nota(id, 100 + id, 1, "A");
            Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = " +
                 std::string(id == 3 ? "2" : "1") +
                 " WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(id));
        }
        // Every order gets a transaction code, invoice 3's included, so a missing code cannot be
        // why that invoice is skipped.
        Exec("UPDATE VELTA_VEN.PEDIDO SET SUPPLIER_CODIGO_TRANSACAO = 'TX-' || SEQUENCIAL_PEDIDO");
    }
    // The routine registry is shared by the process, and the test's replacement refers to its own
    // locals. Registering the package again keeps later tests from calling into a finished one.
    void TearDown() override {
        velta::database::RegisterPkgSupplierPay();
        IntegracoesTest::TearDown();
    }
};

}  // namespace

TEST_F(SupplierPayTest, AFailedBillingLeavesItsInvoiceInProcessingAndTheNextIsBilled) {
    // The service's stand-in inside the package: the first invoice refused.
    std::vector<double> faturadas;
    // Replaces the billing routine alone; the revalidation still runs the package's own code,
    // which the end of the test relies on.
    db::RoutineRegistry::Instance().Register(
        {"VELTA_VEN.PKG_SUPPLIER_PAY.ENVIARFATURAMENTO",
         {{"P_ID_NOTA_FISCAL", db::ParamDirection::Input, std::nullopt}},
         false,
         [&](db::RoutineCall& call) {
             const double id = call.Arg("P_ID_NOTA_FISCAL").AsFloat();
             // Shaped like an Oracle error. The log is later expected without the "ORA-20400: "
             // prefix, so the console's stripping of it is covered too.
             if (id == 1)
                 throw rtl::EDatabaseError("ORA-20400: Supplier Pay recusou a nota NFE 101.");
             faturadas.push_back(id);
             return rtl::Variant::Null();
         }});
    std::string erro;
    NoConsole({1, 2, 3}, [&](TF_eDoc_Nativo& f) {
        f.supplierPayEnviarFaturamento();
        // Caught here so that NoConsole can still copy the log after the revalidation stops.
        try {
            f.supplierPayRevalidarPreAutorizacoes();
        } catch (const std::exception& e) {
            erro = e.what();
        }
    });
    EXPECT_EQ(SituacaoNota(1), "P");
    EXPECT_EQ(SituacaoNota(2), "A");
    // A client without Supplier Pay's credit analysis is never sent.
    EXPECT_EQ(faturadas, std::vector<double>({2}));
    EXPECT_TRUE(TemLinha(log, "255|Supplier Pay recusou a nota NFE 101."))
        << ::testing::PrintToString(log);
    EXPECT_TRUE(TemLinha(log, "32768|Supplier Pay - Faturamento OK"));
    // The package itself: no service is set up, the step stops with its text.
    EXPECT_EQ(erro.rfind("Supplier Pay não configurado: não há serviço para enviar a revalidação "
                         "da pré-autorização da nota NFE 101.",
                         0),
              0u)
        << erro;
}

// ---- trip monitoring ------------------------------------------------------------

TEST_F(IntegracoesTest, AMonitoredLoadOfACompanyWithoutTheTripServiceIsNeverASuccess) {
    Nota(1, 101, 1, "A");
    Nota(2, 102, 1, "A");
    Exec(
        "INSERT INTO VELTA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, "
        "UTILIZA_SISTEMA_MONITORAMENTO) VALUES (1, 'TRANSPORTES RAPIDO', 1)");
    Exec("UPDATE VELTA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 1");
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET SITUACAO = 'I'");
    // Key 1 holds invoice 1 alone, yet setting invoice 2 to 'G' must block the send: the pending
    // check looks at the whole load.
    NoConsole({1}, [this](TF_eDoc_Nativo& f) {
        f.enviarXMLViagensMonitoramento();
        // With a note pending the load is not sent.
        Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 2");
        f.enviarXMLViagensMonitoramento();
    });
    // Company 1 does not send trips (no layout "R"): the sender answers
    // nothing, which the console reports as an error.
    int falhas = 0;
    for (const auto& l : log) {
        EXPECT_EQ(l.find("32768|"), std::string::npos) << l;
        // Whole-line equality, so the error text after the colon must be empty. Two sends with one
        // such line prove that the blocked one logged no error.
        falhas += l == "255|Erro: ";
    }
    EXPECT_EQ(falhas, 1) << ::testing::PrintToString(log);
}

// The kit console's trip hand-off, switched on: the load sent to the SOAP
// trip service after authorisation, its protocol stored; cancelled there
// once none of its invoices is left authorised.
TEST_F(IntegracoesTest, AnAuthorisedLoadGoesToTheTripServiceAndIsCancelledWithItsInvoices) {
    // The user and password given here must match those written to PARAMETROS below.
    peers::TripServicePeer servico{"velta", "s3nha-viagem", "http://tempuri.org"};
    servico.Start();
    Nota(1, 101, 1, "A");
    Exec(
        "INSERT INTO VELTA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, "
        "UTILIZA_SISTEMA_MONITORAMENTO) VALUES (1, 'TRANSPORTES RAPIDO', 1)");
    // The company's city is reached through its CEP: EMPRESA to CEP to CIDADE, so these three
    // steps belong together.
    Exec(
        "INSERT INTO VELTA_FIN.CIDADE (CODIGO_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) "
        "VALUES (1, 'Goiânia', 'GO', 5208707)");
    Exec("INSERT INTO VELTA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('74000000', 1)");
    Exec("UPDATE VELTA_FIS.EMPRESA SET CEP = '74000000' WHERE CODIGO_EMPRESA = 1");
    Exec(
        "INSERT INTO VELTA_FIN.REGIAO_VENDA (ID_REGIAO_VENDA, NOME, SEQUENCIAL_REGIAO_VENDA) "
        "VALUES (1, 'Centro', 1)");
    Exec(
        "UPDATE VELTA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 1, SEQUENCIAL_REGIAO_VENDA = 1");
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET SITUACAO = 'I'");
    Exec(
        "UPDATE VELTA_VEN.PARAMETROS SET UTILIZA_MONITORAMENTO_VIAGEM = 1, LAYOUT_INTEGRACAO = "
        "'R', WEB_SERVICE_URL = '" +
        servico.Url() +
        "', WEB_SERVICE_USUARIO = 'velta', "
        "WEB_SERVICE_SENHA = 's3nha-viagem', CODIGO_CANCELAMENTO = '20020' WHERE CODIGO_EMPRESA = "
        "1");
    std::string enviado;
    NoConsole({1}, [&](TF_eDoc_Nativo& f) {
        f.enviarXMLViagensMonitoramento();
        // Read between the two calls because cancelling changes the status from "A" to "C";
        // afterwards the sent state could no longer be checked.
        enviado = Scalar(
                      "SELECT STATUS_MONITORAMENTO || '|' || PROTOCOLO_ENVIO_MONI FROM "
                      "VELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1")
                      .AsString();
        // All its invoices cancelled: the trip is cancelled at the provider.
        Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET SITUACAO = 'C'");
        f.cancelarViagensMonitoramento();
    });
    EXPECT_TRUE(TemLinha(log, "32768|Envio do XML Concluído!")) << ::testing::PrintToString(log);
    EXPECT_TRUE(TemLinha(log, "32768|987 - Viagem importada com sucesso"));
    EXPECT_EQ(enviado, "A|987");
    EXPECT_TRUE(TemLinha(log, "32768|Integração Viagem Cancelada! 987 - Viagem cancelada"))
        << ::testing::PrintToString(log);
    // Asks the service itself, so a cancellation noted in the log and the load's row but never
    // received would still fail.
    EXPECT_TRUE(servico.Cancelled(987));
    EXPECT_EQ(Scalar("SELECT STATUS_MONITORAMENTO FROM VELTA_VEN.ROMANEIO WHERE "
                     "SEQUENCIAL_ROMANEIO = 1")
                  .AsString(),
              "C");
    servico.Stop();
}

// The web-API console's bank slips and "Documentos" on the demo's billed
// load 2700 (company 2 on the web console): the slips after a send only for
// titles without one (none for the portfolio title, none for a client's
// return in a company that makes no slips for returns), the PlugBoleto
// titles registered at the bank-collection peer, and the trade bills, the
// refused layout and the settled titles of "Documentos".

#include <memory>

#include "../Carga2700Fixture.h"
#include "../EnvioFixture.h"
#include "ConsoleWebFixture.h"
#include "boleto/U_EdocImpressaoBoleto_Console.h"
#include "edoc/kit/GeradorBoletos.h"
#include "edoc/web/U_eDoc.h"
#include "framework/global/KeyLists.h"
#include "framework/reports/U_Preview.h"
#include "peers/bank-collection/BankCollectionPeer.h"
#include "platform/report/Document.h"
#include "platform/ui/Application.h"
#include "support/net/FakeHttpServer.h"

using namespace velta;

namespace {

// Checks which receivable titles of orders 2700 to 2702 get a bank slip, after a send and from the
// "Documentos" button. The send tests pass the dataset of Selecao to processarBoletosEnvio and
// read the outcome through Log and Boletos. The "Documentos" test goes through Console, which
// opens a separate form modally and runs the given action inside it. PlugBoleto redirects the
// account to a local bank-collection peer through environment variables, which TearDown removes
// again.
const char* const kVariaveisPlugBoletoWeb[] = {"HOST_HOMOLOGACAO", "DOWNLOAD_HOMOLOGACAO",
                                               "HOST_PRODUCAO",    "DOWNLOAD_PRODUCAO",
                                               "CNPJ_SH",          "TOKEN_SH",
                                               "CNPJ_CEDENTE",     "CA"};

class BoletosWeb : public Carga2700Test {
protected:
    void SetUp() override {
        Carga2700Test::SetUp();
        setenv("VELTA_KIT_DIR", raiz.c_str(), 1);
        RegistrarGeradorBoletosConsole();
        for (const std::string& n : Linhas("SELECT ID_NOTA_FISCAL FROM VELTA_MAT.NOTA_SAIDA"
                                           " WHERE SEQUENCIAL_PEDIDO IN (2700, 2701, 2702)"))
            nfes.push_back(std::stoi(n));
        ASSERT_EQ(nfes.size(), 3u);
    }
    // Queued messages run while the form still exists, and the form goes before the peers it talks
    // to. web, peer and servidorPeer stay null in a test that never needed them.
    void TearDown() override {
        ui::App().ProcessMessages();
        if (web != nullptr)
            ui::Free(web);
        peer.reset();
        if (servidorPeer)
            servidorPeer->Stop();
        for (const char* nome : kVariaveisPlugBoletoWeb)
            unsetenv((std::string("VELTA_PLUGBOLETO_") + nome).c_str());
        // The registration outlives the fixture, so an empty one replaces the generator SetUp
        // installed.
        RegistrarGeradorBoletos({});
        RegistrarVisualizadorDuplicatas({});
        unsetenv("VELTA_KIT_DIR");
        SlipsTest::TearDown();
        // The fixture puts back an unset temporary folder as an empty one.
        if (const char* tmp = getenv("TMPDIR"); tmp != nullptr && *tmp == '\0')
            unsetenv("TMPDIR");
    }
    // Created on first use and kept until TearDown, so Selecao, Log and the call under test share
    // one form and one log.
    TF_eDoc& Web() {
        if (web == nullptr)
            web = ui::Create<TF_eDoc>(nullptr);
        return *web;
    }
    // The invoice ids are stored under key 1 before the dataset is closed and reopened; a dataset
    // left open would still show the rows of the previous call.
    db::Query& Selecao() {
        Chave(1, nfes);
        Web().Q_NFeSelecionada.Close();
        Web().Q_NFeSelecionada.Open();
        return Web().Q_NFeSelecionada;
    }
    std::vector<std::string> Log() {
        std::vector<std::string> l;
        for (const auto& r : Web().RichProgresso.RichLines())
            l.push_back(std::to_string(r.Attributes.TextColor) + "|" + r.Text);
        return l;
    }
    // The stored slips of the titles of orders 2700, 2701 and 2702.
    std::string Boletos() {
        // One count for each title, in the order of the order numbers: "1,0,1" is a slip for 2700,
        // none for 2701 and one for 2702. Being a count and not a flag, it would show a slip made
        // twice as 2.
        std::string r;
        for (const std::string& n : Linhas(
                 "SELECT (SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER_BOLETO B"
                 "   WHERE B.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER)"
                 " FROM VELTA_FIN.TITULO_RECEBER TR JOIN VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT"
                 "   ON RT.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER"
                 " WHERE RT.SEQUENCIAL_PEDIDO IN (2700, 2701, 2702) ORDER BY RT.SEQUENCIAL_PEDIDO"))
            r += (r.empty() ? "" : ",") + n;
        return r;
    }
    // The bank-collection peer behind the PlugBoleto settings.
    void PlugBoleto() {
        peer = std::make_unique<peers::BankCollectionPeer>(
            peers::BankCollectionAccount{"11222333000181", "00112233445566778899aabbccddeeff"},
            pki.ServerOptions(false));
        peer->Start();
        const std::string servico = "127.0.0.1:" + std::to_string(peer->Service().Port());
        const std::string download = "127.0.0.1:" + std::to_string(peer->Download().Port());
        // Matched by position with kVariaveisPlugBoletoWeb: index 4, for example, sets
        // VELTA_PLUGBOLETO_CNPJ_SH to 11222333000181. The loop runs over the names, so a new name
        // needs its value at the same place here. The homologation and production hosts are the
        // same local ports, so either environment reaches the peer, and the CNPJ and token at 4
        // and 5 must equal the account the peer was built with.
        const std::string valores[] = {servico,          download,
                                       servico,          download,
                                       "11222333000181", "00112233445566778899aabbccddeeff",
                                       "99888777000166", pki.ca.certificateFile};
        for (std::size_t i = 0; i < std::size(kVariaveisPlugBoletoWeb); ++i)
            setenv((std::string("VELTA_PLUGBOLETO_") + kVariaveisPlugBoletoWeb[i]).c_str(),
                   valores[i].c_str(), 1);
        Exec(
            "UPDATE VELTA_FIN.CONTA_CORRENTE SET ID_CONTA_PLUGBOLETO = 1 WHERE "
            "SEQUENCIAL_CONTA_CORRENTE = 5002");
    }
    // Company 2 on the web console against the document server, load 2700
    // with every invoice ticked, then `acao`.
    void Console(const std::function<void(TF_eDoc&)>& acao) {
        // Only the first call in a test starts the server and inserts the parameters; the
        // "Documentos" test calls Console three times and would otherwise insert company 2's row
        // again. The port returned here goes into EDOC_PORTA, and 'DEMO' has to be the same group
        // on both sides.
        if (!servidor) {
            testPki = std::make_unique<velta::testing::TestPki>(raiz);
            const int porta = velta::test::IniciaServidorWeb(*testPki, sim, servidor, servidorPeer,
                                                             365, "11222333000181", "DEMO");
            // The server knows the company by a CNPJ of valid check digits.
            Exec(
                "UPDATE VELTA_FIS.EMPRESA SET CGC = '11.222.333/0001-81' WHERE CODIGO_EMPRESA = 2");
            Exec(
                "INSERT INTO VELTA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, "
                "IDENTIFICACAO_AMBIENTE_NFE, VERSAO_XML, QTD_DIAS_NOTIFICACAO, EDOC_HOST, "
                "EDOC_PORTA, EDOC_GRUPO, EDOC_USUARIO, EDOC_SENHA, EDOC_DELIMITADOR) VALUES (2, "
                "'M', 2, '4.00', 50, '127.0.0.1', '" +
                std::to_string(porta) + "', 'DEMO', 'velta', 'segredo', '|')");
            Exec("UPDATE VELTA_VEN.PARAMETROS SET UTILIZA_NFE = 1 WHERE CODIGO_EMPRESA = 2");
        }
        // The list is emptied first because Console may run several times in a test, and the
        // orders would otherwise pile up.
        LimpaClausulaIn(14);
        InsereClausulaIn(14, 2700);
        InsereClausulaIn(14, 2701);
        // Queued before gerenciarRomaneio, which opens the form modally. The final click on B_Sair
        // closes it, so that call can return.
        ui->ExpectModal("TF_eDoc", [acao](ui::Form& form) {
            auto& f = dynamic_cast<TF_eDoc&>(form);
            f.b_SelecionarTodos.Click();
            acao(f);
            velta::test::Click(f.B_Sair);
        });
        auto* console = dynamic_cast<TF_eDoc*>(criarGerenciadorEdoc(0, 2));
        ASSERT_NE(console, nullptr);
        console->gerenciarRomaneio();
        ui::Free(console);
    }

    TF_eDoc* web = nullptr;
    std::vector<int> nfes;
    velta::testing::HttpTestPki pki;
    std::unique_ptr<peers::BankCollectionPeer> peer;
    std::unique_ptr<velta::testing::TestPki> testPki;
    // Members are destroyed in reverse order, so servidorPeer goes before servidor, and servidor
    // before the simulator it was started with. Keep this order when adding members.
    peers::SefazSimulator sim{{velta::test::Esquemas(), 2}};
    std::unique_ptr<peers::docserver::DocumentServer> servidor;
    std::unique_ptr<peers::HttpPeer> servidorPeer;
};

// Each text item ends in a line break, so a phrase is found only if the report prints it as one
// item.
std::string TextoPrevia(const report::Document& d) {
    std::string r;
    for (int p = 0; p < d.PageCount(); ++p)
        for (const std::string& t : d.Texts(p))
            r += t + "\n";
    return r;
}

}  // namespace

TEST_F(BoletosWeb, AfterASendOnlyTitlesWithoutASlipGetOneBetweenTheTwoLogLines) {
    EXPECT_EQ(Boletos(), "0,0,0");
    Web().processarBoletosEnvio(Selecao());
    const auto log = Log();
    // The search for the closing line starts at this hit, so the two lines must also come in this
    // order.
    const auto inicio =
        std::find(log.begin(), log.end(), "0|Iniciando geração e envio dos Boletos...");
    ASSERT_NE(inicio, log.end()) << ::testing::PrintToString(log);
    EXPECT_NE(std::find(inicio, log.end(), "32768|Geração dos Boletos Concluída..."), log.end());
    // The portfolio title (2701) gets none; a second send none twice.
    EXPECT_EQ(Boletos(), "1,0,1");
    Web().processarBoletosEnvio(Selecao());
    EXPECT_EQ(Boletos(), "1,0,1");
    EXPECT_TRUE(Linhas("SELECT 1 FROM VELTA.CLAUSULA_IN WHERE CHAVE IN (7, 9)").empty());
}

TEST_F(BoletosWeb, AClientsReturnGetsNoSlipInACompanyThatMakesNoneForReturns) {
    // Only the origin of order 2702's invoice differs from the test above, and its slip drops from
    // 1 to 0.
    Exec(
        "UPDATE VELTA_NFE.NOTA_FISCAL SET ORIGEM = 'DE' WHERE ID_NOTA_FISCAL IN (SELECT "
        "ID_NOTA_FISCAL FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 2702)");
    Web().processarBoletosEnvio(Selecao());
    EXPECT_EQ(Boletos(), "1,0,0");
}

TEST_F(BoletosWeb, APlugBoletoAccountRegistersTheTitlesAtTheBankCollectionService) {
    PlugBoleto();
    // With the bank numbers cleared, a number found afterwards can only have been drawn by this
    // send.
    Exec("UPDATE VELTA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = NULL");
    Web().processarBoletosEnvio(Selecao());
    const auto log = Log();
    // Guards the index below: with fewer than three lines the unsigned log.size() - 3 would wrap
    // around.
    ASSERT_GE(log.size(), 3u) << ::testing::PrintToString(log);
    EXPECT_EQ(log[log.size() - 3], "0|Incluindo Boletos no PlugBoleto. Por Favor, Aguarde...");
    // Bank numbers drawn, both titles registered, their PDFs stored once.
    EXPECT_EQ(Linhas("SELECT TR.NUMERO_TITULO_BANCO IS NOT NULL AND TR.ID_INTEGRACAO_PLUGBOLETO IS"
                     " NOT NULL FROM VELTA_FIN.TITULO_RECEBER TR JOIN"
                     " VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_TITULO_RECEBER"
                     " = TR.SEQUENCIAL_TITULO_RECEBER WHERE RT.SEQUENCIAL_PEDIDO IN (2700, 2702)"),
              (std::vector<std::string>{"1", "1"}));
    EXPECT_EQ(Boletos(), "1,0,1");
    EXPECT_TRUE(Linhas("SELECT 1 FROM VELTA.CLAUSULA_IN WHERE CHAVE IN (9, 10, 12, 13)").empty());
}

// "padrao" previews the library's bills; another name is refused in upper
// case; settled titles make no slip; a PlugBoleto account only registers.
TEST_F(BoletosWeb, DocumentosFollowsTheLayoutTheTitlesAndTheAccount) {
    Exec("UPDATE VELTA.CONFIG_VELTA SET IMPRIME_DUPLICATA = 'padrao'");
    // 2701 stays unsettled, but as the portfolio title it gets no slip anyway; settling the other
    // two leaves nothing to print.
    Exec(
        "UPDATE VELTA_FIN.TITULO_RECEBER SET DATA_BAIXA = TRUNC(SYSDATE) WHERE "
        "SEQUENCIAL_TITULO_RECEBER IN (SELECT RT.SEQUENCIAL_TITULO_RECEBER FROM "
        "VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT WHERE RT.SEQUENCIAL_PEDIDO IN (2700, 2702))");
    std::string previa;
    Console([&](TF_eDoc& f) {
        ASSERT_TRUE(f.btnDocumentos.Visible());
        ui->ExpectModal("TF_Preview", [&previa](ui::Form&) {
            // The pages may not have been generated when the modal opens, and with none the text
            // would be empty.
            if (F_Preview->ppViewer1.PageCount() == 0)
                F_Preview->ppViewer1.GeneratePages();
            previa = TextoPrevia(F_Preview->ppViewer1.Pages());
            velta::test::Click(F_Preview->B_Sair);
        });
        ui->ExpectMessage(
            "Os Títulos a Receber estão baixados! Para reimprimir os boletos precisa ser feito "
            "direto no programa de Títulos a Receber.");
        velta::test::Click(f.btnDocumentos);
        EXPECT_TRUE(f.btnDocumentos.Enabled());
    });
    // The bill's amount in words, 11.970,00.
    EXPECT_NE(previa.find("**onze mil novecentos e setenta reais**"), std::string::npos) << previa;
    EXPECT_EQ(Boletos(), "0,0,0");

    Exec("UPDATE VELTA.CONFIG_VELTA SET IMPRIME_DUPLICATA = 'Layout x'");
    Console([&](TF_eDoc& f) {
        ui->ExpectMessage(
            "Layout de Duplicata (LAYOUT X) não homologado para o eDoc! Verifique os parametros "
            "de configuração do sistema.");
        velta::test::Click(f.btnDocumentos);
    });

    // The titles are open again, but IMPRIME_DUPLICATA still holds 'Layout x'. No refusal is
    // expected all the same: with a PlugBoleto account the button goes to the registration, whose
    // message is the first line of the cleared log.
    Exec("UPDATE VELTA_FIN.TITULO_RECEBER SET DATA_BAIXA = NULL");
    PlugBoleto();
    Console([&](TF_eDoc& f) {
        f.RichProgresso.Clear();
        velta::test::Click(f.btnDocumentos);
        const auto linhas = f.RichProgresso.RichLines();
        ASSERT_FALSE(linhas.empty());
        EXPECT_EQ(linhas.front().Text, "Incluindo Boletos no PlugBoleto. Por Favor, Aguarde...");
    });
    EXPECT_EQ(Boletos(), "1,0,1");
    EXPECT_TRUE(
        Linhas("SELECT 1 FROM VELTA.CLAUSULA_IN WHERE CHAVE IN (7, 8, 9, 10, 12, 13)").empty());
}

// The PlugBoleto slips of the console's authorised invoices: registered at
// the bank-collection peer with the outcome in the log, fetched once per
// title and stored with origin "A", the first previewed; the run's key lists
// end empty.

#include <cstdlib>

#include "../Carga2700Fixture.h"
#include "boleto/U_EdocImpressaoBoleto_Console.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "peers/bank-collection/BankCollectionPeer.h"
#include "platform/ui/HeadlessBackend.h"
#include "support/net/FakeHttpServer.h"

namespace {

// Calls the console's slip step directly against a local bank-collection peer, without going
// through enviarNFe. SetUp starts the peer, passes its ports and credentials on through
// environment variables and collects the invoice ids. The test hands those invoices to
// gerarBoletosAposEnvio and compares the log, the title rows and the key lists with what one run
// should leave. The peer has to be started before the variables are written, because they carry
// its ports. TearDown withdraws the variables and the generator registration.
const char* const kVariaveisPlugBoleto[] = {"HOST_HOMOLOGACAO", "DOWNLOAD_HOMOLOGACAO", "CNPJ_SH",
                                            "TOKEN_SH",         "CNPJ_CEDENTE",         "CA"};

class PlugBoletoConsoleTest : public Carga2700Test {
protected:
    void SetUp() override {
        Carga2700Test::SetUp();
        setenv("VELTA_KIT_DIR", raiz.c_str(), 1);
        RegistrarGeradorBoletosConsole();
        peer = std::make_unique<velta::peers::BankCollectionPeer>(
            velta::peers::BankCollectionAccount{"11222333000181",
                                                "00112233445566778899aabbccddeeff"},
            pki.ServerOptions(false));
        peer->Start();
        // Paired by index with kVariaveisPlugBoleto: a name added there needs its value at the
        // same position here, or the loop below would read past the end of this array.
        const std::string valores[] = {"127.0.0.1:" + std::to_string(peer->Service().Port()),
                                       "127.0.0.1:" + std::to_string(peer->Download().Port()),
                                       "11222333000181",
                                       "00112233445566778899aabbccddeeff",
                                       "99888777000166",
                                       pki.ca.certificateFile};
        for (std::size_t i = 0; i < std::size(kVariaveisPlugBoleto); ++i)
            setenv((std::string("VELTA_PLUGBOLETO_") + kVariaveisPlugBoleto[i]).c_str(),
                   valores[i].c_str(), 1);
        for (const std::string& n : Linhas("SELECT ID_NOTA_FISCAL FROM VELTA_MAT.NOTA_SAIDA"
                                           " WHERE SEQUENCIAL_PEDIDO IN (2700, 2701, 2702)"))
            nfes.push_back(std::stoi(n));
        console = velta::ui::Create<TF_eDoc_Nativo>(nullptr);
    }
    void TearDown() override {
        // The console goes first, so the peer outlives the object that talks to it.
        velta::ui::Free(console);
        peer.reset();
        for (const char* nome : kVariaveisPlugBoleto)
            unsetenv((std::string("VELTA_PLUGBOLETO_") + nome).c_str());
        // An empty generator replaces the one registered in SetUp, which no member of this fixture
        // holds and which would otherwise stay for later tests.
        RegistrarGeradorBoletos({});
        unsetenv("VELTA_KIT_DIR");
        SlipsTest::TearDown();
    }
    velta::db::Query& NotasSelecionadas() {
        // The ids go into key list 1 before the query is reopened, since a query left open would
        // keep the rows of its earlier run.
        Chave(1, nfes);
        console->Q_NFeSelecionada.Close();
        console->Q_NFeSelecionada.Open();
        return console->Q_NFeSelecionada;
    }
    std::vector<std::string> LogConsole() {
        std::vector<std::string> l;
        // Colour and text are joined so that one string comparison checks both: text "x" in colour
        // 0 becomes "0|x".
        for (const auto& r : console->RichProgresso.RichLines())
            l.push_back(std::to_string(r.Attributes.TextColor) + "|" + r.Text);
        return l;
    }

    velta::testing::HttpTestPki pki;
    std::unique_ptr<velta::peers::BankCollectionPeer> peer;
    std::vector<int> nfes;
    TF_eDoc_Nativo* console = nullptr;
};

TEST_F(PlugBoletoConsoleTest, TheSlipTitlesAreRegisteredStoredOnceAndTheKeysCleared) {
    // Gives one string per title, such as "123|abc|A1": bank number, integration id, then the
    // lowest origin followed by the number of stored slips. A slip stored twice would end in "A2".
    const char* const titulos =
        "SELECT TR.NUMERO_TITULO_BANCO || '|' || TR.ID_INTEGRACAO_PLUGBOLETO || '|' ||"
        " (SELECT MIN(B.ORIGEM) || COUNT(*) FROM VELTA_FIN.TITULO_RECEBER_BOLETO B"
        "   WHERE B.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER)"
        " FROM VELTA_FIN.TITULO_RECEBER TR JOIN VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT"
        "   ON RT.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER"
        " WHERE RT.SEQUENCIAL_PEDIDO IN (2700, 2702) ORDER BY RT.SEQUENCIAL_PEDIDO";
    for (const char* tipo : {"PM", "PA", "PG"}) {
        SCOPED_TRACE(tipo);
        // Slips, history and integration ids are wiped for each type, otherwise the titles would
        // still count as registered from the round before.
        Exec("DELETE FROM VELTA_FIN.TITULO_RECEBER_BOLETO");
        Exec("DELETE FROM VELTA_FIN.HISTORICO_PLUGBOLETO");
        Exec("UPDATE VELTA_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = NULL");
        // "PG" is not written as such: it becomes remittance type "SM" with account id 1, while
        // "PM" and "PA" are stored unchanged with a NULL id.
        Exec(std::string("UPDATE VELTA_FIN.CONTA_CORRENTE SET ID_CONTA_PLUGBOLETO = ") +
             (std::string(tipo) == "PG" ? "1" : "NULL") + ", TIPO_REMESSA = '" +
             (std::string(tipo) == "PG" ? "SM" : tipo) +
             "' WHERE SEQUENCIAL_CONTA_CORRENTE = 5002");
        console->RichProgresso.Clear();
        console->gerarBoletosAposEnvio(NotasSelecionadas());
        const auto log = LogConsole();
        const auto linhas = Linhas(titulos);
        ASSERT_EQ(linhas.size(), 2u);
        // Stops here on a short log, because size() - 3 is unsigned and would wrap round to a huge
        // index.
        ASSERT_GE(log.size(), 3u) << ::testing::PrintToString(log);
        EXPECT_EQ(log[log.size() - 3], "0|Incluindo Boletos no PlugBoleto. Por Favor, Aguarde...");
        for (std::size_t i = 0; i < 2; ++i) {
            const std::string numero = linhas[i].substr(0, linhas[i].find('|'));
            EXPECT_FALSE(numero.empty());
            // The last two log lines must follow the order of the title query: with 10 lines, the
            // heading is at 7 and the titles at 8 and 9.
            EXPECT_EQ(log[log.size() - 2 + i],
                      "32768|Boleto com título nosso número " + numero + " foi incluído.");
            EXPECT_EQ(linhas[i].substr(linhas[i].rfind('|')), "|A1");
        }
        // Two titles leave four history rows; the count holds per round because the table was
        // emptied above.
        EXPECT_EQ(Linhas("SELECT COUNT(*) FROM VELTA_FIN.HISTORICO_PLUGBOLETO"),
                  std::vector<std::string>{"4"});
        EXPECT_TRUE(
            Linhas("SELECT 1 FROM VELTA.CLAUSULA_IN WHERE CHAVE IN (9, 10, 12, 13)").empty());
        // A second run sends nothing again and stores nothing twice.
        console->gerarBoletosAposEnvio(NotasSelecionadas());
        // Compares whole strings, so a new integration id or a second stored slip would both show
        // up as a difference.
        EXPECT_EQ(Linhas(titulos), linhas);
    }
}

}  // namespace

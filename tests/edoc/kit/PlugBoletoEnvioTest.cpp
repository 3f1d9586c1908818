// A demo load billed on a bank-collection slip account ("PM", "PA" and
// "PG"), its NF-e sent in the kit console and authorised by the SEFAZ
// simulator: the titles are then registered at the bank-collection peer
// with their lines in the console's log, their PDFs stored with origin "A"
// and the first one previewed; the run's key lists end empty.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "../EnvioFixture.h"
#include "boleto/U_EdocImpressaoBoleto_Console.h"
#include "database/demo/DemoDatabase.h"
#include "edoc/kit/GeradorBoletos.h"
#include "framework/global/KeyLists.h"
#include "peers/bank-collection/BankCollectionPeer.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "support/db/TestDatabase.h"
#include "support/fiscal/TestPki.h"
#include "support/net/FakeHttpServer.h"
#include "support/ui/ScriptedUi.h"

using namespace velta;
using namespace velta::test;

namespace {

const char* const kAmbientePlugBoletoEnvio[] = {"HOST_HOMOLOGACAO", "DOWNLOAD_HOMOLOGACAO",
                                                "HOST_PRODUCAO",    "DOWNLOAD_PRODUCAO",
                                                "CNPJ_SH",          "TOKEN_SH",
                                                "CNPJ_CEDENTE",     "CA"};

class PlugBoletoEnvioTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // The database file must exist before the connection below is opened on it, and the
        // company is set on that same connection before other statements run.
        velta::database::demo::CreateDemoDatabase(pasta / "demo.db", "TESTE",
                                                  velta::testing::SchemaTemplate());
        base.Params().Add("SERVER NAME=" + (pasta / "demo.db"));
        base.Open();
        base.ExecSQL("BEGIN VELTA.PKG_VELTA.SET_EMPRESA(1); END;");
        local = std::make_unique<SefazLocal>(pasta.Path(), pki);
        setenv("VELTA_KIT_DIR", pasta.Path().c_str(), 1);
        // Whether TMPDIR existed is kept apart from its value, since an empty string alone could
        // not tell an unset variable from an empty one.
        tinhaTmp = getenv("TMPDIR") != nullptr;
        tmpAnterior = tinhaTmp ? getenv("TMPDIR") : "";
        setenv("TMPDIR", pasta.Path().c_str(), 1);
        // The desktop opener only writes down the file it is given.
        const std::string bin = pasta / "bin";
        std::filesystem::create_directories(bin);
        {
            // The inner block closes the stream before the script is made executable, so its text
            // is on disk and no write handle is left open when it is run.
            std::ofstream s(bin + "/xdg-open");
            // Appends its first argument as one line per call, so the number of lines in
            // abertos.log is the number of times the opener was called.
            s << "#!/bin/sh\necho \"$1\" >> " << (pasta / "abertos.log") << "\n";
        }
        std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
        // The null check matters because building a std::string from a null pointer is undefined.
        // The new folder goes in front of the old path so that this xdg-open is found before an
        // installed one.
        caminhoAnterior = getenv("PATH") ? getenv("PATH") : "";
        setenv("PATH", (bin + ":" + caminhoAnterior).c_str(), 1);
        db::Params p;
        // The certificate path is bound as a parameter, so its characters need no quoting inside
        // the SQL text.
        p.CreateParam("CAMINHO").SetAsString(
            pki.CompanyPkcs12("FRIGORIFICO DEMONSTRACAO LTDA", "11222333000181", "demo-senha"));
        base.ExecSQL(
            "UPDATE VELTA_NFE.PARAMETROS SET CAMINHO_CERTIFICADO = :CAMINHO, SENHA_CERTIFICADO "
            "= 'demo-senha' WHERE CODIGO_EMPRESA = 1",
            p);
        peer = std::make_unique<peers::BankCollectionPeer>(
            peers::BankCollectionAccount{"11222333000181", "00112233445566778899aabbccddeeff"},
            pkiHttp.ServerOptions(false));
        peer->Start();
        const std::string servico = "127.0.0.1:" + std::to_string(peer->Service().Port());
        const std::string download = "127.0.0.1:" + std::to_string(peer->Download().Port());
        // Follows the order of kAmbientePlugBoletoEnvio, eight entries each. The two local
        // addresses appear twice so that the homologation and the production names both lead to
        // this peer.
        const std::string valores[] = {servico,          download,
                                       servico,          download,
                                       "11222333000181", "00112233445566778899aabbccddeeff",
                                       "99888777000166", pkiHttp.ca.certificateFile};
        for (std::size_t i = 0; i < std::size(kAmbientePlugBoletoEnvio); ++i)
            setenv((std::string("VELTA_PLUGBOLETO_") + kAmbientePlugBoletoEnvio[i]).c_str(),
                   valores[i].c_str(), 1);
        RegistrarGeradorBoletosConsole();
        // The cast gives access to the members of TF_eDoc_Nativo that the test uses, such as
        // enviarNFe and Q_NFeSelecionada.
        console = dynamic_cast<TF_eDoc_Nativo*>(criarGerenciadorEdoc(0, 1));
        console->FNumeroTentativas = 0;
    }
    void TearDown() override {
        // The console is freed while the peer, the local SEFAZ and the database still exist; the
        // last two are members and go only after TearDown.
        ui::Free(console);
        peer.reset();
        RegistrarGeradorBoletos({});
        for (const char* nome : kAmbientePlugBoletoEnvio)
            unsetenv((std::string("VELTA_PLUGBOLETO_") + nome).c_str());
        unsetenv("VELTA_KIT_DIR");
        // One that was not set stays unset for the tests after this one.
        if (tinhaTmp)
            setenv("TMPDIR", tmpAnterior.c_str(), 1);
        else
            unsetenv("TMPDIR");
        setenv("PATH", caminhoAnterior.c_str(), 1);
    }
    // The files the desktop opener was given (it runs on its own: waited
    // for a moment).
    std::vector<std::string> Abertos() {
        const std::string log = pasta / "abertos.log";
        // Waits in steps of 20 ms, at most 250 times, so about 5 seconds. If the file never
        // appears, the stream below fails to open and the result is empty, which the caller's size
        // check reports.
        for (int i = 0; i < 250 && !std::filesystem::exists(log); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // The shell creates the log before echo writes to it, so the file can exist while still
        // empty; the pause also leaves room for an unexpected second call to show.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream in(log);
        std::vector<std::string> r;
        for (std::string l; std::getline(in, l);)
            r.push_back(l);
        return r;
    }
    std::vector<std::string> Linhas(const std::string& sql) {
        db::Statement s = base.Prepare(sql);
        s.Bind({});
        std::vector<std::string> r;
        while (s.Step()) {
            std::string l;
            // Columns are joined with a bar and none is put before the first: values 7 and A give
            // "7|A", while a single column comes back bare.
            for (int i = 0; i < s.ColumnCount(); ++i)
                l += (i ? "|" : "") + rtl::VarToStr(s.Value(i));
            r.push_back(l);
        }
        s.Reset();
        return r;
    }

    ScriptedUi ui;
    std::string caminhoAnterior;
    std::string tmpAnterior;
    bool tinhaTmp = false;
    // Declared ahead of pki, which takes its path, and of the database and servers. Members are
    // destroyed in reverse order, so the folder outlasts those that use it.
    velta::testing::TempFolder pasta;
    velta::testing::TestPki pki{pasta.Path()};
    velta::testing::HttpTestPki pkiHttp;
    db::Database base{"Data_Base"};
    std::unique_ptr<SefazLocal> local;
    std::unique_ptr<peers::BankCollectionPeer> peer;
    TF_eDoc_Nativo* console = nullptr;
};

TEST_P(PlugBoletoEnvioTest, TheAuthorisedInvoicesTitlesAreRegisteredStoredAndPreviewed) {
    const std::string tipo = GetParam();
    // Load 7001 billed, its titles on an account of that remittance.
    base.StartTransaction();
    // Billing is committed before the account update further down, which finds its accounts
    // through the titles linked to the load's invoice.
    base.ExecSQL("BEGIN VELTA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(7001); END;");
    base.Commit();
    // Starts at FROM so that it can follow different select lists: it picks the accounts in the
    // update and the titles in the later check.
    const char* const titulos =
        " FROM VELTA_FIN.TITULO_RECEBER TR JOIN VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT"
        "   ON RT.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER"
        " JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = RT.SEQUENCIAL_NOTA_SAIDA"
        " WHERE NS.SEQUENCIAL_ROMANEIO = 7001";
    // "PG" is stored as remittance type "SM" with account id 1; "PM" and "PA" go in as they are,
    // with a NULL id.
    base.ExecSQL(
        std::string("UPDATE VELTA_FIN.CONTA_CORRENTE SET TIPO_REMESSA = '") +
        (tipo == "PG" ? "SM" : tipo) + "', ID_CONTA_PLUGBOLETO = " + (tipo == "PG" ? "1" : "NULL") +
        " WHERE SEQUENCIAL_CONTA_CORRENTE IN (SELECT TR.SEQUENCIAL_CONTA_CORRENTE" + titulos + ")");
    const auto notas =
        Linhas("SELECT ID_NOTA_FISCAL FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 7001");
    ASSERT_EQ(notas.size(), 1u);
    // List 1 is emptied first so that the reopened query selects this invoice alone, without keys
    // left by earlier work.
    LimpaClausulaIn(1);
    InsereClausulaIn(1, std::stoi(notas[0]));
    console->Q_NFeSelecionada.Close();
    console->Q_NFeSelecionada.Open();
    // This single call must lead to the slips as well: the test never asks for them separately.
    console->enviarNFe(console->Q_NFeSelecionada);

    EXPECT_EQ(
        Linhas("SELECT SITUACAO FROM VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + notas[0]),
        std::vector<std::string>{"A"});
    // Each row reads like "123|abc|A1": bank number, integration id, then origin and count of the
    // stored slips.
    const auto registrados =
        Linhas(std::string("SELECT TR.NUMERO_TITULO_BANCO || '|' || TR.ID_INTEGRACAO_PLUGBOLETO "
                           "|| '|' || (SELECT MIN(B.ORIGEM) || COUNT(*) FROM "
                           "VELTA_FIN.TITULO_RECEBER_BOLETO B WHERE B.SEQUENCIAL_TITULO_RECEBER "
                           "= TR.SEQUENCIAL_TITULO_RECEBER)") +
               titulos + " ORDER BY TR.SEQUENCIAL_TITULO_RECEBER");
    // Without a row the loop below would check nothing and pass, and registrados[0] at the end
    // would be out of range.
    ASSERT_FALSE(registrados.empty());
    const auto log = Log(*console);
    std::string texto;
    for (const std::string& l : log)
        texto += l + "\n";
    // The log also holds lines from the sending, so the heading is searched for instead of
    // expected at a fixed place. The title searches start from it, which means a matching line
    // before the heading does not count.
    const auto inicio = std::find(log.begin(), log.end(),
                                  "0|Incluindo Boletos no PlugBoleto. Por Favor, Aguarde...");
    ASSERT_NE(inicio, log.end()) << texto;
    for (std::size_t i = 0; i < registrados.size(); ++i) {
        const std::string numero = registrados[i].substr(0, registrados[i].find('|'));
        EXPECT_FALSE(numero.empty());
        EXPECT_NE(std::find(inicio, log.end(),
                            "32768|Boleto com título nosso número " + numero + " foi incluído."),
                  log.end())
            << texto;
        // The text from the last bar on must be "|A1": exactly one stored slip, with origin "A".
        EXPECT_EQ(registrados[i].substr(registrados[i].rfind('|')), "|A1");
    }
    EXPECT_TRUE(Linhas("SELECT 1 FROM VELTA.CLAUSULA_IN WHERE CHAVE IN (9, 10, 12, 13)").empty());
    // The registration carries the payer's city, state and the cedente's
    // complement, the payment place and the wallet's protest fields.
    for (const auto& [id, corpo] : peer->Registered()) {
        // Parsing throws on a malformed body, which fails the test.
        const auto elemento = nlohmann::ordered_json::parse(corpo);
        // A missing field falls back to the empty string, so absent and empty both fail here.
        for (const char* campo :
             {"SacadoEnderecoCidade", "SacadoEnderecoUf", "SacadoEnderecoComplemento"})
            EXPECT_NE(elemento.value(campo, ""), "") << campo << " " << corpo;
        // Only presence is asked of these fields; an empty value passes.
        for (const char* campo :
             {"TituloLocalPagamento", "titulocodprotesto", "TituloPrazoProtesto"})
            EXPECT_TRUE(elemento.contains(campo)) << campo;
    }
    // The first slip previewed.
    const auto abertos = Abertos();
    // Exactly one call to the opener, however many titles were registered.
    ASSERT_EQ(abertos.size(), 1u);
    // Cuts out the middle field: in "123|abc|A1" the bars are at 3 and 7, so 3 characters from
    // position 4 give "abc", and the previewed path must contain "_abc.pdf".
    const std::string id = registrados[0].substr(
        registrados[0].find('|') + 1, registrados[0].rfind('|') - registrados[0].find('|') - 1);
    EXPECT_NE(abertos[0].find("_" + id + ".pdf"), std::string::npos) << abertos[0];
}

// Each value gets its own fixture, hence a new database and peer, so no clean-up between types is
// needed in the test body.
INSTANTIATE_TEST_SUITE_P(Remessas, PlugBoletoEnvioTest, ::testing::Values("PM", "PA", "PG"));

}  // namespace

// The web-API console's NF-e TX2 text, built by the builder the kit console
// shares: the text of an invoice against its golden file, kept on the
// invoice, turned by the fiscal document server into schema-valid NF-e; the
// failed store told in red; the printer line.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "../kit/nfe/TX2Fixture.h"
#include "ConsoleWebFixture.h"
#include "edoc/factory/ManagerEdoc.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "support/db/WriteRefusals.h"

namespace velta::test {
namespace {

// Binary mode keeps the CRLF bytes as they are. A file that can't be opened gives an empty string,
// so the comparison with the golden text fails.
std::string Le(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Posts one text as a batch; answers the document's situation at the server.
std::string Envia(TManagerEdoc& m, const std::string& texto, const std::string& chave, int lote) {
    const std::string r =
        m.post("nfe", "envia",
               {{"arquivo", "NumLote=" + std::to_string(lote) + "\r\nFormato=tx2\r\n" + texto}});
    // An error comes inside the reply's text. It is handed back in place of the situation, so the
    // caller's check for "AUTORIZADA" fails on it.
    if (r.find("EXCEPTION") != std::string::npos)
        return r;
    return m.get("nfe", "consulta", {{"Filtro", "chave=" + chave}, {"Campos", "situacao"}});
}

// Puts a document server, backed by a simulated SEFAZ, behind the web console. Its port is known
// only once it runs, so SetUp starts it and then writes the port into the company's parameters,
// where the console looks for it.
class TX2Web : public TX2Test {
protected:
    void SetUp() override {
        TX2Test::SetUp();
        Exec("UPDATE VELTA_NFE.PARAMETROS SET MENSAGEIRO = 'M' WHERE CODIGO_EMPRESA = 1");
        const int porta = IniciaServidorWeb(pki, sim, servidor, peer, 365);
        Exec("UPDATE VELTA_NFE.PARAMETROS SET EDOC_PORTA = '" + std::to_string(porta) +
             "' WHERE CODIGO_EMPRESA = 1");
    }
    void TearDown() override {
        // Pending messages are handled while the server still answers.
        ui::App().ProcessMessages();
        // gtest calls TearDown even when SetUp failed, and then the peer may not exist yet.
        if (peer)
            peer->Stop();
        TX2Test::TearDown();
    }
    // Opens the invoice in the web console and runs the action there.
    void NaConsole(std::function<void(TF_eDoc&)> acao) {
        AoAbrirWeb(ui, std::move(acao));
        auto* web = dynamic_cast<TF_eDoc*>(criarGerenciadorEdoc(0, 1));
        ASSERT_NE(web, nullptr);
        web->gerenciarNFe(kNota);
    }
    // Each call builds the text anew in its own TNFe. It also tries to store the text on the
    // invoice, which the tests below rely on.
    static std::string TextoWeb(TF_eDoc& c, int id = kNota) {
        TNFe nfe;
        nfe.id_nota = id;
        c.gerarTX2NFe(nfe);
        return nfe.NFe->Text();
    }

    // Declared before the server and the peer, so it is destroyed after them.
    peers::SefazSimulator sim{{Esquemas(), 2}};
    std::unique_ptr<peers::docserver::DocumentServer> servidor;
    std::unique_ptr<peers::HttpPeer> peer;
};

TEST_F(TX2Web, OTextoDaNotaIgualAoGoldenGuardadoEValidoNoServidor) {
    NaConsole([&](TF_eDoc& c) {
        // The environment as the status refresh shows it.
        c.lblAmbiente.SetCaption("Homologação");
        const std::string texto = TextoWeb(c);
        // With VELTA_UPDATE_GOLDEN set, the file is rewritten and not compared; the other checks
        // of the test still run.
        const std::string caminho = std::string(VELTA_NFE_GOLDEN) + "/tx2/nfe_501_web.tx2";
        if (std::getenv("VELTA_UPDATE_GOLDEN"))
            std::ofstream(caminho, std::ios::binary) << texto;
        else
            EXPECT_EQ(texto, Le(caminho));
        // The same record as the kit's, the names as the server reads them.
        EXPECT_TRUE(TemLinha(
            texto, "XNOME_E04=NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"));
        EXPECT_TRUE(TemLinha(texto, "INCLUIRCOBRANCA"));
        EXPECT_FALSE(TemCampo(texto, "ID_NOTA"));
        EXPECT_FALSE(TemCampo(texto, "ID_ITEM_NOTA"));
        EXPECT_EQ(rtl::VarToStr(Scalar(
                      "SELECT ARQUIVO_TX2 FROM VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 10")),
                  texto);
        // Read after the text was built, because building it stores the access key along with the
        // TX2.
        const std::string chave =
            rtl::VarToStr(Scalar("SELECT CHAVE_ACESSO FROM VELTA_NFE.VW_NFE2 WHERE ID_NOTA = 10"));
        EXPECT_EQ(Envia(*c.IdHTTP1, texto, chave, 1).rfind("AUTORIZADA", 0), 0u);
        // An empty string means that the schema check found no errors.
        EXPECT_EQ(ErrosEsquemaNFe(c.IdHTTP1->get("nfe", "xml", {{"ChaveNota", chave}})), "");
    });
}

TEST_F(TX2Web, SemAmbienteNaTelaOLeDoServidorEUmaFalhaAoGuardarVaiEmVermelho) {
    // Makes each update of ARQUIVO_TX2 fail with this message, and leaves updates of other columns
    // alone.
    velta::testing::RefuseWrites(Db(), {"RECUSA_TX2", "VELTA_NFE.NOTA_FISCAL",
                                        "UPDATE OF ARQUIVO_TX2", "", "ORA-20001: nota bloqueada"});
    NaConsole([&](TF_eDoc& c) {
        c.lblAmbiente.SetCaption("");
        // Opening the console has already called the server. Clearing the list ensures that the
        // status request found below was made while building the text.
        peer->ClearRequests();
        const std::string texto = TextoWeb(c);
        // The text is still complete although storing it failed.
        EXPECT_TRUE(TemLinha(texto, "SALVAR"));
        const auto pedidos = PedidosDoPeer(peer.get());
        EXPECT_TRUE(std::any_of(pedidos.begin(), pedidos.end(), [](const std::string& p) {
            return p.rfind("GET /ManagerAPIWeb/nfce/status", 0) == 0;
        }));
        const auto log = LinhasLogWeb(c);
        // 255 is the red of the log line, and the database's own reason must be part of it.
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
            return l.rfind("255|Atenção! O TX2 e a chave de acesso ", 0) == 0 &&
                   l.find("nota bloqueada") != std::string::npos;
        })) << ::testing::PrintToString(log);
    });
}

TEST_F(TX2Web, ALinhaDaImpressoraSoComAPreferenciaEUmaImpressoraEscolhida) {
    // TRIM(USER) ties the employee to the connected database user. The preferences are reached
    // from there through entity 200.
    Exec(
        "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, ID_ENTIDADE) "
        "SELECT 90, 'FATURISTA', TRIM(USER), 200 FROM DUAL");
    Exec(
        "INSERT INTO VELTA.USUARIO_PREFERENCIAS (ID_USUARIO_PREFERENCIAS, ID_ENTIDADE, "
        "IMPRESSORA, UTILIZA_IMPRESSAO_EDOC) VALUES (1, 200, 'DANFE-EXPEDICAO', 1)");
    ASSERT_EQ(Conta("SELECT COUNT(*) FROM VELTA.USUARIO_PREFERENCIAS"), 1);
    NaConsole([&](TF_eDoc& c) {
        EXPECT_FALSE(TemCampo(TextoWeb(c), "IMPRESSORA"));
        c.cmbImpressoras.Items().Add("DANFE-EXPEDICAO");
        // Index 1 is the printer just added, as the list already has an entry before it.
        c.cmbImpressoras.SetItemIndex(1);
        EXPECT_TRUE(TemLinha(TextoWeb(c), "IMPRESSORA=DANFE-EXPEDICAO"));
        // The printer stays chosen, so the preference alone removes the line. It is read again for
        // each text, as the console isn't reopened.
        Exec("UPDATE VELTA.USUARIO_PREFERENCIAS SET UTILIZA_IMPRESSAO_EDOC = 0");
        EXPECT_FALSE(TemCampo(TextoWeb(c), "IMPRESSORA"));
    });
}

}  // namespace
}  // namespace velta::test

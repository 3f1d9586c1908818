// The web-API console's NF-e TX2 text, built by the builder the kit console
// shares: the text of an invoice against its golden file, kept on the
// invoice, turned by the fiscal document server into schema-valid NF-e; the
// failed store told in red; the printer line; every demo invoice of the web
// branch.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "../kit/nfe/TX2Fixture.h"
#include "ConsoleWebFixture.h"
#include "database/demo/DemoDatabase.h"
#include "database/packages/Packages.h"
#include "edoc/factory/ManagerEdoc.h"
#include "platform/db/Statement.h"
#include "platform/fiscalkit/SchemaValidator.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"

namespace velta::test {
namespace {

std::string Le(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The NF-e the server signed for a key, checked against nfe_v4.00.xsd; ""
// when valid, else what is wrong.
std::string XmlDoServidor(TManagerEdoc& m, const std::string& chave) {
    const std::string proc = m.get("nfe", "xml", {{"ChaveNota", chave}});
    const std::size_t inicio = proc.find("<NFe");
    const std::size_t fim = proc.find("</NFe>");
    if (inicio == std::string::npos || fim == std::string::npos)
        return "sem NFe: " + proc.substr(0, 300);
    static const fiscalkit::SchemaValidator nfe(Esquemas() + "/nfe_v4_0/nfe_v4.00.xsd");
    return fiscalkit::JoinErrors(
        nfe.Validate(std::string_view(proc).substr(inicio, fim + 6 - inicio)));
}

// Posts one text as a batch; answers the document's situation at the server.
std::string Envia(TManagerEdoc& m, const std::string& texto, const std::string& chave, int lote) {
    const std::string r =
        m.post("nfe", "envia",
               {{"arquivo", "NumLote=" + std::to_string(lote) + "\r\nFormato=tx2\r\n" + texto}});
    if (r.find("EXCEPTION") != std::string::npos)
        return r;
    return m.get("nfe", "consulta", {{"Filtro", "chave=" + chave}, {"Campos", "situacao"}});
}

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
        ui::App().ProcessMessages();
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
    static std::string TextoWeb(TF_eDoc& c, int id = kNota) {
        TNFe nfe;
        nfe.id_nota = id;
        c.gerarTX2NFe(nfe);
        return nfe.NFe->Text();
    }

    peers::SefazSimulator sim{{Esquemas(), 2}};
    std::unique_ptr<peers::docserver::DocumentServer> servidor;
    std::unique_ptr<peers::HttpPeer> peer;
};

TEST_F(TX2Web, OTextoDaNotaIgualAoGoldenGuardadoEValidoNoServidor) {
    NaConsole([&](TF_eDoc& c) {
        // The environment as the status refresh shows it.
        c.lblAmbiente.SetCaption("Homologação");
        const std::string texto = TextoWeb(c);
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
        const std::string chave =
            rtl::VarToStr(Scalar("SELECT CHAVE_ACESSO FROM VELTA_NFE.VW_NFE2 WHERE ID_NOTA = 10"));
        EXPECT_EQ(Envia(*c.IdHTTP1, texto, chave, 1).rfind("AUTORIZADA", 0), 0u);
        EXPECT_EQ(XmlDoServidor(*c.IdHTTP1, chave), "");
    });
}

TEST_F(TX2Web, SemAmbienteNaTelaOLeDoServidorEUmaFalhaAoGuardarVaiEmVermelho) {
    ASSERT_EQ(sqlite3_exec(Db().Handle(),
                           "CREATE TRIGGER RECUSA_TX2 BEFORE UPDATE OF ARQUIVO_TX2 ON "
                           "VELTA_NFE__NOTA_FISCAL BEGIN SELECT RAISE(ABORT, 'ORA-20001: nota "
                           "bloqueada'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    NaConsole([&](TF_eDoc& c) {
        c.lblAmbiente.SetCaption("");
        peer->ClearRequests();
        const std::string texto = TextoWeb(c);
        EXPECT_TRUE(TemLinha(texto, "SALVAR"));
        const auto pedidos = PedidosDoPeer(peer.get());
        EXPECT_TRUE(std::any_of(pedidos.begin(), pedidos.end(), [](const std::string& p) {
            return p.rfind("GET /ManagerAPIWeb/nfce/status", 0) == 0;
        }));
        const auto log = LinhasLogWeb(c);
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
            return l.rfind("255|Atenção! Não foi possível gravar o arquivo TX2 da nota 10: ", 0) ==
                       0 &&
                   l.find("nota bloqueada") != std::string::npos;
        })) << ::testing::PrintToString(log);
    });
}

TEST_F(TX2Web, ALinhaDaImpressoraSoComAPreferenciaEUmaImpressoraEscolhida) {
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
        c.cmbImpressoras.SetItemIndex(1);
        EXPECT_TRUE(TemLinha(TextoWeb(c), "IMPRESSORA=DANFE-EXPEDICAO"));
        Exec("UPDATE VELTA.USUARIO_PREFERENCIAS SET UTILIZA_IMPRESSAO_EDOC = 0");
        EXPECT_FALSE(TemCampo(TextoWeb(c), "IMPRESSORA"));
    });
}

// Every invoice of the demo's web branch still to send, built by its
// console and posted to the document server, becomes a valid NF-e.
TEST(TX2WebDemo, CadaNotaDaFilialWebViraNFeValidaNoServidor) {
    ScriptedUi ui;
    testing::TempFolder pasta;
    setenv("VELTA_KIT_DIR", pasta.Path().c_str(), 1);
    const std::string caminho = pasta.Path() + "/demo.db";
    database::demo::CreateDemoDatabase(caminho, "TESTE", velta::testing::SchemaTemplate());
    database::RegisterPackages();
    db::Database base("Data_Base");
    base.Params().Add("SERVER NAME=" + caminho);
    base.Open();
    testing::TestPki pki(pasta.Path());
    peers::SefazSimulator sim{{Esquemas(), 2}};
    std::unique_ptr<peers::docserver::DocumentServer> servidor;
    std::unique_ptr<peers::HttpPeer> peer;
    const int porta = IniciaServidorWeb(pki, sim, servidor, peer, 365, "11222333006112", "WEB");
    base.ExecSQL("UPDATE VELTA_NFE.PARAMETROS SET EDOC_HOST = '127.0.0.1', EDOC_PORTA = '" +
                 std::to_string(porta) + "', EDOC_SENHA = 'segredo' WHERE CODIGO_EMPRESA = 61");
    std::vector<int> notas;
    {
        db::Statement s = base.Prepare(
            "SELECT NF.ID_NOTA_FISCAL FROM VELTA_NFE.NOTA_FISCAL NF WHERE NF.CODIGO_EMPRESA = 61"
            " AND NVL(NF.SITUACAO, 'D') IN ('D', 'P') AND NVL(NF.MODELO, '55') = '55' ORDER BY 1");
        s.Bind(db::Params());
        while (s.Step())
            notas.push_back(static_cast<int>(s.Value(0).AsInteger()));
        s.Reset();
    }
    ASSERT_EQ(notas.size(), 3u);
    int lote = 0;
    for (int id : notas) {
        ui->ExpectModal("TF_eDoc", [&](ui::Form& form) {
            auto& c = dynamic_cast<TF_eDoc&>(form);
            c.lblAmbiente.SetCaption("Homologação");
            TNFe nfe;
            nfe.id_nota = id;
            c.gerarTX2NFe(nfe);
            const std::string situacao =
                Envia(*c.IdHTTP1, nfe.NFe->Text(), nfe.chave_acesso, lote + 1);
            EXPECT_TRUE(situacao.rfind("AUTORIZADA", 0) == 0 || situacao.rfind("DENEGADA", 0) == 0)
                << "invoice " << id << ": " << situacao;
            if (situacao.rfind("AUTORIZADA", 0) == 0)
                EXPECT_EQ(XmlDoServidor(*c.IdHTTP1, nfe.chave_acesso), "") << "invoice " << id;
            ++lote;
            Click(c.B_Sair);
        });
        auto* web = dynamic_cast<TF_eDoc*>(criarGerenciadorEdoc(0, 61));
        ASSERT_NE(web, nullptr);
        web->gerenciarNFe(id);
        ui::App().ProcessMessages();
    }
    EXPECT_EQ(lote, 3);
    peer->Stop();
    unsetenv("VELTA_KIT_DIR");
}

}  // namespace
}  // namespace velta::test

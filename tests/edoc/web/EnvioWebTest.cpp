// The web-API console's NF-e transmission on the demo's web branch (company
// 61, load 4901) against the document server: every invoice still to send
// converts to a valid NF-e; "Envia" on the load's invoices sends one batch,
// writes each invoice's situation and keeps the authorised XML as the
// server holds it; the checks before sending; the server's answers read
// into situations.

#include <gtest/gtest.h>

#include <algorithm>

#include "ConsoleWebFixture.h"
#include "database/demo/DemoDatabase.h"
#include "database/packages/Packages.h"
#include "edoc/factory/ManagerEdoc.h"
#include "framework/global/KeyLists.h"
#include "framework/global/RetornoSefaz.h"
#include "platform/db/Statement.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"

namespace velta::test {
namespace {

class DemoWeb : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("VELTA_KIT_DIR", pasta.Path().c_str(), 1);
        const std::string caminho = pasta.Path() + "/demo.db";
        database::demo::CreateDemoDatabase(caminho, "TESTE", velta::testing::SchemaTemplate());
        database::RegisterPackages();
        base.Params().Add("SERVER NAME=" + caminho);
        base.Params().SetValue("USER NAME", "TESTE");
        base.Params().SetValue("PASSWORD", database::demo::kDemoPassword);
        base.Open();
        // The demo's SEFAZ denies the Churrascaria's inactive registration.
        sim.ScriptRecipientCode("07526557000100", "110");
        const int porta = IniciaServidorWeb(pki, sim, servidor, peer, 365, "11222333006112", "WEB");
        base.ExecSQL("UPDATE VELTA_NFE.PARAMETROS SET EDOC_HOST = '127.0.0.1', EDOC_PORTA = '" +
                     std::to_string(porta) + "', EDOC_SENHA = 'segredo' WHERE CODIGO_EMPRESA = 61");
    }
    void TearDown() override {
        ui::App().ProcessMessages();
        peer->Stop();
        unsetenv("VELTA_KIT_DIR");
    }
    std::string Coluna(int id, const std::string& coluna) {
        db::Statement s = base.Prepare(
            "SELECT " + coluna +
            " FROM VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + std::to_string(id));
        s.Bind(db::Params());
        const std::string v = s.Step() ? rtl::VarToStr(s.Value(0)) : std::string();
        s.Reset();
        return v;
    }
    // The console on load 4901, the action run while it is shown.
    void NaCarga(std::function<void(TF_eDoc&)> acao) {
        InsereClausulaIn(14, 4901);
        AoAbrirWeb(ui, std::move(acao));
        auto* web = dynamic_cast<TF_eDoc*>(criarGerenciadorEdoc(0, 61));
        ASSERT_NE(web, nullptr);
        web->gerenciarRomaneio();
    }

    ScriptedUi ui;
    testing::TempFolder pasta;
    db::Database base{"Data_Base"};
    testing::TestPki pki{pasta.Path()};
    peers::SefazSimulator sim{{Esquemas(), 2}};
    std::unique_ptr<peers::docserver::DocumentServer> servidor;
    std::unique_ptr<peers::HttpPeer> peer;
};

TEST_F(DemoWeb, EnviaOsTresDaCargaNumLoteEGuardaASituacaoDeCadaUm) {
    NaCarga([&](TF_eDoc& c) {
        EXPECT_TRUE(c.btnEnvia.Visible());
        ASSERT_EQ(c.Q_Romaneio.RecordCount(), 3);
        peer->ClearRequests();
        Click(c.btnEnvia);
        const auto pedidos = peer->Requests();
        const auto envios = std::count_if(pedidos.begin(), pedidos.end(), [](const auto& p) {
            return p.method == "POST" && p.path == "/ManagerAPIWeb/nfe/envia";
        });
        EXPECT_EQ(envios, 1);
        for (const auto& p : pedidos)
            if (p.path == "/ManagerAPIWeb/nfe/envia") {
                const std::string arquivo = p.Field("arquivo");
                EXPECT_EQ(arquivo.rfind("NumLote=", 0), 0u) << arquivo.substr(0, 40);
                EXPECT_NE(arquivo.find("\r\nFormato=tx2\r\nINCLUIR\r\n"), std::string::npos);
            }
        for (int id : {4901, 4902}) {
            EXPECT_EQ(Coluna(id, "SITUACAO"), "A") << id;
            EXPECT_FALSE(Coluna(id, "NUMERO_PROTOCOLO").empty()) << id;
            EXPECT_FALSE(Coluna(id, "DATA_AUTORIZACAO").empty()) << id;
            EXPECT_EQ(Coluna(id, "USUARIO_TRANSMISSAO"), "TESTE") << id;
            const std::string chave = Coluna(id, "CHAVE_ACESSO");
            const std::string servidorXml = c.IdHTTP1->get("nfe", "xml", {{"ChaveNota", chave}});
            EXPECT_EQ(Coluna(id, "ARQUIVO_NFE"), servidorXml) << id;
            EXPECT_EQ(ErrosEsquemaNFe(servidorXml), "") << id;
            EXPECT_FALSE(Coluna(id, "ARQUIVO_TX2").empty()) << id;
        }
        // The Churrascaria's inactive registration: denied.
        EXPECT_EQ(Coluna(4903, "SITUACAO"), "G");
        const auto log = LinhasLogWeb(c);
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
            return l.rfind("32768|NFe: 61001 : ", 0) == 0;
        })) << ::testing::PrintToString(log);
        // The load's rows are ticked again.
        int marcadas = 0;
        for (c.Q_Romaneio.First(); !c.Q_Romaneio.Eof(); c.Q_Romaneio.Next())
            marcadas += c.Q_Romaneio.FieldByName("SEL").AsInteger();
        EXPECT_EQ(marcadas, 3);
    });
}

TEST_F(DemoWeb, ChecagensAntesDoEnvio) {
    NaCarga([&](TF_eDoc& c) {
        // Automatic numbering at the server: nothing sent.
        servidor->ScriptNumeroAutomatico("11222333006112", "nfe", true);
        peer->ClearRequests();
        Click(c.btnEnvia);
        const auto log = LinhasLogWeb(c);
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
            return l ==
                   "255|Atenção! Operação não permitida!\r    O ducumento NF-e está com "
                   "numeração\r      automática ativa no ManagerEdoc.";
        })) << ::testing::PrintToString(log);
        for (const auto& p : peer->Requests())
            EXPECT_NE(p.path, "/ManagerAPIWeb/nfe/envia");
        EXPECT_EQ(Coluna(4901, "SITUACAO"), "D");
        servidor->ScriptNumeroAutomatico("11222333006112", "nfe", false);
        // A contingency form without its reason.
        c.comboModo.SetItemIndex(3);
        ui->ExpectMessage("Atenção! Informe o motivo da Contingência para prosseguir! ");
        Click(c.btnEnvia);
        c.comboModo.SetItemIndex(0);
        // Only invoices in typing.
        base.ExecSQL("UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 4902");
        ui->ExpectMessage(
            "Atenção! Somente é permitido enviar NFe em Digitação!\rUtilize o botão resolver caso "
            "tenha NFe em Processamento.");
        Click(c.btnEnvia);
        EXPECT_EQ(Coluna(4901, "SITUACAO"), "D");
    });
}

TEST_F(DemoWeb, CinquentaEUmaNotasNaoSaemEResolverNaoConta) {
    NaCarga([&](TF_eDoc& c) {
        LimpaClausulaIn(1);
        for (int i = 0; i < 51; ++i)
            InsereClausulaIn(1, 90000 + i);
        base.ExecSQL(
            "INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO) SELECT "
            "CI.NUMERO, 61, 'D' FROM VELTA.CLAUSULA_IN CI WHERE CI.CHAVE = 1");
        c.Q_NFeSelecionada.Close();
        c.Q_NFeSelecionada.Open();
        ASSERT_EQ(c.Q_NFeSelecionada.RecordCount(), 51);
        ui->ExpectMessage("Atenção! Envio não permitido, selecione no máximo 50 NFe´s");
        EXPECT_FALSE(c.verificaSelecaoEnvioResolve("E"));
        base.ExecSQL(
            "UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL >= 90000");
        EXPECT_TRUE(c.verificaSelecaoEnvioResolve("R"));
    });
}

// Every invoice of the web branch still to send, built by its console and
// posted to the document server, becomes a valid NF-e.
TEST_F(DemoWeb, CadaNotaDaFilialWebViraNFeValidaNoServidor) {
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
            ++lote;
            c.IdHTTP1->validaException(c.IdHTTP1->post(
                "nfe", "envia",
                {{"arquivo",
                  "NumLote=" + std::to_string(lote) + "\r\nFormato=tx2\r\n" + nfe.NFe->Text()}}));
            const std::string situacao =
                c.IdHTTP1->get("nfe", "consulta",
                               {{"Filtro", "chave=" + nfe.chave_acesso}, {"Campos", "situacao"}});
            EXPECT_TRUE(situacao.rfind("AUTORIZADA", 0) == 0 || situacao.rfind("DENEGADA", 0) == 0)
                << "invoice " << id << ": " << situacao;
            if (situacao.rfind("AUTORIZADA", 0) == 0) {
                EXPECT_EQ(ErrosEsquemaNFe(
                              c.IdHTTP1->get("nfe", "xml", {{"ChaveNota", nfe.chave_acesso}})),
                          "")
                    << "invoice " << id;
            }
            Click(c.B_Sair);
        });
        auto* web = dynamic_cast<TF_eDoc*>(criarGerenciadorEdoc(0, 61));
        ASSERT_NE(web, nullptr);
        web->gerenciarNFe(id);
        ui::App().ProcessMessages();
    }
    EXPECT_EQ(lote, 3);
}

}  // namespace
}  // namespace velta::test

// The MultiCTe console against the transport peer: the hand-off from the
// billing console and back, the checks before a sending, the requests of a
// load (golden), refusals and faults, the cancellation with its reason, the
// integration log and the merged PDFs.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "MultiCteFixture.h"
#include "framework/global/FilesShell.h"
#include "logistics/multicte/U_MultiCTeMotivoCancelamento.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::test;

namespace {

std::string LeArquivoMc(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void GoldenMc(const std::string& nome, std::string atual) {
    // The date of the reply changes from run to run; the requests carry none.
    const std::string caminho = std::string(VELTA_MULTICTE_GOLDEN) + "/" + nome;
    if (std::getenv("VELTA_UPDATE_GOLDEN")) {
        std::ofstream(caminho, std::ios::binary) << atual;
        return;
    }
    EXPECT_EQ(atual, LeArquivoMc(caminho)) << "golden " << nome;
}

// The requests of one operation the peer received, in order.
std::vector<std::string> Pedidos(peers::TransportPeer& peer, const std::string& operacao) {
    std::vector<std::string> corpos;
    for (const auto& r : peer.Http().Requests())
        if (r.body.find("<" + operacao + " ") != std::string::npos)
            corpos.push_back(r.body);
    return corpos;
}

bool Contem(const std::string& texto, const std::string& parte) {
    return texto.find(parte) != std::string::npos;
}

class MultiCteConsoleTest : public MultiCteTest {};

TEST_F(MultiCteConsoleTest, EnviaEResolvePeloConsoleDeFaturamento) {
    AbreTodos();
    // Sending: both invoices added, the second closing the load.
    Marca(kRomaneio);
    ui->ExpectModal("TF_MultiCTe", [&](ui::Form& f) {
        auto& tela = dynamic_cast<TF_MultiCTe&>(f);
        EXPECT_EQ(tela.edtSituacaoCarga.Text(), "Aguardando Envio");
        EXPECT_EQ(tela.btnEnviarNFe.Caption(), "Envia");
        EXPECT_FALSE(tela.btnResolveNFe.Enabled());
        EXPECT_FALSE(tela.btnCancelaNFe.Enabled());
        tela.btnEnviarNFe.Click();
        EXPECT_EQ(tela.btnEnviarNFe.Caption(), "Reenvia");
        EXPECT_EQ(tela.edtSituacaoCarga.Text(), "Nova");
        tela.Close();
    });
    console->b_MultiCTe.Click();
    const auto adicoes = Pedidos(peer, "AdicionarCarga");
    ASSERT_EQ(adicoes.size(), 2u);
    GoldenMc("console_adicionar_carga_3001.xml", adicoes[0]);
    GoldenMc("console_adicionar_carga_3002.xml", adicoes[1]);
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_VEN.ITEM_MULTICTE WHERE INTEGRADO = 0 AND "
                    "PROTOCOLO_INTEGRACAO_CARGA = 7001 AND PROTOCOLO_INTEGRACAO IS NOT NULL"),
              2);
    EXPECT_EQ(Scalar("SELECT PROTOCOLO_INTEGRACAO FROM VELTA_VEN.ROMANEIO_MULTICTE").AsInteger(),
              7001);
    // The log keeps both calls concluded, the token blanked.
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_MAT.INTEGRACAO_LOG WHERE SITUACAO = "
                    "'Integração Concluída' AND RESOLVE_INTEGRACAO = 0"),
              2);
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_MAT.INTEGRACAO_LOG WHERE INSTR(JSON_ENVIO, '" +
                    std::string(kToken) + "') > 0"),
              0);
    EXPECT_EQ(Scalar("SELECT TOKEN FROM VELTA_MAT.INTEGRACAO_API").AsString(), kToken);
    console->B_Localiza.Click();
    ASSERT_TRUE(console->Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", kRomaneio));
    EXPECT_EQ(console->Q_Romaneio.FieldByName("SITUACAO_MULTI_CTE").AsString(), "Pendente");

    // Resolving: the XMLs uploaded and integrated, the documents fetched.
    peer.ScriptCTes(
        7001, {peers::TransportPeer::CTe{7002, 41, 1, std::string(44, '3'), "06/01/2026 17:25:56",
                                         "Autorizada", "<cteProc/>", Pdf("CTe 41")}});
    peer.ScriptMDFes(7001,
                     {peers::TransportPeer::MDFe{88, 1, std::string(44, '4'), "06/01/2026 18:00:00",
                                                 "Encerrado", Pdf("MDFe 88")}});
    Marca(kRomaneio);
    ui->ExpectModal("TF_MultiCTe", [&](ui::Form& f) {
        auto& tela = dynamic_cast<TF_MultiCTe&>(f);
        ASSERT_TRUE(tela.btnResolveNFe.Enabled());
        tela.btnResolveNFe.Click();
        EXPECT_EQ(tela.edtMDFeSituacao.Text(), "Autorizada");
        EXPECT_EQ(tela.edtMDFeNumero.Text(), "88 - 1");
        EXPECT_EQ(tela.edtSituacaoCarga.Text(), "Aguardando Impressão dos Documentos");
        tela.Close();
    });
    console->b_MultiCTe.Click();
    const auto notas = peer.NotasRecebidas();
    ASSERT_EQ(notas.size(), 2u);
    for (const auto& [token, xml] : notas)
        EXPECT_TRUE(Contem(xml, "<xNome>Açougue São João</xNome>")) << xml;
    EXPECT_EQ(Scalar("SELECT ARQUIVO_NFE FROM VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 3001")
                  .AsString(),
              notas.begin()->second);
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_VEN.ITEM_MULTICTE WHERE INTEGRADO = 1 AND "
                    "TOKEN_NF IS NOT NULL"),
              2);
    // Only the item the CT-e names is filled.
    EXPECT_EQ(Scalar("SELECT CTE_NUMERO || '/' || CTE_SITUACAO || '/' || "
                     "TO_CHAR(CTE_DATA_EMISSAO, 'DD/MM/YYYY') FROM VELTA_VEN.ITEM_MULTICTE "
                     "WHERE SEQUENCIAL_PEDIDO = 3001")
                  .AsString(),
              "41/A/06/01/2026");
    EXPECT_TRUE(Scalar("SELECT CTE_NUMERO FROM VELTA_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_PEDIDO "
                       "= 3002")
                    .IsNull());
    EXPECT_EQ(Scalar("SELECT MDFE_SITUACAO FROM VELTA_VEN.ROMANEIO_MULTICTE").AsString(), "A");
    // The fetched documents are not kept in the log.
    EXPECT_EQ(Scalar("SELECT JSON_RETORNO FROM VELTA_MAT.INTEGRACAO_LOG L JOIN "
                     "VELTA_MAT.INTEGRACAO_RECURSO R ON R.ID_INTEGRACAO_RECURSO = "
                     "L.ID_INTEGRACAO_RECURSO WHERE R.NOME_RECURSO = 'BuscarCTesPorCarga'")
                  .AsString(),
              " ");
    console->B_Localiza.Click();
    ASSERT_TRUE(console->Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", kRomaneio));
    EXPECT_EQ(console->Q_Romaneio.FieldByName("SITUACAO_MULTI_CTE").AsString(), "Integrado");
}

// Each check stops the sending before any call.
TEST_F(MultiCteConsoleTest, ChecagensAntesDoEnvioNaoChamamOServico) {
    struct Caso {
        const char* ajuste;
        const char* volta;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"UPDATE VELTA_VEN.PARAMETROS SET ID_INTEGRACAO_API_MULTI_CTE = NULL",
         "UPDATE VELTA_VEN.PARAMETROS SET ID_INTEGRACAO_API_MULTI_CTE = 9001",
         "Processo abortado! É necessário configurar a API de Integração Multi CTe."},
        {"UPDATE VELTA_VEN.PARAMETROS SET CODIGO_FILIAL_INTEG_MULTI_CTE = 0",
         "UPDATE VELTA_VEN.PARAMETROS SET CODIGO_FILIAL_INTEG_MULTI_CTE = 12",
         "Processo abortado! É necessário configurar o Código Filial da Integração Multi CTe."},
        {"UPDATE VELTA_MAT.INTEGRACAO_API SET TOKEN = NULL",
         "UPDATE VELTA_MAT.INTEGRACAO_API SET TOKEN = 'x'",
         "Processo abortado! É necessário configurar o Token de Integração Multi CTe na API "
         "MultiCTe."},
        {"UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 3002", "",
         "Existe(m) Nota(s) com a situação \"Processamento\". Para o envio do Multi CTe todas as "
         "notas deverão estar com a situação \"Autorizada\"."},
    };
    for (const Caso& c : casos) {
        Exec(c.ajuste);
        TF_MultiCTe& tela = AbreMultiCte();
        tela.btnEnviarNFe.Click();
        EXPECT_TRUE(
            Contem(Progresso(), std::string("Erro no envio da Carga. (\r\n") + c.mensagem + ")"))
            << Progresso();
        ui::Free(multiCte);
        multiCte = nullptr;
        if (*c.volta)
            Exec(c.volta);
    }
    EXPECT_TRUE(Pedidos(peer, "AdicionarCarga").empty());
}

TEST_F(MultiCteConsoleTest, RecusaTransportadoraEDemoraGuardamOQueFoiAdicionado) {
    TF_MultiCTe& tela = AbreMultiCte();
    // The second invoice refused: the first keeps its protocols.
    peer.ScriptRecusa("AdicionarCarga", 422, "Pedido sem produtos", 1);
    tela.btnEnviarNFe.Click();
    EXPECT_TRUE(Contem(Progresso(),
                       "Erro no envio da Carga. (\r\nCódigo Retorno: 422 "
                       "Mensagem: Pedido sem produtos)"))
        << Progresso();
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_PEDIDO = 3001 "
                    "AND PROTOCOLO_INTEGRACAO IS NOT NULL"),
              1);
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_PEDIDO = 3002"),
              0);
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_MAT.INTEGRACAO_LOG WHERE SITUACAO = "
                    "'Integração Pendente' AND RESOLVE_INTEGRACAO = 1 AND CHAVE = '3002'"),
              1);
    // Sent again and accepted: the pending row is concluded, still one row.
    tela.btnEnviarNFe.Click();
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_MAT.INTEGRACAO_LOG WHERE CHAVE = '3002'"), 1);
    EXPECT_EQ(
        Scalar("SELECT SITUACAO FROM VELTA_MAT.INTEGRACAO_LOG WHERE CHAVE = '3002'").AsString(),
        "Integração Concluída");

    // No carrier.
    Exec("UPDATE VELTA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = NULL");
    tela.B_LocalizaClick(nullptr);
    tela.btnEnviarNFe.Click();
    EXPECT_TRUE(Contem(Progresso(),
                       "Erro no reenvio da Carga. (\r\nErro na geração do "
                       "Transportadora. (\r\nTransportadora não informada ou não "
                       "localizada.))"))
        << Progresso();
    Exec("UPDATE VELTA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 5");

    // A stalled peer: the time-out text, logged as pending.
    setenv("VELTA_MULTICTE_TIMEOUT_MS", "300", 1);
    peers::Fault demora;
    demora.delay = std::chrono::milliseconds(1500);
    peer.Http().ScriptFault("POST", "/multicte/Cargas.svc", demora);
    tela.B_LocalizaClick(nullptr);
    tela.btnEnviarNFe.Click();
    unsetenv("VELTA_MULTICTE_TIMEOUT_MS");
    EXPECT_TRUE(Contem(Progresso(), "Erro no reenvio da Carga. (\r\nTempo esgotado"))
        << Progresso();
    EXPECT_TRUE(Contem(Scalar("SELECT MENSAGEM_RETORNO FROM VELTA_MAT.INTEGRACAO_LOG WHERE "
                              "CHAVE = '3001' AND RESOLVE_INTEGRACAO = 1")
                           .AsString(),
                       "Tempo esgotado"));
    // An invoice without its stored XML stops the resolving.
    Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = NULL WHERE ID_NOTA_FISCAL = 3001");
    tela.btnResolveNFe.Click();
    EXPECT_TRUE(Contem(Progresso(),
                       "Erro ao resolver a Carga. (\r\nNão encontrado o Arquivo XML "
                       "para a NFe: 3001\r\n)"))
        << Progresso();
}

TEST_F(MultiCteConsoleTest, CancelamentoPedeMotivoDeVinteCaracteres) {
    TF_MultiCTe& tela = AbreMultiCte();
    tela.btnEnviarNFe.Click();
    ASSERT_TRUE(tela.btnCancelaNFe.Enabled());
    // "&Sair": nothing asked, the load located again.
    ui->ExpectModal("TF_MultiCTeMotivoCancelamento", [](ui::Form& f) {
        dynamic_cast<TF_MultiCTeMotivoCancelamento&>(f).B_Sair.Click();
    });
    tela.btnCancelaNFe.Click();
    EXPECT_TRUE(Pedidos(peer, "SolicitarCancelamentoDaCarga").empty());

    // Refused by the service: told, and the load stays sent.
    peer.ScriptRecusa("SolicitarCancelamentoDaCarga", 409, "Carga em transporte");
    ui->ExpectModal("TF_MultiCTeMotivoCancelamento", [](ui::Form& f) {
        auto& d = dynamic_cast<TF_MultiCTeMotivoCancelamento&>(f);
        d.edtMotivo.SetText("Cliente cancelou o pedido hoje");
        d.B_Confirmar.Click();
    });
    tela.btnCancelaNFe.Click();
    EXPECT_TRUE(Contem(Progresso(),
                       "Erro no cancelamento da Carga. (\r\nCódigo Retorno: 409 "
                       "Mensagem: Carga em transporte\r\n)"))
        << Progresso();
    EXPECT_EQ(tela.btnEnviarNFe.Caption(), "Reenvia");

    ui->ExpectModal("TF_MultiCTeMotivoCancelamento", [&](ui::Form& f) {
        auto& d = dynamic_cast<TF_MultiCTeMotivoCancelamento&>(f);
        d.edtMotivo.SetText("Carga desmarcada ok");  // 19 characters
        ui->ExpectMessage(
            "O Motivo cancelamento da Carga MultiCTe deverá possir ao menos 20 caracteres.");
        d.B_Confirmar.Click();
        EXPECT_TRUE(d.Visible());
        d.edtMotivo.SetText("Carga desmarcada ok!");  // 20
        d.B_Confirmar.Click();
    });
    tela.btnCancelaNFe.Click();
    ASSERT_EQ(Pedidos(peer, "SolicitarCancelamentoDaCarga").size(), 2u);
    EXPECT_TRUE(Contem(Pedidos(peer, "SolicitarCancelamentoDaCarga")[1],
                       "<motivoDoCancelamento>Carga desmarcada ok!</motivoDoCancelamento>"));
    EXPECT_EQ(Scalar("SELECT SITUACAO_CANCELAMENTO || '/' || USUARIO_CANCELAMENTO FROM "
                     "VELTA_VEN.ROMANEIO_MULTICTE")
                  .AsString(),
              "C/" + std::string(velta::testing::TestDatabase::kUser));
    EXPECT_EQ(tela.edtSituacaoCarga.Text(), "Aguardando Envio");
    EXPECT_EQ(tela.btnEnviarNFe.Caption(), "Envia");
    EXPECT_FALSE(tela.btnResolveNFe.Enabled());
    // Its items are dead: the load can be sent again, as new.
    EXPECT_EQ(tela.Q_NotasFiscais.FieldByName("CTE_INTEGRADO").AsString(), "NÃO");
    EXPECT_TRUE(tela.Q_NotasFiscais.FieldByName("ID_ITEM_MULTICTE").IsNull());
}

TEST_F(MultiCteConsoleTest, LogSemRecursoNaoParaAOperacao) {
    Exec("DELETE FROM VELTA_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO = 'AdicionarCarga'");
    TF_MultiCTe& tela = AbreMultiCte();
    tela.btnEnviarNFe.Click();
    EXPECT_TRUE(Contem(Progresso(),
                       "Erro na Geração do Log. (\r\nNão foi possível gerar log do "
                       "recurso:AdicionarCarga. Verifique se está cadastrado no "
                       "Console de Integração.\r\n)"))
        << Progresso();
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_VEN.ITEM_MULTICTE"), 2);

    // A log row outlives the caller's rollback.
    Db().StartTransaction();
    tela.GravaLogIntegracaoMultiCTe("BuscarCTesPorCarga", "300", false, "500 - Falha",
                                    "BuscarCTesPorCarga: Romaneio(300)");
    Db().Rollback();
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_MAT.INTEGRACAO_LOG WHERE CHAVE = '300' AND "
                    "RESOLVE_INTEGRACAO = 1"),
              1);
}

TEST_F(MultiCteConsoleTest, DocumentosMarcadosViramUmPdf) {
    TF_MultiCTe& tela = AbreMultiCte();
    tela.btnEnviarNFe.Click();
    peer.ScriptCTes(
        7001, {peers::TransportPeer::CTe{7002, 41, 1, std::string(44, '3'), "06/01/2026 17:25:56",
                                         "Autorizada", "<cteProc/>", Pdf("CTe 41")},
               peers::TransportPeer::CTe{7003, 42, 1, std::string(44, '5'), "06/01/2026 17:26:00",
                                         "Autorizada", "<cteProc/>", Pdf("CTe 42")}});
    tela.btnResolveNFe.Click();
    ASSERT_TRUE(tela.btnImprimeCTe.Enabled());
    tela.MarcaNotas(0);
    tela.btnImprimeCTeClick(nullptr);
    EXPECT_TRUE(Contem(Progresso(),
                       "Erro ao Imprimir CTe. (\r\nNão foi selecionado nenhum CTe "
                       "para está operação. Por favor selecione ao menos um CTe\r\n)"));
    tela.InverteSelecao();
    EXPECT_EQ(tela.QuantidadeSelecionados(), 2);
    const std::string pasta = PastaTemporaria() + "impressora";
    setenv("VELTA_PRINT_FOLDER", pasta.c_str(), 1);
    tela.btnImprimeCTeClick(nullptr);
    unsetenv("VELTA_PRINT_FOLDER");
    EXPECT_FALSE(std::filesystem::is_empty(pasta));
    const std::string mesclado = PastaTemporaria() + "Merge.pdf";
    ASSERT_TRUE(std::filesystem::exists(mesclado)) << Progresso();
    const std::string pdf = LeArquivoMc(mesclado);
    EXPECT_TRUE(Contem(pdf, "/Count 2")) << pdf.substr(0, 400);
    EXPECT_TRUE(std::filesystem::exists(PastaTemporaria() + "CTe_41.PDF"));

    // Ticked rows without a stored PDF give nothing to merge.
    Exec("UPDATE VELTA_VEN.ITEM_MULTICTE SET CTE_PDF = NULL");
    tela.btnVisualizaCTeClick(nullptr);
    EXPECT_TRUE(
        Contem(Progresso(), "Erro ao Visualizar CTe. (\r\nNenhum arquivo pdf foi gerado.\r\n)"))
        << Progresso();
    // A stored document that is no PDF is refused.
    Exec("UPDATE VELTA_VEN.ITEM_MULTICTE SET CTE_PDF = 'MZ-executavel'");
    tela.btnVisualizaCTeClick(nullptr);
    EXPECT_TRUE(Contem(Progresso(), "Erro ao Visualizar CTe. (\r\nFalha ao gravar o arquivo PDF. "))
        << Progresso();
}

}  // namespace

namespace {

// More than 50 invoices: "Selecionar Todos" offers the first 50.
TEST_F(MultiCteConsoleTest, SelecionarTodosOfereceAsCinquentaPrimeiras) {
    for (int id = 3003; id <= 3051; ++id) {
        Pedido(id, kRomaneio, "F");
        Nota(id, id, kRomaneio, "I");
        Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET ID_ENTIDADE_DEST = 3001 WHERE ID_NOTA_FISCAL = " +
             std::to_string(id));
    }
    TF_MultiCTe& tela = AbreMultiCte();
    ASSERT_EQ(tela.Q_NotasFiscais.RecordCount(), 51);
    auto marcadas = [&] {
        std::string s;
        for (tela.Q_NotasFiscais.First(); !tela.Q_NotasFiscais.Eof(); tela.Q_NotasFiscais.Next())
            s += tela.Q_NotasFiscais.FieldByName("SEL").AsString();
        return s;
    };
    ui->ExpectMessage("Deseja selecionar apenas as 50 primeiras NFe´s ?")
        .WithCaption("Atenção")
        .Answer(ui::mrYes);
    Click(tela.b_SelecionarTodos);
    EXPECT_EQ(marcadas(), std::string(50, '1') + "0");
    ui->ExpectMessage("Deseja selecionar apenas as 50 primeiras NFe´s ?").Answer(ui::mrNo);
    Click(tela.b_SelecionarTodos);
    EXPECT_EQ(tela.QuantidadeSelecionados(), 51);
    Click(tela.b_DesmarcarTodos);
    EXPECT_EQ(marcadas(), std::string(51, '0'));
    Click(tela.b_InverterSelecao);
    EXPECT_EQ(tela.QuantidadeSelecionados(), 51);
}

}  // namespace

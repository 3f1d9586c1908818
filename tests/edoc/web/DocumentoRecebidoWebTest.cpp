// A received NF-e on the web-API console, opened as the inbound-invoice
// screen opens it (identifier "Ex_F_Nota_Entrada_Novo", the imported note
// of the invoice): "Exporta XML" without a stored XML logs the Sefaz line
// and asks nothing, with one writes its bytes as stored; "Preview" opens the
// server's DANFE (its barcode read back as the key); "Imprime" has the
// server print it. The invoice's page copies its key.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "../SaidasGravadas.h"
#include "DemoWebFixture.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "platform/db/Params.h"

namespace velta::test {
namespace {

class DocumentoRecebidoWeb : public DemoWeb {
protected:
    void SetUp() override {
        DemoWeb::SetUp();
        saidas = std::make_unique<SaidasGravadas>(pasta.Path());
    }
    void TearDown() override {
        saidas.reset();
        DemoWeb::TearDown();
    }
    // Invoice 4901 authorised at the server, then its key received by the
    // company as the imported inbound note 53401 of invoice 53401.
    std::string Recebida() {
        InsereClausulaIn(14, 4901);
        AoAbrirWeb(ui, [](TF_eDoc& c) {
            c.b_DesmarcarTodos.Click();
            c.Q_Romaneio.First();
            c.Q_Romaneio.Edit();
            c.Q_Romaneio.FieldByName("SEL").SetAsInteger(1);
            c.Q_Romaneio.Post();
            Click(c.btnEnvia);
        });
        auto* carga = dynamic_cast<TF_eDoc*>(criarGerenciadorEdoc(0, 61));
        EXPECT_NE(carga, nullptr);
        carga->gerenciarRomaneio();
        ui::Free(carga);
        const std::string chave = Coluna(4901, "CHAVE_ACESSO");
        EXPECT_EQ(Coluna(4901, "SITUACAO"), "A");
        base.ExecSQL(
            "INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
            "ID_NOTA_FISCAL, NOTA_ENTRADA, SERIE, ESPECIE, IMPORTADA, CHAVE_ACESSO_NFE, SITUACAO) "
            "VALUES (53401, 61, 53401, 53401, '1', 'NFe', 1, '" +
            chave + "', 'F')");
        return chave;
    }
    void NoRecebido(std::function<void(TF_eDoc&)> acao) {
        AoAbrirWeb(ui, std::move(acao));
        auto* web = dynamic_cast<TF_eDoc*>(criarGerenciadorEdoc(0, 61));
        ASSERT_NE(web, nullptr);
        web->fncSetIdentificador("Ex_F_Nota_Entrada_Novo");
        web->gerenciarNFe(53401);
        ui::Free(web);
    }
    std::unique_ptr<SaidasGravadas> saidas;
};

TEST_F(DocumentoRecebidoWeb, ExportWritesTheStoredXmlAndPreviewAndPrintGoThroughTheServer) {
    const std::string chave = Recebida();
    velta::testing::TempFolder destino;
    const std::string arquivo = destino.Path() + "/" + chave + "-procNFe.xml";
    NoRecebido([&](TF_eDoc& c) {
        EXPECT_TRUE(c.TabSheetDFe.TabVisible());
        // Nothing stored yet: the Sefaz line, no dialog.
        Click(c.btnExporta);
        EXPECT_EQ(LinhasLogWeb(c),
                  (std::vector<std::string>{"255|Documento eletrônico ainda não disponibilizado "
                                            "pela Sefaz..."}));
        db::Params p;
        p.CreateParam("CHAVE").SetAsString(chave);
        p.CreateParam("XML").SetAsString("<nfeProc versao=\"4.00\">é</nfeProc>\r\n");
        base.ExecSQL(
            "INSERT INTO VELTA_FIS.MDE_XMLNFE (ID_MDE_XMLNFE, CHAVE, ARQUIVO_ZIP_NOME, "
            "ARQUIVO_XML) VALUES (53401, :CHAVE, :CHAVE || '-procNFe', :XML)",
            p);
        // The dialog cancelled writes nothing, logs nothing.
        ui->ExpectFileDialog(ui::FileDialogRequest::Kind::Save).Cancel();
        Click(c.btnExporta);
        EXPECT_TRUE(LinhasLogWeb(c).empty());
        ui->ExpectFileDialog(ui::FileDialogRequest::Kind::Save).AnswerPaths({arquivo});
        Click(c.btnExporta);
        EXPECT_EQ(
            LinhasLogWeb(c),
            (std::vector<std::string>{"32768|Documento eletrônico salvo na pasta selecionada..."}));
        peer->ClearRequests();
        Click(c.btnPreview);
        const auto log = LinhasLogWeb(c);
        EXPECT_NE(std::find(log.begin(), log.end(), "0|Realizando download da NF-e 53401 ..."),
                  log.end())
            << ::testing::PrintToString(log);
        ui->ExpectMessage("Documento impresso na impressora padrão!");
        Click(c.btnImprime);
    });
    EXPECT_EQ(velta::testing::ReadFileText(arquivo), "<nfeProc versao=\"4.00\">é</nfeProc>\r\n");
    const auto abertos = saidas->Recebidos(os::kOpenProgram, 1);
    ASSERT_EQ(abertos.size(), 1u);
    EXPECT_NE(abertos[0].find("/Danfe"), std::string::npos) << abertos[0];
    // The DANFE's Code 128 carries the access key.
    const std::string imagem = destino.Path() + "/danfe";
    std::string saida;
    ASSERT_EQ(
        velta::testing::RunProgram(
            "pdftoppm",
            {"-png", "-r", "200", "-f", "1", "-l", "1", "-singlefile", abertos[0], imagem}, &saida),
        0)
        << saida;
    EXPECT_EQ(velta::testing::RunProgram("zbarimg", {"--raw", "-q", imagem + ".png"}, &saida), 0);
    EXPECT_NE(saida.find(chave), std::string::npos) << saida;
    // The issued invoice's own page copies its key from the key's menu.
    AoAbrirWeb(ui, [](TF_eDoc& c) {
        EXPECT_EQ(c.DBTextChave.GetPopupMenu(), &c.PopupChaveAcesso);
        c.CopiarChaveAcesso1.Click();
    });
    auto* nota = dynamic_cast<TF_eDoc*>(criarGerenciadorEdoc(0, 61));
    ASSERT_NE(nota, nullptr);
    nota->gerenciarNFe(4901);
    ui::Free(nota);
    EXPECT_EQ(ui::ClipboardText(), chave);
    const auto pedidos = PedidosDoPeer(peer.get());
    EXPECT_EQ(std::count_if(pedidos.begin(), pedidos.end(),
                            [](const std::string& p) {
                                return p.find("/nfe/imprime?") != std::string::npos &&
                                       p.find("ModoImpressao=Impressora") != std::string::npos;
                            }),
              1)
        << ::testing::PrintToString(pedidos);
}

// From the inbound list: "e&Doc" on the imported invoice opens this console
// on its received document; "Imprime" has the server print its DANFE and
// "Exporta" saves the register's XML.
TEST_F(DocumentoRecebidoWeb, TheListsConsoleActionOnAnImportedNfePrintsAndExportsIt) {
    const std::string chave = Recebida();
    base.ExecSQL("UPDATE VELTA_MAT.NOTA_ENTRADA SET ORIGEM = 'M' WHERE SEQUENCIAL_NOTA_ENTRADA = "
                 "53401");
    db::Params p;
    p.CreateParam("CHAVE").SetAsString(chave);
    base.ExecSQL(
        "INSERT INTO VELTA_FIS.MDE_XMLNFE (ID_MDE_XMLNFE, CHAVE, ARQUIVO_ZIP_NOME, ARQUIVO_XML) "
        "VALUES (53402, :CHAVE, :CHAVE || '-procNFe', '<nfeProc versao=\"4.00\"/>')",
        p);
    velta::testing::TempFolder destino;
    const std::string arquivo = destino.Path() + "/" + chave + "-procNFe.xml";
    auto* lista = ui::App().CreateForm<TF_Nota_Entrada_Novo>();
    lista->codigo_empresa = 61;
    lista->Show();
    ASSERT_TRUE(lista->PosicionaNota(53401));
    peer->ClearRequests();
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        EXPECT_TRUE(c.TabSheetDFe.TabVisible());
        ui->ExpectMessage("Documento impresso na impressora padrão!");
        Click(c.btnImprime);
        ui->ExpectFileDialog(ui::FileDialogRequest::Kind::Save).AnswerPaths({arquivo});
        Click(c.btnExporta);
    });
    lista->BtneDoc.Click();
    ui.Verify();
    ui::Free(lista);
    EXPECT_EQ(velta::testing::ReadFileText(arquivo), "<nfeProc versao=\"4.00\"/>");
    const auto pedidos = PedidosDoPeer(peer.get());
    EXPECT_EQ(std::count_if(pedidos.begin(), pedidos.end(),
                            [&chave](const std::string& p) {
                                return p.find("/nfe/imprime?") != std::string::npos &&
                                       p.find(chave) != std::string::npos;
                            }),
              1)
        << ::testing::PrintToString(pedidos);
}

}  // namespace
}  // namespace velta::test

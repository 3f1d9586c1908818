// The legacy form's own ways in and out: a file chosen on the screen
// ("CarregarXML"), the unattended freight route (show, dates, category,
// save without a click) with the CT-e parameters it remembers, and
// "&DANFE" through the source's document server.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AbridorFalso.h"
#include "LegadoFixture.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "support/net/FakeHttpServer.h"

using namespace velta;
using namespace velta::test;

namespace {

// Leaves the way in to each test: Novo gives a form with no document loaded yet, while the last
// test opens one ready loaded through the inherited Abre. The form works on the fixture's origem_
// through a pointer.
class EntradaLegadoTest : public LegadoTest {
protected:
    // Writes the bytes untouched: binary mode keeps a byte-order mark and the line ends as given.
    // The stream is a temporary, closed and flushed at the end of its statement, so the file is
    // complete before its path is handed to the form.
    std::string Arquivo(const std::string& nome, const std::string& texto) {
        const std::string caminho = pasta_ / nome;
        std::ofstream(caminho, std::ios::binary) << texto;
        return caminho;
    }
    // TipoDocumento 1 makes it a CT-e, 0 an NF-e. The form keeps the address of origem_, so a
    // field changed later is seen by a form already open.
    TF_Nota_Entrada_DE_PARA_Produtos& Novo(bool cte) {
        legado_ = ui::App().CreateForm<TF_Nota_Entrada_DE_PARA_Produtos>();
        origem_.TipoDocumento = cte ? 1 : 0;
        legado_->Origem = &origem_;
        return *legado_;
    }
    velta::testing::TempFolder pasta_;
};

TEST_F(EntradaLegadoTest, AFileChosenOnTheScreenLoadsOrSaysWhyNot) {
    auto& f = Novo(false);
    // Messages are queued before the call that shows them. A refusal here is a message and a false
    // result, not an exception.
    ui->ExpectMessageContaining("Arquivo não encontrado");
    EXPECT_FALSE(f.CarregarXML(pasta_ / "nenhum.xml"));
    ui->ExpectMessageContaining("não tem assinatura digital");
    // The last argument leaves the signature out, so the file exists and is readable but is still
    // refused.
    EXPECT_FALSE(f.CarregarXML(Arquivo("sem.xml", DocumentoLegado("nfe_v2.00.xml", {}, false))));
    // The refused document does not stay open, and the same form takes the next file.
    EXPECT_FALSE(f.XMLDocument1.Active());
    // A byte-order mark is the file's, not the document's.
    ASSERT_TRUE(
        f.CarregarXML(Arquivo("nfe.xml", "\xEF\xBB\xBF" + DocumentoLegado("nfe_v2.00.xml"))));
    // The handler is called directly, as no window is shown; Carregado and the note's number are
    // read after it.
    f.FormShow(&f);
    EXPECT_TRUE(f.Carregado);
    EXPECT_EQ(f.NumeroNota, "1234");
}

TEST_F(EntradaLegadoTest, TheUnattendedFreightRouteSavesAndRemembersTheFreightOnce) {
    auto& f = Novo(true);
    // The text goes straight into the document component: no file and no CarregarXML on this
    // route.
    f.XMLDocument1.XML.Add(DocumentoLegado("cte_v1.04.xml"));
    f.ExecutaWS();
    f.FormShow(&f);
    f.edt_DataEmi.SetDate(rtl::StrToDate("20/01/2012"));
    f.edt_Data.SetDate(rtl::StrToDate("20/01/2012"));
    f.edt_CategoriaEntrada.SetText("43001");
    // Setting the text does not leave the field, so its exit handler is called by hand.
    f.edt_CategoriaEntradaExit(&f.edt_CategoriaEntrada);
    for (const char* linha : {"FRETE PESO", "PEDAGIO"}) {
        // Each value as the grid posts it (the material's completion posts).
        for (const auto& [campo, valor] :
             {std::pair{"ProdutoPara", rtl::Variant(std::string("43002"))},
              std::pair{"CofinsPara", rtl::Variant(std::string("50"))},
              std::pair{"FatorConversao", rtl::Variant(1.0)}}) {
            // The row is looked up again for each value, because the posts in between may move the
            // cursor. Posting only outside Browse avoids a second post where the completion has
            // already made one.
            db::MemTable& l = LinhaLegada(f, "ProdutoDescricao", linha);
            l.Edit();
            l.FieldByName(campo).SetValue(valor);
            if (l.State() != db::DatasetState::Browse)
                l.Post();
        }
    }
    ui->ExpectMessage("Dados Importados com sucesso.");
    EXPECT_EQ(Grava(f), "");
    // The freight enters as a service: VALOR_SERVICO holds the 1000.01 and the goods total stays
    // 0.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_MAT.NOTA_ENTRADA WHERE ESPECIE = 'CTe' AND "
                    "TIPO_FRETE = 'C' AND TOTAL_PRODUTOS = 0 AND VALOR_SERVICO = 1000.01 AND "
                    "CODIGO_FORNECEDOR = 43004 AND CHAVE_ACESSO_NFE = "
                    "'43120178408960000182570010000000041528173643'"),
              1);
    // One item of both lines; one parameter row for the category, learned
    // from the item under the last line's description.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_MAT.ITEM_ENTRADA"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_MAT.PARAMETRO_IMPORT_XML_CTE WHERE "
                    "SEQUENCIAL_CATEGORIA_ENTRADA = 43001 AND CODIGO_MATERIAL = 43002"),
              1);
    // One title carries the same 1000.01 to the same supplier, 43004.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_FIN.TITULO_PAGAR WHERE CODIGO_FORNECEDOR = 43004 "
                    "AND VALOR = 1000.01"),
              1);
}

TEST_F(EntradaLegadoTest, TheDanfeIsAskedOfTheSourcesServerWithItsLogin) {
    velta::testing::FakeHttpServer servidor;
    // A well-formed key has 44 digits; 26 to 34 are the invoice number, here 000001234.
    const std::string chave = "35120334128745000152550010000012341432187654";
    const std::string arquivo = "/ManagerAPIWeb/arquivos/" + chave + ".pdf";
    // Printing takes two requests: the first answers with plain text, the address of the PDF, and
    // the second fetches the PDF from it.
    servidor.Reply("GET", "/ManagerAPIWeb/nfe/imprime", 200, servidor.BaseUrl() + arquivo,
                   "text/plain");
    servidor.Reply("GET", arquivo, 200, "%PDF-1.4 danfe", "application/pdf");
    origem_.Servidor = servidor.BaseUrl();
    origem_.Usuario = "servidor";
    origem_.Senha = "s3gr3d0-do-servidor";
    auto& f = Abre(DocumentoLegado("nfe_v2.00.xml"));
    // Changed after the form is open: three digits instead of 44 must be refused before anything
    // reaches the server, hence the count of 0 requests below.
    origem_.ChaveAcesso = "123";
    try {
        f.btnPreviewClick(&f.btnPreview);
        ADD_FAILURE() << "asked";
    } catch (const rtl::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("Chave de acesso inválida"), std::string::npos);
    }
    EXPECT_EQ(servidor.RequestCount(), 0u);
    origem_.ChaveAcesso = chave;
    // Must exist before the click, as it catches the path the form asks to open in place of a real
    // viewer.
    AbridorFalso abridor;
    f.btnPreviewClick(&f.btnPreview);
    const auto pedidos = servidor.Requests();
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[0].Query("ChaveNota"), chave);
    EXPECT_EQ(pedidos[0].Query("Url"), "1");
    // Checks only that the header begins with the Basic scheme, not the login encoded in it.
    EXPECT_EQ(pedidos[0].Header("Authorization").rfind("Basic ", 0), 0u);
    const std::string aberto = abridor.Aberto();
    EXPECT_EQ(std::filesystem::path(aberto).filename(), chave + ".pdf");
    // Removes the whole folder holding the opened PDF, not just the file.
    std::filesystem::remove_all(std::filesystem::path(aberto).parent_path());
}

}  // namespace

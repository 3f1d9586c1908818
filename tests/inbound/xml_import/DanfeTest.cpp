// "&DANFE": the company's XML store answers the PDF's address; the file is
// fetched only from that store and opened only when it is a PDF; a foreign
// address, a body that is no PDF, a refusal (401) and a closed port stop it
// with a reason that never carries the store's password.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "AbridorFalso.h"
#include "ImportacaoFixture.h"
#include "platform/rtl/Exceptions.h"
#include "support/net/FakeHttpServer.h"

using namespace velta;
using namespace velta::test;
using velta::testing::FakeHttpServer;

namespace {

// Drives btnPreviewClick against a local fake HTTP server that plays the store. Loja points the
// company's parameter row at that server's port, and Form loads a signed note and sets its access
// key. The click first asks /ManagerAPIWeb/nfe/imprime, whose answer body is the address of the
// second request. AbridorFalso is created before the click and tells which file was opened, so the
// tests can check both the requests and the opening.
const char* const kChaveDanfe = "35180834128745000152550010000474281920007498";
const char* const kSenhaLoja = "s3gr3d0-da-loja";

class DanfeTest : public ImportacaoXmlTest {
protected:
    void Loja(int porta) {
        // The row is deleted first because the failure test calls this once per case, with a new
        // port each time.
        Exec("DELETE FROM VELTA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = 1");
        Exec(
            "INSERT INTO VELTA_NFE.PARAMETROS (CODIGO_EMPRESA, XML_HOST, XML_PORTA, XML_USUARIO, "
            "XML_SENHA, XML_GRUPO) VALUES (1, '127.0.0.1', '" +
            std::to_string(porta) + "', 'loja', '" + kSenhaLoja + "', 'grupo1')");
    }
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& Form() {
        auto& f = Prepara(Assinador().Assina(NfeAlimentosPara(kCnpjEmpresaTeste), "infNFe"), "NFE");
        // Set after the note is loaded, so the key expected in the request and in the file name is
        // this constant.
        f.nChaveAcesso = kChaveDanfe;
        return f;
    }
};

TEST_F(DanfeTest, ThePdfOfTheStoreIsFetchedAndOpened) {
    FakeHttpServer loja;
    Loja(loja.Port());
    const std::string arquivo = std::string("/ManagerAPIWeb/arquivos/") + kChaveDanfe + ".pdf";
    // The answer is an absolute address on the store's own host and port, which is what lets the
    // second request go out.
    loja.Reply("GET", "/ManagerAPIWeb/nfe/imprime", 200, loja.BaseUrl() + arquivo, "text/plain");
    loja.Reply("GET", arquivo, 200, "%PDF-1.4 danfe", "application/pdf");
    AbridorFalso abridor;
    Form().btnPreviewClick(nullptr);
    const auto pedidos = loja.Requests();
    // An ASSERT, because the lines below index into the list.
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[0].Query("ChaveNota"), kChaveDanfe);
    EXPECT_EQ(pedidos[0].Query("Url"), "1");
    EXPECT_EQ(pedidos[0].Header("encode"), "true");
    EXPECT_EQ(pedidos[0].Header("cnpj"), "37148260000119");
    EXPECT_EQ(pedidos[0].Header("grupo"), "grupo1");
    // rfind at position 0 tests for a prefix: the scheme is checked, the credentials are not
    // compared.
    EXPECT_EQ(pedidos[0].Header("Authorization").rfind("Basic ", 0), 0u);
    const std::string aberto = abridor.Aberto();
    EXPECT_EQ(std::filesystem::path(aberto).filename(), std::string(kChaveDanfe) + ".pdf");
    std::ifstream pdf(aberto, std::ios::binary);
    std::string conteudo((std::istreambuf_iterator<char>(pdf)), std::istreambuf_iterator<char>());
    EXPECT_EQ(conteudo, "%PDF-1.4 danfe");
    // Removes the whole parent folder, so the opened file must lie in a folder of its own.
    std::filesystem::remove_all(std::filesystem::path(aberto).parent_path());
}

struct Falha {
    const char* caso;
    int status;
    std::string endereco;  // "" : the store's own file
    std::string corpo;
    const char* trecho;
    // Requests the store must have seen: 1 when the answer to the first one ends it, 2 when the
    // file itself was fetched.
    std::size_t pedidos;
};

TEST_F(DanfeTest, AnythingButTheStoresPdfStopsWithItsReason) {
    AbridorFalso abridor;
    for (const Falha& c : {
             Falha{"endereço de outro servidor", 200, "http://127.0.0.2:9/danfe.pdf", "%PDF",
                   "endereço que não é dele", 1},
             Falha{"endereço sem http", 200, "file:///etc/passwd", "%PDF", "não é dele", 1},
             Falha{"corpo que não é PDF", 200, "", "<html>erro</html>", "não é um PDF", 2},
             Falha{"recusa da loja", 401, "", "", "respondeu 401", 1},
         }) {
        SCOPED_TRACE(c.caso);
        // A new server for each case, so its request count starts at zero.
        FakeHttpServer loja;
        Loja(loja.Port());
        const std::string arquivo =
            loja.BaseUrl() + "/ManagerAPIWeb/arquivos/" + kChaveDanfe + ".pdf";
        loja.Reply("GET", "/ManagerAPIWeb/nfe/imprime", c.status,
                   c.endereco.empty() ? arquivo : c.endereco, "text/plain");
        // Registered in each case, even where it must not be asked for; there the count of 1 shows
        // that the file was left alone.
        loja.Reply("GET", "/ManagerAPIWeb/arquivos/" + std::string(kChaveDanfe) + ".pdf", 200,
                   c.corpo, "application/pdf");
        try {
            Form().btnPreviewClick(nullptr);
            ADD_FAILURE() << "aberto";
        } catch (const rtl::Exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.trecho), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find(kSenhaLoja), std::string::npos);
        }
        EXPECT_EQ(loja.RequestCount(), c.pedidos);
    }
    // The opener outlives the loop, so this one check covers all the cases.
    EXPECT_EQ(abridor.Aberto().size(), 0u);
}

TEST_F(DanfeTest, AClosedPortIsAFailureWithoutThePassword) {
    int porta = 0;
    {
        // The server lives only in this block: its port was really assigned, but the server is
        // gone before the click.
        FakeHttpServer fechada;
        porta = fechada.Port();
    }
    Loja(porta);
    try {
        Form().btnPreviewClick(nullptr);
        ADD_FAILURE() << "aberto";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(std::string(e.what()).find(kSenhaLoja), std::string::npos) << e.what();
    }
}

}  // namespace

// Phase two of "Resolve": the authorised CT-e of the load (issued and signed
// by a carrier) are checked, registered among the received documents and
// handed to the import, each stop written into the order's CTE_LOG_ERROS:
// the automatic-taxation switch and its start day, the import parameters,
// a key already registered, a CT-e that fails its check, an empty XML and
// the import forms' own refusal (an entry category that does not exist); a
// CT-e 3.00 reaches the newest import form.

#include <gtest/gtest.h>

#include "MultiCteFixture.h"
#include "logistics/multicte/ConfereCTe.h"
#include "peers/transport/EmissorCTe.h"
#include "platform/fiscalkit/AccessKey.h"
#include "support/fiscal/AmostrasFiscais.h"
#include "support/fiscal/TestPki.h"

using namespace velta;
using namespace velta::test;

namespace {

const char* const kSemRegras =
    "É necessário ativar as Regras de Imposto Automático para realizar a importação do Multi "
    "Cte";
// The CT-e 4.00 reaches the previous-version import form, which refuses the
// parameters' category 7: no such entry category.
const char* const kSemCategoria = " - Categoria de entrada não cadastrada";

class MultiCteImportacaoTest : public MultiCteTest {
protected:
    static void SetUpTestSuite() {
        pasta = new velta::testing::TempFolder();
        velta::testing::TestPki pki(pasta->Path());
        peers::EmissorCTe emissor(
            pki.CompanyPkcs12("TRANSPORTES RAPIDO SUL LTDA", "44555666000181", "t1"), "t1");
        for (int i = 0; i < 2; ++i)
            emitidos.push_back(emissor.Emite(41 + i, "12345678000195"));
    }
    static void TearDownTestSuite() {
        emitidos.clear();
        delete pasta;
    }
    void SetUp() override {
        MultiCteTest::SetUp();
        Exec(
            "INSERT INTO VELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, "
            "CLASSIFICACAO, DESCRICAO, POSSUI_CENTRO_CUSTO) VALUES (1, 1, 3101, '3.1.01', "
            "'Fretes sobre vendas', 1)");
        Exec(
            "INSERT INTO VELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO) VALUES (1, "
            "'Logística')");
    }
    // Sends the load and scripts its two CT-e (the first one's XML given).
    TF_MultiCTe& Envia(const std::string& xmlPrimeiro, const std::string& chavePrimeiro) {
        TF_MultiCTe& tela = AbreMultiCte();
        tela.btnEnviarNFe.Click();
        peer.ScriptCTes(
            7001,
            {peers::TransportPeer::CTe{7002, 41, 1, chavePrimeiro, emitidos[0].dataEmissao,
                                       "Autorizada", xmlPrimeiro, emitidos[0].pdf},
             peers::TransportPeer::CTe{7003, 42, 1, emitidos[1].chave, emitidos[1].dataEmissao,
                                       "Autorizada", emitidos[1].xml, emitidos[1].pdf}});
        return tela;
    }
    std::string Log(int pedido) {
        return Scalar(
                   "SELECT CTE_LOG_ERROS FROM VELTA_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_PEDIDO "
                   "= " +
                   std::to_string(pedido))
            .AsString();
    }
    std::int64_t Registrados() {
        return Conta("SELECT COUNT(1) FROM VELTA_FIS.MDE_CONSULTARETORNO");
    }

    static velta::testing::TempFolder* pasta;
    static std::vector<peers::EmissorCTe::Emitido> emitidos;
};

velta::testing::TempFolder* MultiCteImportacaoTest::pasta = nullptr;
std::vector<peers::EmissorCTe::Emitido> MultiCteImportacaoTest::emitidos;

TEST_F(MultiCteImportacaoTest, CadaParadaFicaNoLogDoCTe) {
    TF_MultiCTe& tela = Envia(emitidos[0].xml, emitidos[0].chave);
    struct Caso {
        std::string nome, ajuste, log3001, log3002;
        std::int64_t registrados;
    };
    const std::string chave1 = emitidos[0].chave;
    const std::string hoje = "TRUNC(SYSDATE)";
    const Caso casos[] = {
        {"desligado", "UPDATE VELTA.CONFIG_VELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = NULL",
         kSemRegras, "", 1},
        {"chave registrada",
         "INSERT INTO VELTA_FIS.MDE_CONSULTARETORNO (CHAVE, TIPO_CONSULTA) VALUES ('" + chave1 +
             "', 'NFE')",
         "", kSemRegras, 2},
        {"começa amanhã",
         "UPDATE VELTA.CONFIG_VELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = " + hoje + " + 1",
         "Data de Emissão é \"anterior\" a data de ativação das Regras de Imposto Automático", "",
         1},
        {"sem categoria", "UPDATE VELTA.CONFIG_VELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = " + hoje,
         "Não foi configurado uma \"Categoria de Entrada\" para a importação do Multi Cte!\r"
         "Verifique em: Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> \"Categoria CTe\".",
         "", 1},
        {"sem conta", "UPDATE VELTA_VEN.PARAMETROS SET MULTICTE_CATEGORIA = 7",
         "Não foi configurado uma \"Conta Contábil\" para a importação do Multi Cte!\rVerifique "
         "em: Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> Distribuição Financeira -> "
         "\"Conta Contábil\".",
         "", 1},
        {"sem objeto de custo", "UPDATE VELTA_VEN.PARAMETROS SET MULTICTE_CONTA_CONTABIL = 1",
         "Não foi configurado um \"Objeto de Custo\" para a importação do Multi Cte!\rVerifique "
         "em: Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> Distribuição Financeira -> "
         "\"Objeto de Custo\".",
         "", 1},
        {"tudo configurado", "UPDATE VELTA_VEN.PARAMETROS SET MULTICTE_OBJETO_CUSTO = 1",
         kSemCategoria, kSemCategoria, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("DELETE FROM VELTA_FIS.MDE_CONSULTARETORNO");
        Exec("UPDATE VELTA_VEN.ITEM_MULTICTE SET CTE_LOG_ERROS = NULL");
        Exec(c.ajuste);
        tela.RichProgresso.ClearLines();
        tela.btnResolveNFe.Click();
        EXPECT_EQ(Registrados(), c.registrados);
        for (const auto& [pedido, esperado] : {std::pair{3001, c.log3001}, {3002, c.log3002}}) {
            const std::string log = Log(pedido);
            EXPECT_EQ(log, esperado) << pedido;
        }
    }
    // The stops of the checks leave no line; an import that fails does.
    EXPECT_NE(Progresso().find("Houveram inconsistências na importação da Nota Fiscal de Entrada."),
              std::string::npos);
    EXPECT_EQ(Scalar("SELECT TIPO_CONSULTA || '/' || WEBSERVICE_RETORNO || '/' || NNF FROM "
                     "VELTA_FIS.MDE_CONSULTARETORNO WHERE CHAVE = '" +
                     chave1 + "'")
                  .AsString(),
              "CTE/Inserção Multi Cte/41");
}

TEST_F(MultiCteImportacaoTest, UmCTeQueNaoConfereOuSemXmlNaoParaOsOutros) {
    Exec("UPDATE VELTA.CONFIG_VELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = TRUNC(SYSDATE) - 10");
    Exec(
        "UPDATE VELTA_VEN.PARAMETROS SET MULTICTE_CATEGORIA = 7, MULTICTE_CONTA_CONTABIL = 1, "
        "MULTICTE_OBJETO_CUSTO = 1");
    // The first CT-e's XML is another carrier's document.
    const std::string alterado = emitidos[1].xml;
    TF_MultiCTe& tela = Envia(alterado, emitidos[0].chave);
    tela.btnResolveNFe.Click();
    EXPECT_NE(Log(3001).find("difere da Chave de Acesso informada pelo Multi CTe"),
              std::string::npos)
        << Log(3001);
    EXPECT_EQ(Log(3002), kSemCategoria);
    EXPECT_EQ(Registrados(), 1);

    // No XML: registered, the import says so.
    Exec("DELETE FROM VELTA_FIS.MDE_CONSULTARETORNO");
    peer.ScriptCTes(
        7001, {peers::TransportPeer::CTe{7002, 41, 1, emitidos[0].chave, emitidos[0].dataEmissao,
                                         "Autorizada", "", emitidos[0].pdf}});
    tela.btnResolveNFe.Click();
    EXPECT_EQ(Log(3001), "Erro ao importar XML do CTe: Chave de Acesso: " + emitidos[0].chave +
                             " não encontrada!");
    EXPECT_EQ(Progresso().find("Nota Fiscal de Entrada importada com sucesso."), std::string::npos);
}

// A carrier's CT-e 3.00 (the published road sample under a key whose check
// digit is right, taken by the company, in its process document, signed by
// the test's issuer):
// the service's CT-e of that layout goes to the newest import form.
std::string Cte300(std::string& chave) {
    std::string cte = AmostraCteRecebida("43120178408960000182570010000000041000000047-cte.xml",
                                         "12345678000195");
    cte.erase(0, cte.find("<CTe"));
    chave = cte.substr(cte.find("Id=\"CTe") + 7, 44);
    return Assinador().Assina(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><cteProc "
        "xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"3.00\">" +
            cte + "</cteProc>",
        "infCte");
}

TEST_F(MultiCteImportacaoTest, UmCTe300VaiAoFormularioDeImportacaoMaisNovo) {
    Exec(
        "UPDATE VELTA.CONFIG_VELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = TO_DATE('01/01/2012', "
        "'DD/MM/YYYY')");
    Exec(
        "UPDATE VELTA_VEN.PARAMETROS SET MULTICTE_CATEGORIA = 7, MULTICTE_CONTA_CONTABIL = 1, "
        "MULTICTE_OBJETO_CUSTO = 1");
    std::string chave;
    const std::string xml = Cte300(chave);
    EXPECT_EQ(logistics::multicte::VersaoCTe(xml), "3.00");
    TF_MultiCTe& tela = Envia(xml, chave);
    tela.btnResolveNFe.Click();
    // Checked and registered; the newest form reads the 3.00 document and
    // stops at its issuer, a carrier the company does not know yet.
    EXPECT_EQ(Scalar("SELECT TIPO_CONSULTA || '/' || WEBSERVICE_RETORNO FROM "
                     "VELTA_FIS.MDE_CONSULTARETORNO WHERE CHAVE = '" +
                     chave + "'")
                  .AsString(),
              "CTE/Inserção Multi Cte");
    EXPECT_EQ(Log(3001), "Entidade não cadastrada") << Progresso();
    // Altered after its signature: refused before any form reads it.
    std::string alterado = xml;
    alterado.replace(alterado.find("<vTPrest>"), 9, "<vTPrest>9");
    Exec("DELETE FROM VELTA_FIS.MDE_CONSULTARETORNO");
    peer.ScriptCTes(7001, {peers::TransportPeer::CTe{7002, 41, 1, chave, emitidos[0].dataEmissao,
                                                     "Autorizada", alterado, emitidos[0].pdf}});
    tela.btnResolveNFe.Click();
    EXPECT_NE(Log(3001).find("A assinatura do XML do CTe não confere"), std::string::npos)
        << Log(3001);
}

}  // namespace

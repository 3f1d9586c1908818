// The NF-e text of an inbound invoice the company issues: the contributor
// observation "Precoce_MS" of a cattle purchase under the early-slaughter
// incentive (the settlement's incentive map, when an item is under it).

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "TX2Fixture.h"

namespace velta::test {
namespace {

std::string LeGoldenEntrada(const std::string& nome) {
    const std::string caminho = std::string(VELTA_NFE_GOLDEN) + "/tx2/" + nome;
    if (std::getenv("VELTA_UPDATE_GOLDEN"))
        return "";
    std::ifstream in(caminho, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void ConfereGoldenEntrada(const std::string& atual, const std::string& nome) {
    if (std::getenv("VELTA_UPDATE_GOLDEN")) {
        std::ofstream(std::string(VELTA_NFE_GOLDEN) + "/tx2/" + nome, std::ios::binary) << atual;
        return;
    }
    EXPECT_EQ(atual, LeGoldenEntrada(nome)) << "golden " << nome;
}

// The company's inbound NF-e 20 (note 602 of 10/05/2024, from a producer of
// MS) with the fields its text needs.
class TX2EntradaTest : public TX2Test {
protected:
    void SetUp() override {
        TX2Test::SetUp();
        NotaEntradaPropria();
        // Bought from a producer of MS.
        Exec(
            "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, TIPO_PESSOA, CPF_CNPJ, ENDERECO, "
            "NUMERO, BAIRRO, CEP, UF) VALUES (30, 'JOAO PECUARISTA', 'F', '529.982.247-25', "
            "'Rodovia MS 080', 'KM 20', 'Zona Rural', '79002000', 'MS')");
        Exec(
            "INSERT INTO VELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL) "
            "VALUES "
            "(30, 30, 'JOAO PECUARISTA')");
        Exec(
            "UPDATE VELTA_MAT.NOTA_ENTRADA SET NOTA_ENTRADA = 602, SERIE = '1', CODIGO_FORNECEDOR "
            "= "
            "30, "
            "DATA_EMISSAO = TO_DATE('10/05/2024', 'DD/MM/YYYY'), "
            "DATA_ENTRADA = TO_DATE('10/05/2024', 'DD/MM/YYYY'), TOTAL_PRODUTOS = 10, "
            "VALOR_TOTAL = 10 WHERE SEQUENCIAL_NOTA_ENTRADA = 20");
        Exec(
            "UPDATE VELTA_NFE.NOTA_FISCAL SET NUMERO_DOCUMENTO = 602, SERIE = '1', MODELO = '55', "
            "FORMA_EMISSAO = 1, SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 20");
    }
};

}  // namespace

TEST_F(TX2EntradaTest, AnInboundCattlePurchaseUnderTheIncentiveCarriesItsMap) {
    Exec(
        "INSERT INTO VELTA_PEC.ACERTO (ID_ACERTO, CODIGO_EMPRESA, SEQUENCIAL_NOTA_ENTRADA, "
        "NUMERO_MAPA_INCENTIVO_PRECOCE) VALUES (30, 1, 20, ' MS-2026/000123 ')");
    // No item under the incentive: no observation.
    EXPECT_FALSE(TemCampo(Texto(20), "xCampo_Z05"));

    Exec(
        "UPDATE VELTA_MAT.ITEM_ENTRADA SET INCENTIVO_PRECOCE = 1 WHERE "
        "SEQUENCIAL_ITEM_ENTRADA = 11");
    const std::string texto = Texto(20);
    EXPECT_TRUE(TemLinha(texto, "xCampo_Z05=Precoce_MS")) << texto;
    EXPECT_TRUE(TemLinha(texto, "xTexto_Z06=MS-2026/000123")) << texto;
    ConfereGoldenEntrada(texto, "nfe_entrada_precoce.tx2");

    // Another company's settlement, or one without a map: nothing.
    for (const char* muda : {"UPDATE VELTA_PEC.ACERTO SET CODIGO_EMPRESA = 2",
                             "UPDATE VELTA_PEC.ACERTO SET CODIGO_EMPRESA = 1, "
                             "NUMERO_MAPA_INCENTIVO_PRECOCE = NULL"}) {
        Exec(muda);
        EXPECT_FALSE(TemCampo(Texto(20), "xCampo_Z05")) << muda;
    }
    // An outbound invoice never carries it.
    EXPECT_EQ(Texto().find("Precoce_MS"), std::string::npos);
}

// An inbound return of indirect-export goods references the inbound
// invoices behind the export of what it gives back: through an occurrence
// bulletin or a linked outbound invoice, each key once.
TEST_F(TX2EntradaTest, AReturnOfIndirectExportReferencesTheInvoicesBehindTheExport) {
    const std::string chave = "35240533000167000101550010000007771200007777";
    Exec("UPDATE VELTA_MAT.NOTA_ENTRADA SET DEVOLUCAO = 1 WHERE SEQUENCIAL_NOTA_ENTRADA = 20");
    Exec(
        "INSERT INTO VELTA_VEN.ITEM_EXPORTACAO_INDIRETA (ID_ITEM_EXPORTACAO_INDIRETA, "
        "SEQUENCIAL_ITEM_SAIDA_PRODUTO, CHAVE_ACESSO_ENTRADA) VALUES (1, 11, '" +
        chave + "'), (2, 12, '" + chave + "')");
    const auto referencias = [&] {
        const std::string texto = Texto(20);
        int n = 0;
        for (std::size_t at = texto.find("refNFe_BA02=" + chave); at != std::string::npos;
             at = texto.find("refNFe_BA02=" + chave, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(referencias(), 0);
    struct Caminho {
        const char* liga;
        const char* desliga;
    };
    for (const Caminho& c :
         {Caminho{"INSERT INTO VELTA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, "
                  "SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_PEDIDO) VALUES (1, 20, 10)",
                  "DELETE FROM VELTA_VEN.BOLETIM_OCORRENCIA_DEV"},
          Caminho{"INSERT INTO VELTA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, "
                  "SEQUENCIAL_NOTA_ENTRADA, TIPO, NOTA_SAIDA_RELACIONADA) VALUES (1, 20, 'S', 10)",
                  "DELETE FROM VELTA_MAT.NOTA_ENTRADA_DOCUMENTOS"}}) {
        Exec(c.liga);
        EXPECT_EQ(referencias(), 1) << c.liga;
        Exec(c.desliga);
    }
    Exec(
        "INSERT INTO VELTA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, "
        "SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_NOTA_SAIDA) VALUES (1, 20, 10)");
    const std::string texto = Texto(20);
    EXPECT_TRUE(TemLinha(texto, "refNFe_BA02=" + chave)) << texto;
    ConfereGoldenEntrada(texto, "nfe_entrada_devolucao_exportacao.tx2");
    // Not a return: nothing.
    Exec("UPDATE VELTA_MAT.NOTA_ENTRADA SET DEVOLUCAO = 0 WHERE SEQUENCIAL_NOTA_ENTRADA = 20");
    EXPECT_EQ(referencias(), 0);
}

}  // namespace velta::test

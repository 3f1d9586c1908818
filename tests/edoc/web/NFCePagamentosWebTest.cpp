// The payment parts of a coupon's TX2 as the web-API console builds them:
// the card group of a funds-transfer receipt (operator's CNPJ found by its
// network and name, brand by the card's name, authorisation), the manual
// card receipts, the description of a payment of code 99, the change of a
// cash receipt, and layout 3.10's indicator and change line.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../kit/nfce/NFCeFixture.h"
#include "edoc/web/U_eDoc.h"
#include "platform/rtl/StringList.h"

namespace velta::test {

namespace {

class NFCePagamentosWebTest : public NFCeTest {
protected:
    void SetUp() override {
        NFCeTest::SetUp();
        Pdv("INSERT INTO VELTA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, "
            "CODIGO_FORMA_PGTO_SEFAZ, ATIVO, TIPO_PAGAMENTO) VALUES (3, 'CARTAO DE CREDITO', "
            "'03', 1, 3)");
        Pdv("INSERT INTO VELTA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, "
            "CODIGO_FORMA_PGTO_SEFAZ, ATIVO) VALUES (4, 'CARTAO DE DEBITO', '04', 1)");
        Pdv("INSERT INTO VELTA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, "
            "CODIGO_FORMA_PGTO_SEFAZ, ATIVO) VALUES (99, 'OUTROS', '99', 1)");
        Pdv("INSERT INTO VELTA_PDV.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (1, 'REDE "
            "CARTOES', '01.425.787/0001-04')");
        Pdv("INSERT INTO VELTA_PDV.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (2, 'CIELO', "
            "'01.027.058/0001-91')");
        Pdv("INSERT INTO VELTA_PDV.CARTAO_OPERADORA (ID_CARTAO_OPERADORA, DESCRICAO, REDE, "
            "ID_ENTIDADE) VALUES (1, 'VISA CREDITO', 'CIELO', 2)");
        Pdv("INSERT INTO VELTA_PDV.CARTAO_OPERADORA (ID_CARTAO_OPERADORA, DESCRICAO, REDE, "
            "ID_ENTIDADE) VALUES (2, 'REDECARD ELO', 'REDE', 1)");
        // Cash of 50.00 with 7.50 change.
        Cupom(48301, 801, "D", 1);
        Pdv("UPDATE VELTA_PDV.CUPOM SET VALOR_TROCO = 7.5 WHERE ID_CUPOM = 48301");
        Pdv("UPDATE VELTA_PDV.CUPOM_RECEBIMENTO SET VALOR = 50 WHERE ID_CUPOM = 48301");
    }
    TF_eDoc& Caixa() {
        Exec("UPDATE VELTA_NFE.PARAMETROS SET MENSAGEIRO = 'M' WHERE CODIGO_EMPRESA = 1");
        auto* c = dynamic_cast<TF_eDoc*>(criarGerenciadorEdoc(0, 1));
        EXPECT_NE(c, nullptr);
        c->setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 7, TOrigemEnvio_Log::oePDV);
        c->lblAmbiente.SetCaption("2 - Homologação");
        return *c;
    }
    // A funds-transfer card receipt of the coupon.
    void Transferencia(int id, const std::string& nomeAdm, const std::string& rede) {
        Pdv("INSERT INTO VELTA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, "
            "ID_FORMA_PAGAMENTO, VALOR, ORIGEM, NOME_ADM_CARTAO, REDE_CARTAO, "
            "PROTOCOLO_AUTORIZACAO) VALUES (" +
            std::to_string(id) + ", 48301, 3, 20, 'T', '" + nomeAdm + "', '" + rede + "', 'AUT" +
            std::to_string(id) + "')");
        Pdv("INSERT INTO VELTA_PDV.TEF_OPERACAO (ID_TEF_OPERACAO, ID_CUPOM_RECEBIMENTO, TIPO) "
            "VALUES (" +
            std::to_string(id) + ", " + std::to_string(id) + ", 'CRT')");
    }
    // The payment parts of the coupon's TX2, one text per part.
    std::vector<std::string> Partes(TF_eDoc& c, std::string* documento = nullptr) {
        TNFCe nfce;
        nfce.id_NFCe = 48301;
        c.gerarTX2NFCe(nfce, nullptr);
        const std::string texto = nfce.NFCe->Text();
        if (documento != nullptr)
            *documento = texto;
        std::vector<std::string> partes;
        for (std::size_t at = texto.find("INCLUIRPARTE=YA\r\n"); at != std::string::npos;
             at = texto.find("INCLUIRPARTE=YA\r\n", at + 1)) {
            const std::size_t inicio = at + 17;
            partes.push_back(texto.substr(inicio, texto.find("SALVARPARTE=YA", inicio) - inicio));
        }
        return partes;
    }
};

}  // namespace

TEST_F(NFCePagamentosWebTest, CardTransfersComeFirstWithTheirBrandOperatorAndAuthorisation) {
    const struct {
        const char* nome;
        const char* bandeira;
    } casos[] = {{"ALELO REFEICAO", "10"},
                 {"elo debito", "06"},
                 {"HIPERCARD", "07"},
                 {"HIPER", "17"},
                 {"CARTAO LOCAL", "99"}};
    TF_eDoc& c = Caixa();
    for (const auto& caso : casos) {
        Pdv("DELETE FROM VELTA_PDV.TEF_OPERACAO");
        Pdv("DELETE FROM VELTA_PDV.CUPOM_RECEBIMENTO WHERE ORIGEM = 'T'");
        Transferencia(48311, caso.nome, "SEM REDE");
        const auto partes = Partes(c);
        ASSERT_EQ(partes.size(), 2u) << caso.nome;
        EXPECT_EQ(partes[0],
                  std::string("TPAG_YA02=03\r\nVPAG_YA03=20.00\r\nTPINTEGRA_YA04A=1\r\n") +
                      "TBAND_YA06=" + caso.bandeira + "\r\nCAUT_YA07=AUT48311\r\n")
            << caso.nome;
    }

    // The operator found by the receipt's network and name: its entity's
    // CNPJ; a cancelled transfer is no payment.
    Pdv("DELETE FROM VELTA_PDV.TEF_OPERACAO");
    Pdv("DELETE FROM VELTA_PDV.CUPOM_RECEBIMENTO WHERE ORIGEM = 'T'");
    Transferencia(48312, "ELO", "REDE");
    Transferencia(48313, "VISA", "CIELO");
    Pdv("INSERT INTO VELTA_PDV.TEF_OPERACAO (ID_TEF_OPERACAO, ID_CUPOM_RECEBIMENTO, TIPO) VALUES "
        "(48314, 48313, 'CNC')");
    auto partes = Partes(c);
    ASSERT_EQ(partes.size(), 2u);
    EXPECT_NE(partes[0].find("CNPJ_YA05=01425787000104\r\n"), std::string::npos) << partes[0];
    EXPECT_NE(partes[0].find("TBAND_YA06=06\r\n"), std::string::npos);
    // The cash receipt after the transfers: value with the change, and the
    // change.
    EXPECT_EQ(partes[1], "TPAG_YA02=01\r\nVPAG_YA03=57.50\r\nVTROCO_YA09=7.50\r\n");

    // The receipt's own operator comes first.
    Pdv("UPDATE VELTA_PDV.CUPOM_RECEBIMENTO SET ID_CARTAO_OPERADORA = 1 WHERE "
        "ID_CUPOM_RECEBIMENTO = 48312");
    partes = Partes(c);
    EXPECT_NE(partes[0].find("CNPJ_YA05=01027058000191\r\nTBAND_YA06=01\r\n"), std::string::npos)
        << partes[0];
}

TEST_F(NFCePagamentosWebTest, ManualCardsOtherPaymentsAndLayoutThree) {
    // A manual credit-card receipt of a card form: its card group; a
    // manual debit receipt of a form of another kind: the integration only.
    Pdv("INSERT INTO VELTA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, "
        "ID_FORMA_PAGAMENTO, VALOR, ORIGEM, ID_CARTAO_OPERADORA, PROTOCOLO_AUTORIZACAO) VALUES "
        "(48321, 48301, 3, 12, 'M', 2, '998877')");
    Pdv("INSERT INTO VELTA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, "
        "ID_FORMA_PAGAMENTO, VALOR, ORIGEM) VALUES (48322, 48301, 4, 8, NULL)");
    Pdv("INSERT INTO VELTA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, "
        "ID_FORMA_PAGAMENTO, VALOR, ORIGEM) VALUES (48323, 48301, 99, 3, 'M')");
    Pdv("UPDATE VELTA_PDV.CUPOM SET DESC_MEIO_PAGAMENTO_SEFAZ = 'VALE DA CASA' WHERE ID_CUPOM = "
        "48301");
    TF_eDoc& c = Caixa();
    auto partes = Partes(c);
    ASSERT_EQ(partes.size(), 4u);
    // The manual receipts in their order, the cash one last.
    EXPECT_EQ(partes[0],
              "TPAG_YA02=03\r\nVPAG_YA03=12.00\r\nTPINTEGRA_YA04A=2\r\n"
              "CNPJ_YA05=01425787000104\r\nTBAND_YA06=06\r\nCAUT_YA07=998877\r\n");
    EXPECT_EQ(partes[1], "TPAG_YA02=04\r\nVPAG_YA03=8.00\r\nTPINTEGRA_YA04A=2\r\n");
    // Code 99 without the note of version 1.20 in force: no description.
    EXPECT_EQ(partes[2], "TPAG_YA02=99\r\nVPAG_YA03=3.00\r\n");
    Pdv("INSERT INTO VELTA_PDV.NOTA_TECNICA_VIGENCIA (ID_NOTA_TECNICA_VIGENCIA, CODIGO_NOTA, "
        "VERSAO, DATA_VIGENCIA) VALUES (48301, '2020.006', '1.20', TO_DATE('01/01/2024', "
        "'DD/MM/YYYY'))");
    partes = Partes(c);
    EXPECT_EQ(partes[2], "TPAG_YA02=99\r\nXPAG_YA02A=VALE DA CASA\r\nVPAG_YA03=3.00\r\n");

    // Layout 3.10: the cash receipt without its change, the payment
    // indicator in the header and the change after the document.
    Pdv("UPDATE VELTA_PDV.PARAMETROS SET VERSAO_XML_NFCE = '3.10', VERSAO_XML = '3.10'");
    c.setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 7, TOrigemEnvio_Log::oePDV);
    std::string documento;
    partes = Partes(c, &documento);
    EXPECT_EQ(partes[3], "TPAG_YA02=01\r\nVPAG_YA03=50.00\r\n");
    EXPECT_NE(documento.find("\r\nNATOP_B04=5102 - VENDA DE MERCADORIA\r\nINDPAG_B05=0\r\n"),
              std::string::npos)
        << documento;
    EXPECT_EQ(documento.substr(documento.size() - 27), "\r\nSALVAR\r\nValorTroco=7.50\r\n");
    for (const char* campo : {"VFCPST_W06A", "VFCPSTRET_W06B", "VIPIDEVOL_W12A"})
        EXPECT_EQ(documento.find(campo), std::string::npos) << campo;
}

TEST_F(NFCePagamentosWebTest, TheSalesIntermediaryGivesTheCardGroupItsCnpj) {
    Transferencia(48331, "VISA", "CIELO");
    Pdv("INSERT INTO VELTA_PDV.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, "
        "CNPJ_INTERMEDIADOR, UTILIZA_INTERMEDIADOR, IDENTIFICACAO_PERFIL) VALUES (48301, "
        "'33444555000166', 1, 'LOJA-48301')");
    Pdv("UPDATE VELTA_PDV.CUPOM SET SEQUENCIAL_CATEGORIA_PEDIDO = 48301 WHERE ID_CUPOM = 48301");
    for (const char* versao : {"1", "1.10"})
        Pdv(std::string("INSERT INTO VELTA_PDV.NOTA_TECNICA_VIGENCIA (ID_NOTA_TECNICA_VIGENCIA, "
                        "CODIGO_NOTA, VERSAO, DATA_VIGENCIA) VALUES (") +
            (versao[1] == 0 ? "48341" : "48342") + ", '2020.006', '" + versao +
            "', TO_DATE('01/04/2021', 'DD/MM/YYYY'))");
    TF_eDoc& c = Caixa();
    std::string documento;
    const auto partes = Partes(c, &documento);
    ASSERT_EQ(partes.size(), 2u);
    EXPECT_NE(partes[0].find("CNPJ_YA05=33444555000166\r\n"), std::string::npos) << partes[0];
    // The cash receipt has no card group.
    EXPECT_EQ(partes[1].find("CNPJ_YA05"), std::string::npos) << partes[1];
    EXPECT_NE(documento.find("INCLUIRPARTE=YB\r\nCNPJ_YB02=33444555000166\r\n"
                             "IDCADINTTRAN_YB03=LOJA-48301\r\nSALVARPARTE=YB\r\n"),
              std::string::npos)
        << documento;
}

}  // namespace velta::test

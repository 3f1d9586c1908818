// "Resolve" against the SEFAZ simulator: by the batch receipt when several
// invoices of one batch are pending, otherwise by access key; invoices
// without a key go back to typing; what SEFAZ cannot settle stays "P".

#include <gtest/gtest.h>

#include "../EnvioFixture.h"
#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/Components.h"
#include "support/fiscal/TestPki.h"

using namespace velta;
using namespace velta::test;

TEST_F(EnvioTest, ResolveSettlesABatchByItsReceiptWhenAskedAndOtherwiseByKey) {
    TF_eDoc_Nativo& c = Cria();
    sim().ScriptProtocolCode(kChave2, "110", "Uso Denegado");
    const std::string recibo = EnviaLoteDourado(c);
    NotaComChave(1, 101, kChave1, "P", recibo);
    NotaComChave(2, 102, kChave2, "P", recibo);

    // Outside the normal form only the message.
    c.comboModo.SetItemIndex(c.comboModo.Items().IndexOf("EPEC"));
    ui->ExpectMessage("Atenção! Somente é possível utilizar o Resolve no modo Normal!");
    c.resolverNFeFacade(Seleciona(c, {1, 2}));
    ui.Verify();
    EXPECT_EQ(Coluna(1, "SITUACAO"), "P");
    c.comboModo.SetItemIndex(0);

    // Yes: both from the receipt, each with its own protocol; the
    // authorised XML is the kit's file, byte for byte.
    ui->ExpectMessage(
          "Deseja resolver todos os documentos em \"Processamento\" deste mesmo Lote/Recibo?")
        .Answer(ui::mrYes);
    c.resolverNFeFacade(Seleciona(c, {1, 2}));
    ui.Verify();
    EXPECT_EQ(Coluna(1, "SITUACAO"), "A");
    EXPECT_EQ(Coluna(1, "NUMERO_PROTOCOLO"), sim().Protocol(kChave1));
    EXPECT_EQ(Coluna(2, "SITUACAO"), "G");
    const std::string xml = Coluna(1, "ARQUIVO_NFE");
    EXPECT_EQ(xml, velta::testing::ReadFileText(kit / ("xml/" + kChave1 + "-nfe.xml")));
    EXPECT_EQ(Valida(xml, "nfe_v4_0/procNFe_v4.00.xsd"), "");
    EXPECT_EQ(Coluna(2, "ARQUIVO_NFE"), "");

    // No: one by one by key, the consult answering 100 again.
    Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'P', ARQUIVO_NFE = NULL");
    ui->ExpectMessage(
          "Deseja resolver todos os documentos em \"Processamento\" deste mesmo Lote/Recibo?")
        .Answer(ui::mrNo);
    c.resolverNFeFacade(Seleciona(c, {1}));
    ui.Verify();
    EXPECT_EQ(Coluna(1, "SITUACAO"), "A");
    EXPECT_FALSE(Coluna(1, "ARQUIVO_NFE").empty());
    const auto log = Log(c);
    EXPECT_EQ(log.front(), "0|Consultando NFe ...");
    EXPECT_NE(std::find(log.begin(), log.end(), "32768|NFe: 000000101 : Autorizado o uso da NF-e"),
              log.end());
    // The simulator's replies are the published answers.
    EXPECT_EQ(Valida(c.spdNFe->ConsultarNF(kChave1), "nfe_v4_0/retConsSitNFe_v4.00.xsd"), "");
    EXPECT_EQ(Valida(c.spdNFe->ConsultarRecibo(recibo), "nfe_v4_0/retConsReciNFe_v4.00.xsd"), "");
    sim().ScriptReceiptPending(1);
    const std::string envio = c.spdNFe->EnviarNF(
        "1", c.spdNFe->AssinarNota(c.spdNFe->ConverterLoteParaXml(velta::testing::ReadFileText(
                 std::string(VELTA_FISCALKIT_GOLDEN) + "/two_invoices.tx2"))));
    EXPECT_EQ(Valida(envio, "nfe_v4_0/retEnviNFe_v4.00.xsd"), "");
    TRetornoManager lote;
    lerRetornoReciboCTeMDFe(envio, lote);
    delete lote.XML;
    const std::string pendente = c.spdNFe->ConsultarRecibo(lote.recibo);
    EXPECT_NE(pendente.find("<cStat>105</cStat>"), std::string::npos);
    EXPECT_EQ(Valida(pendente, "nfe_v4_0/retConsReciNFe_v4.00.xsd"), "");
}

TEST_F(EnvioTest, ResolveByKeyKeepsWhatSefazCannotSettleInProcessing) {
    TF_eDoc_Nativo& c = Cria();
    EnviaLoteDourado(c);
    std::string desconhecida = "35240511222333000181550010000009991100009990";
    desconhecida[43] = fiscalkit::AccessKeyDigit(desconhecida.substr(0, 43));
    NotaComChave(1, 101, kChave1, "P");
    NotaComChave(2, 102, "", "P");
    NotaComChave(3, 999, desconhecida, "P");

    // Still in processing at SEFAZ, then a fault: "P" with a red line.
    sim().ScriptServiceStatus("NFeConsultaProtocolo4", "105", "Lote em processamento");
    c.resolverNFeFacade(Seleciona(c, {1}));
    EXPECT_EQ(Coluna(1, "SITUACAO"), "P");
    EXPECT_EQ(Log(c).back(), "0|");
    EXPECT_NE(std::find(Log(c).begin(), Log(c).end(),
                        "255|NFe: 000000101 : Código 105  Lote em processamento"),
              Log(c).end());
    Falha("NFeConsultaProtocolo4");
    c.resolverNFeFacade(Seleciona(c, {1}));
    EXPECT_EQ(Coluna(1, "SITUACAO"), "P");
    EXPECT_EQ(Log(c)[1].substr(0, 4), "255|");

    // Without a key: back to typing; unknown at SEFAZ (217): typing too.
    c.resolverNFeFacade(Seleciona(c, {2, 3}));
    EXPECT_EQ(Coluna(2, "SITUACAO"), "D");
    EXPECT_EQ(Coluna(3, "SITUACAO"), "D");
    const auto log = Log(c);
    EXPECT_NE(std::find(log.begin(), log.end(), "0|NFe Resolvida!!"), log.end());

    // Cancelled at SEFAZ (101 with its event): recorded as "C".
    const std::string evento = c.spdNFe->CancelarNFeEvento(kChave1, sim().Protocol(kChave1),
                                                           "Cancelada por erro de digitacao",
                                                           "2024-05-10T10:00:00", 1, "-03:00", "1");
    EXPECT_NE(evento.find("<cStat>135</cStat>"), std::string::npos);
    c.resolverNFeFacade(Seleciona(c, {1}));
    EXPECT_EQ(Coluna(1, "SITUACAO"), "C");
    EXPECT_FALSE(Coluna(1, "NUMERO_PROTOCOLO_CANCELAMENTO").empty());
    EXPECT_NE(Coluna(1, "XML_CANCELAMENTO").find("procEventoNFe"), std::string::npos);
}

// An invoice of a batch SEFAZ received whose key was never stored stays in
// processing with a red line; it is not put back to typing to go out again.
TEST_F(EnvioTest, ResolveSaysSoWhenASentInvoiceHasNoStoredKey) {
    TF_eDoc_Nativo& c = Cria();
    NotaComChave(2, 102, "", "P", "351000000012345");
    c.resolverNFeFacade(Seleciona(c, {2}));
    EXPECT_EQ(Coluna(2, "SITUACAO"), "P");
    const auto log = Log(c);
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "255|Atenção! A NFe 102 foi enviada à SEFAZ no recibo 351000000012345, mas "
                        "a chave de acesso não está gravada na nota; ela continua em "
                        "processamento."),
              log.end())
        << ::testing::PrintToString(log);
    for (const auto& r : sim().Requests())
        EXPECT_NE(r.service, "NFeConsultaProtocolo4");
}

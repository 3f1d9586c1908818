// EPEC: the kit registers the prior event at the national environment and
// answers 124 per invoice; the complete NF-e go out later as one batch and
// each protocol lands on its own invoice whatever the receipt's order.

#include <gtest/gtest.h>

#include "../EnvioFixture.h"
#include "platform/fiscalkit/Components.h"
#include "platform/fiscalkit/XmlText.h"
#include "support/fiscal/TestPki.h"

using namespace velta;
using namespace velta::test;

namespace {

// The two golden invoices converted and signed by the console's kit.
std::vector<std::string> Assinadas(TF_eDoc_Nativo& c) {
    std::string tx2 =
        velta::testing::ReadFileText(std::string(VELTA_FISCALKIT_GOLDEN) + "/two_invoices.tx2");
    // Both sent as the mode says (the golden's second one ignores it).
    const std::size_t ignora = tx2.find("ignorarmodo=true");
    if (ignora != std::string::npos)
        tx2.erase(ignora, tx2.find('\n', ignora) + 1 - ignora);
    return fiscalkit::SplitElements(c.spdNFe->AssinarNota(c.spdNFe->ConverterLoteParaXml(tx2)),
                                    "NFe");
}

}  // namespace

TEST_F(EnvioTest, InEpecModeTheKitAnswersEachInvoiceWithTheRegisteredEvent) {
    TF_eDoc_Nativo& c = Cria();
    const auto notas = Assinadas(c);
    c.spdNFe->ModoOperacao = fiscalkit::TModoOperacaoNFe::moEPEC;
    const std::string envio = c.spdNFe->EnviarNF("1", notas[0] + "\n" + notas[1]);
    EXPECT_EQ(Valida(envio, "nfe_v4_0/retEnviNFe_v4.00.xsd"), "");
    TRetornoManager lote;
    lerRetornoReciboCTeMDFe(envio, lote);
    delete lote.XML;
    EXPECT_EQ(lote.situacao, "103");
    TRetornoRecibo recibo;
    const std::string resposta = c.spdNFe->ConsultarRecibo(lote.recibo);
    EXPECT_EQ(Valida(resposta, "nfe_v4_0/retConsReciNFe_v4.00.xsd"), "");
    lerRetornoReciboNFe(resposta, 2, recibo);
    ASSERT_EQ(recibo.protNFe.size(), 2u);
    // Each event went to the national environment, valid against its layout.
    int eventos = 0;
    for (const auto& r : sim().Requests()) {
        if (r.service != "NFeRecepcaoEvento4")
            continue;
        ++eventos;
        EXPECT_EQ(r.authoriser, "AN");
        EXPECT_EQ(Valida(r.body, "nfe_epec_v1_0/envEPEC_v1.00.xsd"), "");
    }
    EXPECT_EQ(eventos, 2);
    NotaComChave(1, 101, kChave1, "P");
    for (TRetornoManager& p : recibo.protNFe) {
        EXPECT_EQ(p.situacao, "124");
        TRetornoManager r;
        c.tratarRetornoContingencia(1, p, r, "EPEC");
        EXPECT_EQ(r.situacao, "P");
        EXPECT_EQ(r.descricaoRetorno, "NFe emitida em Contingência EPEC");
        c.RichProgresso.Clear();
        c.exibirResultadoNFe(r, "NFe");
        EXPECT_EQ(Log(c).front().substr(0, 6), "32768|");
    }
    EXPECT_FALSE(sim().Authorised(kChave1));
}

TEST_F(EnvioTest, TheCompleteEpecBatchPutsEachProtocolOnItsOwnInvoice) {
    TF_eDoc_Nativo& c = Cria();
    const auto notas = Assinadas(c);
    NotaComChave(1, 101, kChave1, "P");
    NotaComChave(2, 102, kChave2, "P");
    for (int i : {0, 1}) {
        db::Params p;
        p.CreateParam("XML").SetAsMemo(notas[i]);
        p.CreateParam("ID").SetAsInteger(i + 1);
        Db().ExecSQL(
            "UPDATE VELTA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = :XML WHERE ID_NOTA_FISCAL = :ID", p);
    }
    sim().ScriptReverseProtocols(true);
    sim().ScriptRecipientCode("12345678909", "110");
    db::Query& q = Seleciona(c, {1, 2});
    c.enviar_nfeEpec_completo(q);
    EXPECT_EQ(Coluna(1, "SITUACAO"), "A");
    EXPECT_EQ(Coluna(1, "NUMERO_PROTOCOLO"), sim().Protocol(kChave1));
    EXPECT_EQ(Coluna(2, "SITUACAO"), "G");
    EXPECT_FALSE(Coluna(1, "NUMERO_RECIBO").empty());
    EXPECT_EQ(Coluna(1, "NUMERO_RECIBO"), Coluna(2, "NUMERO_RECIBO"));
    const std::string xml = Coluna(1, "ARQUIVO_NFE");
    EXPECT_EQ(xml, velta::testing::ReadFileText(kit / ("xml/" + kChave1 + "-nfe.xml")));
    EXPECT_EQ(Valida(xml, "nfe_v4_0/procNFe_v4.00.xsd"), "");
    EXPECT_EQ(Log(c).front(), "0|Processando retorno...");

    // A batch SEFAZ did not receive ends after that line.
    Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'P', NUMERO_RECIBO = NULL");
    sim().ScriptServiceStatus("NFeAutorizacao4", "108", "Servico Paralisado Momentaneamente");
    c.RichProgresso.Clear();
    c.enviar_nfeEpec_completo(Seleciona(c, {1, 2}));
    EXPECT_EQ(Coluna(2, "SITUACAO"), "P");
    EXPECT_EQ(Coluna(2, "NUMERO_RECIBO"), "");
    EXPECT_EQ(Log(c), std::vector<std::string>{"0|Processando retorno..."});
}

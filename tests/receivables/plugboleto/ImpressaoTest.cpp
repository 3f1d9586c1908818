// The slip PDFs of registered titles: fetched by protocol (retried while
// the print is being processed), stored on the titles by context, a FALHA
// slip discarded, and the batch print of several titles.

#include <gtest/gtest.h>

#include <filesystem>

#include "PlugBoletoFixture.h"
#include "platform/os/Folders.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "receivables/plugboleto/U_PlugBoleto.h"

using namespace velta;
using namespace velta::test;

namespace {

class ImpressaoTest : public PlugBoletoTest {
protected:
    // Registers both titles first, so the peer hands out pb1 and pb2, then reopens the query;
    // without that its rows would still have the empty ids read before the registration.
    ImpressaoTest() {
        IncluiBoletosPlugBoleto(titulos, &observacao, nullptr);
        Reabre();
    }
    // Each slip row, with the first bytes of its PDF (a BLOB is read whole,
    // never through SQL's text functions).
    std::vector<std::string> Boletos() {
        // A slip with no origin, amount or PDF reads '1:anterior.pdf:::', since Oracle joins nulls
        // as empty text.
        db::Query q;
        q.SQL().SetText(
            "SELECT SEQUENCIAL_TITULO_RECEBER || ':' || NOME_ARQUIVO || ':' || ORIGEM || ':' ||"
            " VALOR_BOLETO || ':', BOLETO_IMPRESSO FROM VELTA_FIN.TITULO_RECEBER_BOLETO ORDER BY"
            " SEQUENCIAL_TITULO_RECEBER, ID_TITULO_RECEBER_BOLETO");
        q.Open();
        std::vector<std::string> valores;
        for (; !q.Eof(); q.Next())
            valores.push_back(q.Fields(0).AsString() + q.Fields(1).AsString().substr(0, 4));
        return valores;
    }
    std::string Hoje() { return rtl::FormatDateTime("dd-mm-yyyy", rtl::Date()); }
    // Keeps only rows whose sent text is an address, which leaves out the registration rows that
    // the constructor has already caused. '-' stands for a row without message.
    std::vector<std::string> Historico() {
        return Coluna(
            "SELECT RESULTADO || ':' || NVL(MENSAGEM, '-') FROM VELTA_FIN.HISTORICO_PLUGBOLETO"
            " WHERE JSON_ENVIO LIKE 'https:%' ORDER BY ID_HISTORICO_PLUGBOLETO");
    }
};

TEST_F(ImpressaoTest, ProcessingPrintsAreFetchedUntilThePdfArrivesAndStored) {
    peer.SetPendingPolls(2);
    const auto antes = ui->ClockMs();
    ImprimeBoletosPlugBoleto(titulos, "FINANCEIRO", "TITULOS_RECEBER", "Reimpressão pedida");
    EXPECT_EQ(Boletos(), (std::vector<std::string>{"1:pb_" + Hoje() + "_pb1.pdf:M:1234,56:%PDF",
                                                   "2:pb_" + Hoje() + "_pb2.pdf:M:80:%PDF"}));
    EXPECT_EQ(ui->ClockMs() - antes, 600);  // three tries per title, 100 ms apart
    // One row per title, not per try: the three tries share a single row, which holds the pending
    // message.
    EXPECT_EQ(Historico(), (std::vector<std::string>{"Sucesso:Impressão em processamento",
                                                     "Sucesso:Impressão em processamento"}));
    EXPECT_EQ(Coluna("SELECT DISTINCT JUSTIFICATIVA FROM VELTA_FIN.TITULO_RECEBER_BOLETO"),
              (std::vector<std::string>{"Reimpressão pedida"}));
}

TEST_F(ImpressaoTest, ContextsDecideWhatIsStored) {
    // Title 1 starts with a slip of its own, so the E-DOC context keeps it and adds nothing, while
    // title 2 gets a new one with origin A.
    base.Db().ExecSQL(
        "INSERT INTO VELTA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO,"
        " SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO) VALUES (900, 1, 'anterior.pdf')");
    ImprimeBoletosPlugBoleto(titulos, "GESTAO_VENDAS", "E-DOC", "");
    EXPECT_EQ(Boletos(), (std::vector<std::string>{"1:anterior.pdf:::",
                                                   "2:pb_" + Hoje() + "_pb2.pdf:A:80:%PDF"}));
    ImprimeBoletosPlugBoleto(titulos, "GESTAO_VENDAS", "OUTRO", "");
    // The context OUTRO stores nothing: the two rows are those already there.
    EXPECT_EQ(Boletos().size(), 2u);
}

TEST_F(ImpressaoTest, AnEmptyQueryStoresNothing) {
    // No slip on the peer has this id, so the query succeeds with nothing to print: a history row
    // without message for each title and no print request.
    base.Db().ExecSQL("UPDATE VELTA_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = 'outro'");
    Reabre();
    ImprimeBoletosPlugBoleto(titulos, "FINANCEIRO", "TITULOS_RECEBER", "");
    EXPECT_TRUE(Boletos().empty());
    EXPECT_EQ(Historico(), (std::vector<std::string>{"Sucesso:-", "Sucesso:-"}));
    EXPECT_TRUE(Pedidos(peers::BankCollectionPeer::kImpressao).empty());
}

// The FALHA answer for title 1 shows the box, discards pb1 and raises, so title 2 is never
// reached: one discard and one history row.
TEST_F(ImpressaoTest, AFailedSlipIsDiscardedAndEndsTheRun) {
    peer.SetSituacao("FALHA");
    ui->ExpectMessage(
        "Atenção! Boleto em situação de Falha, por favor, verifique os dados do título.");
    EXPECT_THROW(ImprimeBoletosPlugBoleto(titulos, "FINANCEIRO", "TITULOS_RECEBER", ""),
                 rtl::Exception);
    const auto descartes = Pedidos(peers::BankCollectionPeer::kDescarta);
    ASSERT_EQ(descartes.size(), 1u);
    EXPECT_EQ(descartes[0].body, "[\"pb1\"]");
    EXPECT_TRUE(Boletos().empty());
    ASSERT_EQ(Historico().size(), 1u);
    EXPECT_EQ(Historico()[0].substr(0, 5), "Erro:");
}

TEST_F(ImpressaoTest, APrintThatNeverArrivesEndsTheRunAfterTheEarlierTitles) {
    // The empty response lets the first download through untouched. The five that follow carry no
    // PDF and use up TENTATIVAS_PDF, which the fixture sets to 5, so title 2 runs out of tries
    // while title 1 keeps its slip.
    peer.Download().ScriptFault("GET", "", {}, 1);
    peer.Download().ScriptFault("GET", "", {200, std::string("{\"_dados\":{}}")}, 5);
    EXPECT_THROW(ImprimeBoletosPlugBoleto(titulos, "FINANCEIRO", "TITULOS_RECEBER", ""),
                 rtl::Exception);
    EXPECT_EQ(Boletos().size(), 1u);
    EXPECT_EQ(Historico().size(), 2u);
    EXPECT_EQ(Historico()[1].substr(0, 5), "Erro:");
}

TEST_F(ImpressaoTest, TheBatchPrintWritesOneFileAndRefusalsGiveOneBox) {
    const std::string arquivo = os::TemporaryFolder() + "TAVORONIPlugBoleto.pdf";
    // Removed first, so that a file from an earlier run cannot pass for this one.
    std::filesystem::remove(arquivo);
    ImprimeLotePlugBoleto(titulos);
    ASSERT_TRUE(std::filesystem::exists(arquivo));
    const auto pedidos = Pedidos(peers::BankCollectionPeer::kImpressao);
    ASSERT_FALSE(pedidos.empty());
    // Both ids travel in a single request, in the order of the query.
    EXPECT_EQ(pedidos.back().body, "{\"TipoImpressao\":0,\"Boletos\":[\"pb1\",\"pb2\"]}");

    // A refused batch print ends in a box and no exception.
    peer.Service().ScriptFault("POST", peers::BankCollectionPeer::kImpressao,
                               {404, std::string("{}")});
    ui->ExpectMessage("Ocorreu algum Erro ao Solicitar o Processo de Geração de Boletos. ");
    ImprimeLotePlugBoleto(titulos);
}

}  // namespace

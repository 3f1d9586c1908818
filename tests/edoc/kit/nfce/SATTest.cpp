// CF-e SAT coupons: TSAT against a second document server on 127.0.0.1 that
// stands for the SAT of the point of sale (its own delimiter and account),
// and the kit console's resend and cancellation of SAT coupons.

#include <gtest/gtest.h>

#include <cstdlib>

#include "NFCeFixture.h"
#include "edoc/kit/nfce/U_SAT.h"
#include "peers/document-server/Accounts.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/ComCtrls.h"

using namespace velta;
using namespace velta::test;

namespace {

// Issues, queries, resends and cancels CF-e coupons through TSAT and the kit console, then checks
// the VELTA_PDV tables, the requests received and the console's log. A coupon's row goes in first;
// Emitir then sends it and hands back its text, leaving it authorised for the steps that follow.
// Refusals and malformed replies are scripted on satServer just before the call that meets them.
// The last test breaks one setting at a time and puts it back before the next.
const char* const kSenhaSat = "s@t;&=2";

class SATTest : public NFCeTest {
protected:
    void SetUp() override {
        NFCeTest::SetUp();
        IniciarSat();
    }
    // A coupon issued by the SAT; answers the TX2 sent.
    std::string Emitir(int id) {
        TSAT sat(id, TTipoConexao::tcDBE);
        TNFCe cfe;
        cfe.id_NFCe = id;
        const TRetornoManager r = sat.enviarCFESat(0, cfe, nullptr, nullptr);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function that answers a string.
        EXPECT_EQ(r.situacao, "A");
        return cfe.NFCe->Text();
    }
};

}  // namespace

TEST_F(SATTest, TheCouponIsIssuedWithTheTestCnpjsAndAuthorisedBy06000) {
    Cupom(601, 401, "D");
    const std::string tx2 = Emitir(601);
    // Searching backwards from position 0 can match only at the start, so 0 means the text begins
    // with these lines and npos that it does not.
    EXPECT_EQ(
        tx2.rfind("Formato=tx2\r\nIdIntegracao=601\r\nINCLUIR\r\nVERSAODADOSENT_A03=0.08\r\n", 0),
        0u)
        << tx2;
    EXPECT_NE(tx2.find("CNPJ_B11=22222222222222\r\n"), std::string::npos);
    EXPECT_NE(tx2.find("CNPJ_C02=11111111111111\r\n"), std::string::npos);
    EXPECT_NE(tx2.find("IE_C12=111111111111\r\n"), std::string::npos);
    EXPECT_NE(tx2.find("NUMEROCAIXA_B14=007\r\n"), std::string::npos);
    // One string for three lines, so the payment's code and amount must follow the opening of
    // their part directly and in this order, with a point as decimal mark.
    EXPECT_NE(tx2.find("INCLUIRPARTE=PAGAMENTO\r\nCMP_WA03=01\r\nVMP_WA04=36.50\r\n"),
              std::string::npos)
        << tx2;
    EXPECT_EQ(tx2.find("XLGR_G02"), std::string::npos);
    EXPECT_EQ(Coluna(601, "SITUACAO"), "A");
    EXPECT_EQ(Coluna(601, "TXT2"), tx2);
    // 44 is the length of the bare access key; with the "CFe" that the XML puts before it, it
    // would be 47.
    EXPECT_EQ(Coluna(601, "CHAVE_ACESSO").size(), 44u);
    EXPECT_EQ(Coluna(601, "SERIE_NFE"), "900000001");

    // Sent as the body, encoded once, with the SAT link's own cookie.
    const auto envios = satPeer->Requests();
    // Fatal, because envios[0] on an empty list would be undefined behaviour.
    ASSERT_FALSE(envios.empty());
    EXPECT_EQ(envios[0].path, "/ManagerAPIWeb/nfce/envia");
    // The password holds characters that separate fields in a cookie, so finding it there as typed
    // would mean it went out unencoded.
    EXPECT_EQ(envios[0].Header("Cookie").find(kSenhaSat), std::string::npos);

    // Production: the company's own CNPJ and the software house's.
    Pdv("UPDATE VELTA_PDV.PARAMETRO_EMPRESA SET IDENTIFICACAO_AMBIENTE_NFCE = 1");
    Cupom(602, 402, "D");
    TSAT sat(602, TTipoConexao::tcDBE);
    TNFCe cfe;
    cfe.id_NFCe = 602;
    sat.GerarTX2Sat(0, cfe, nullptr, nullptr);
    const std::string producao = cfe.NFCe->Text();
    // B11 takes the software house's number and C02 the issuing company's, so exchanging the two
    // fails here.
    EXPECT_NE(producao.find("CNPJ_B11=99888777000100\r\n"), std::string::npos);
    EXPECT_NE(producao.find("CNPJ_C02=11222333000181\r\n"), std::string::npos);
}

TEST_F(SATTest, ResendOfACouponTheSatDoesNotKnowPutsItBackToTyping) {
    Cupom(603, 403, "P");
    TF_eDoc_Nativo& c = Console();
    ui::RichEdit fita(nullptr, "fita");
    {
        // The block ends this TSAT before the console starts its own work on the same coupon.
        TSAT sat(603, TTipoConexao::tcDBE);
        EXPECT_THROW(sat.ConsultarCFeSAT(), TRegistroNaoEncontrado);
    }
    // The query that throws when called directly must come out of the resend as a plain false,
    // with the coupon back at D; an exception escaping here would fail the test.
    EXPECT_FALSE(c.ReenviarCFe(&fita, FormaNormal(), TTipoEnvioNFCe::TeCFE, "caixa", 603));
    EXPECT_EQ(Coluna(603, "SITUACAO"), "D");

    // Once issued, the resend reads it authorised.
    Emitir(603);
    // Emitir left the coupon at A. Without going back to P, the check for A below would pass even
    // if the resend wrote nothing.
    Pdv("UPDATE VELTA_PDV.CUPOM SET SITUACAO = 'P' WHERE ID_CUPOM = 603");
    EXPECT_TRUE(c.ReenviarCFe(&fita, FormaNormal(), TTipoEnvioNFCe::TeCFE, "caixa", 603));
    EXPECT_EQ(Coluna(603, "SITUACAO"), "A");
}

TEST_F(SATTest, CancellationCommitsOnlyOn07000) {
    Cupom(604, 404, "D");
    Emitir(604);
    TF_eDoc_Nativo& c = Console();
    ui::RichEdit fita(nullptr, "fita");
    // A refusal of the SAT: rolled back, its text in red.
    satServer->ScriptReply("nfce", "cancela", "123;07007;Cupom fora do prazo de cancelamento");
    c.CancelarCFe(Chave(604), "Desistencia", TTipoEnvioNFCe::TeCFE, "caixa", &fita, 604);
    // The refusal does not reach the caller as an exception; it shows only in the log and in the
    // status, still A.
    EXPECT_EQ(Coluna(604, "SITUACAO"), "A");
    // The scripted reply is split at its semicolons: from "123;07007;Cupom fora..." the second and
    // third fields become "07007: Cupom fora...".
    EXPECT_NE(Log(fita).find("07007: Cupom fora do prazo de cancelamento"), std::string::npos)
        << Log(fita);

    // The same call again. The scripted refusal served one request, so this time the server gives
    // its own answer.
    c.CancelarCFe(Chave(604), "Desistencia", TTipoEnvioNFCe::TeCFE, "caixa", &fita, 604);
    EXPECT_EQ(Coluna(604, "SITUACAO"), "C");
    EXPECT_NE(Log(fita).find("      Evento Registrado e Vinculado a CFe!"), std::string::npos);
    TSAT sat(604, TTipoConexao::tcDBE);
    // Asks the server too, so that the coupon is cancelled on both sides and not just in the
    // table.
    EXPECT_EQ(sat.ConsultarCFeSAT().situacao, "C");

    // A reply without the delimiter names the mismatch.
    satServer->ScriptReply("nfce", "consultaoffline", "06000 cupom emitido");
    try {
        // "06000 cupom emitido" has no semicolon, so it cannot be split into a code and a text
        // even though it starts with a success code.
        sat.ConsultarCFeSAT();
        FAIL() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(),
                  "O Delimitador de arquivo, para documentos do tipo CFE, configurado no sitema "
                  "está diferente do Delimitador configurado no RererOrev, por favor verifique.");
    }
}

TEST_F(SATTest, TheConstructorChecksTheTerminalAndTheIdentifiedCustomer) {
    Cupom(605, 405, "D");
    struct Caso {
        const char* sql;
        const char* desfaz;
        const char* mensagem;
    };
    // The rows share one coupon and one set of parameters, so each undo must let the constructor
    // get past that check in the rows after it. The delimiter's row uses a blank, which has to
    // count as not configured.
    const Caso casos[] = {
        {"UPDATE VELTA_PDV.PDV SET SAT_PORTA = NULL",
         "UPDATE VELTA_PDV.PDV SET SAT_PORTA = '1' WHERE SEQUENCIAL_PDV = 7",
         "Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de PDV, aba "
         "SAT."},
        {"UPDATE VELTA_PDV.PDV SET SAT_DELIMITADOR = ' '",
         "UPDATE VELTA_PDV.PDV SET SAT_DELIMITADOR = ';'",
         "O delimitador de campo utilizado na leitura do arquivo de retorno não está configurado "
         "na velta_pdv.parametros campo sat_delimitador."},
        {"UPDATE VELTA_PDV.PARAMETROS SET CNPJ_SOFTWARE_HOUSE = NULL",
         "UPDATE VELTA_PDV.PARAMETROS SET CNPJ_SOFTWARE_HOUSE = '99888777000100'",
         "O CNPJ da Software House não está parametrizado."},
        {"UPDATE VELTA_PDV.PDV SET SAT_VERSAO = NULL",
         "UPDATE VELTA_PDV.PDV SET SAT_VERSAO = '0.08'",
         "A versão do SAT utilizado não está parametrizada."},
        {"UPDATE VELTA_PDV.PDV SET SAT_ID_MODELO_DOCUMENTO = NULL",
         "UPDATE VELTA_PDV.PDV SET SAT_ID_MODELO_DOCUMENTO = 59",
         "O modelo de documento utilizado para o SAT não está parametrizado."},
        {"UPDATE VELTA_PDV.PDV SET SAT_SIGN_AC = NULL",
         "UPDATE VELTA_PDV.PDV SET SAT_SIGN_AC = 'X'",
         "A assinatura do SAT não está parametrizada."},
        {"UPDATE VELTA_PDV.CUPOM SET CPF = '12345678909', CODIGO_CLIENTE = 77",
         "UPDATE VELTA_PDV.CUPOM SET CPF = '00000000000'",
         "A UF do cliente não foi informada. Por favor verifique se o CEP do cliente está "
         "cadastrado."},
    };
    // Customer 77 is registered without a state, which the last row needs once it ties the coupon
    // to this customer.
    Pdv("INSERT INTO VELTA_PDV.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (77, 'JOAO')");
    for (const Caso& caso : casos) {
        Pdv(caso.sql);
        try {
            TSAT sat(605, TTipoConexao::tcDBE);
            // Not FAIL, which would leave the test at once, with the undo and the remaining rows
            // not run.
            ADD_FAILURE() << "no error: " << caso.sql;
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), caso.mensagem) << caso.sql;
        }
        Pdv(caso.desfaz);
    }
    // The accents of a text are folded, its length kept.
    EXPECT_EQ(TF_SAT::ReplaceCaracteres("Ação Nº 1ª ÜË"), "Acao N. 1. ue");
}

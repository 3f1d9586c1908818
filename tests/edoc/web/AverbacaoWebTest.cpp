// The web-API console's cargo-insurance endorsement against the insurer's
// service on 127.0.0.1: a CT-e sent through the document server endorsed
// (its XML valid for the insurer), the cancelled one's endorsement
// cancelled from "Averbar Seguro", the resend of a pending cancellation
// within the insurer's days, and the button refused without the server.

#include <gtest/gtest.h>

#include <cstdlib>

#include "CTeWebFixture.h"
#include "edoc/utilities/U_eDocCancelamento.h"
#include "peers/insurer/InsurerPeer.h"

using namespace velta;
using namespace velta::test;

namespace {

// Tests the cargo-insurance endorsement from the console's buttons down to the requests an insurer
// peer records. SetUp starts that peer, puts its URL in the environment and stores the insurer
// under the peer's own credentials; SeguroWeb ties a CT-e to that insurer. Each test hands its
// clicks to AoAbrirWeb, which run once gerenciarCTe opens the form, so the checks after that call
// read what the peer and the database were left with.
const char* const kUsuarioSeguro = "frigovelta";
const char* const kSenhaSeguro = "Averb@2024-segredo";
const char* const kCodAtmSeguro = "ATM0451";

class AverbacaoWeb : public CTeWeb {
protected:
    void SetUp() override {
        CTeWeb::SetUp();
        insurer.Start();
        setenv("VELTA_AVERBACAO_URL", insurer.Url().c_str(), 1);
        setenv("VELTA_AVERBACAO_TIMEOUT_MS", "1500", 1);
        Exec(
            "INSERT INTO VELTA_FIS.SEGURADORA (ID_SEGURADORA, NOME, UTILIZA_WEB_SERVICE, "
            "CODIGO_ATM, USUARIO_WEB_SERVICE, SENHA_WEB_SERVICE, BO_ENVIAR_AVERBACAO_PENDENTE, "
            "NUMERO_DIA_ENVIO) VALUES (1, 'SEGURADORA CARGAS', 1, '" +
            std::string(kCodAtmSeguro) + "', '" + kUsuarioSeguro + "', '" + kSenhaSeguro +
            "', 1, 5)");
        // The insurer peer is built on the schemas of layout 4.00, so the company has to issue in
        // that layout for the XML to be valid there.
        Exec("UPDATE VELTA_NFE.PARAMETROS SET VERSAO_CTE_MODAL = '4.00' WHERE CODIGO_EMPRESA = 1");
    }
    // The environment is shared by the whole process: a URL left behind would point later tests at
    // a stopped peer.
    void TearDown() override {
        unsetenv("VELTA_AVERBACAO_URL");
        unsetenv("VELTA_AVERBACAO_TIMEOUT_MS");
        insurer.Stop();
        CTeWeb::TearDown();
    }
    // The CT-e's insurance by the issuer, its trip order's insurance and
    // manifest 1 carrying it with one insurance row.
    void SeguroWeb(int cte) {
        const std::string c = std::to_string(cte);
        Exec(
            "INSERT INTO VELTA_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, RESPONSAVEL_SEGURO, "
            "NOME_SEGURADORA, NUMERO_APOLICE, ID_SEGURADORA) VALUES (" +
            c + ", " + c + ", 4, 'SEGURADORA CARGAS', 'AP-77', 1)");
        Viagem(cte, {cte});
        // The row's own key appends a digit to the text (CT-e 1 gives 11, CT-e 2 gives 21), while
        // the trip order's key is arithmetic, cte * 10 + cte (11 and 22). Viagem runs first
        // because this row refers to the trip order.
        Exec(
            "INSERT INTO VELTA_FIS.CTE_VIAGEM_PEDIDO_SEGURO (ID_CTE_VIAGEM_PEDIDO_SEGURO, "
            "ID_CTE_VIAGEM_PEDIDO, ID_SEGURADORA) VALUES (" +
            c + "1, " + std::to_string(cte * 10 + cte) + ", 1)");
        Exec("INSERT INTO VELTA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, ID_CTE) VALUES (" +
             c + ", 1, " + c + ")");
    }
    std::string SegWeb(int cte, const std::string& coluna) {
        return Scalar("SELECT " + coluna +
                      " FROM VELTA_FIS.CTE_SEGURO WHERE ID_CTE = " + std::to_string(cte))
            .AsString();
    }
    peers::InsurerPeer insurer{{kUsuarioSeguro, kSenhaSeguro, kCodAtmSeguro},
                               Esquemas() + "/cte_v4_0"};
};

}  // namespace

TEST_F(AverbacaoWeb, ASentCTeIsEndorsedOnceAndItsCancellationCancelsTheEndorsement) {
    CTe(1, 12, "D");
    SeguroWeb(1);
    Exec(
        "INSERT INTO VELTA_FIS.MDFE_SEGURO (ID_MDFE_SEGURO, ID_MDFE, RESPONSAVEL_SEGURO) VALUES "
        "(1, 1, 1)");
    std::vector<std::string> envio, cancelamento;
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        MarcaCTeWeb(c.Q_Cte, {1});
        Click(c.btnEnvia);
        envio = LinhasLogWeb(c);
        // Cancelled at the server: the endorsement is cancelled after it.
        MarcaCTeWeb(c.Q_Cte, {1});
        // Both answers are queued before the click, because the question and the reason dialog
        // open one after the other inside Click(c.btnCancela).
        ui->ExpectMessage("Deseja realmente Cancelar esta(s) CTe(s)?").Answer(ui::mrYes);
        ui->ExpectModal("TF_eDocCancelamento", [](ui::Form& f) {
            auto& d = dynamic_cast<TF_eDocCancelamento&>(f);
            Fill(d.MemoJustificativaCancelamento, "Frete emitido em duplicidade para a carga");
            Click(d.B_OK);
        });
        Click(c.btnCancela);
        cancelamento = LinhasLogWeb(c);
    });
    Web().gerenciarCTe();
    const std::string protocolo = insurer.Protocol(ChaveCTe(12));
    ASSERT_FALSE(protocolo.empty()) << ::testing::PrintToString(envio);
    const auto calls = insurer.Calls();
    // A fatal check, as calls[0] is read next; the two calls are the endorsement and its
    // cancellation.
    ASSERT_GE(calls.size(), 2u);
    // The CT-e the insurer received is the authorised one, valid for it.
    EXPECT_EQ(calls[0].xml, ColunaCTe(1, "ARQUIVO_CTE"));
    EXPECT_EQ(calls[0].errors, "");
    EXPECT_TRUE(TemLinha(envio,
                         "32768|Averbação Seguro. CTe 12 Averbado com Sucesso! "
                         "Protocolo Averbação: " +
                             protocolo))
        << ::testing::PrintToString(envio);
    EXPECT_EQ(ColunaCTe(1, "SITUACAO"), "C");
    // Only the start of the line is compared: rfind with position 0 matches there or nowhere, so
    // text may follow the fixed part.
    EXPECT_TRUE(std::any_of(cancelamento.begin(), cancelamento.end(), [](const std::string& l) {
        return l.rfind("32768|Averbação Seguro. CTe 12 Cancelamento Averbação com Sucesso!", 0) ==
               0;
    })) << ::testing::PrintToString(cancelamento);
    EXPECT_EQ(SegWeb(1, "SITUACAO_AVERBACAO"), "C");
    // Row 11 is the one SeguroWeb(1) inserted. The endorsement number stays on it after the
    // cancellation.
    EXPECT_EQ(Scalar("SELECT NUMERO_AVERBACAO FROM VELTA_FIS.CTE_VIAGEM_PEDIDO_SEGURO WHERE "
                     "ID_CTE_VIAGEM_PEDIDO_SEGURO = 11")
                  .AsString(),
              protocolo);
    // The manifest's endorsement row was added once and removed again.
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_FIS.MDFE_SEGURO_AVERBACAO"), 0);
    for (const std::string& l : envio)
        EXPECT_EQ(l.find(kSenhaSeguro), std::string::npos) << l;
}

TEST_F(AverbacaoWeb, APendingCancellationIsResentOnlyWithinTheInsurersDays) {
    // Cancelled 5 days ago, its endorsement answered before, its
    // cancellation still pending.
    CTe(2, 13, "C");
    SeguroWeb(2);
    // TRUNC drops the time of day, so the CT-e is exactly 5 days old at whatever hour the test
    // runs.
    Exec(
        "UPDATE VELTA_FIS.CTE SET DATA_EMISSAO = TRUNC(SYSDATE) - 5, XML_CANCELAMENTO = "
        "ARQUIVO_CTE WHERE ID_CTE = 2");
    Exec(
        "UPDATE VELTA_FIS.CTE_SEGURO SET SITUACAO_AVERBACAO = 'P', XML_RETORNO_AVERBACAO = "
        "'<Averbado/>' WHERE ID_CTE = 2");
    // The limit is inclusive: at 4 days a CT-e 5 days old is past it and nothing is sent, at 5 it
    // is still within and one call goes out. The pass without a call comes first, while the
    // cancellation is still pending.
    for (int dias : {4, 5}) {
        SCOPED_TRACE(dias);
        Exec("UPDATE VELTA_FIS.SEGURADORA SET NUMERO_DIA_ENVIO = " + std::to_string(dias));
        const std::size_t antes = insurer.Calls().size();
        AoAbrirWeb(ui, [&](TF_eDoc& c) {
            // No CT-e is ticked: the button finds the pending cancellation without a selection.
            MarcaCTeWeb(c.Q_Cte, {});
            Click(c.btnAverbarSeguroManual);
            EXPECT_EQ(LinhasLogWeb(c).front(), "0|Iniciando processo de Averbação Seguro CTe...");
        });
        TF_eDoc& web = Web();
        web.gerenciarCTe();
        ui::Free(&web);
        EXPECT_EQ(insurer.Calls().size() - antes, dias == 5 ? 1u : 0u);
    }
}

TEST_F(AverbacaoWeb, WithoutTheServerTheButtonOnlyWarns) {
    CTe(1, 12, "A");
    SeguroWeb(1);
    // This stops the document server. The insurer keeps running, so its empty call list at the end
    // shows that the console did not try it.
    peer->Stop();
    ui->ExpectMessageContaining("Não foi possível localizar o certificado digital");
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        ASSERT_TRUE(c.FSemControle);
        c.RichProgresso.Clear();
        ui->ExpectMessage(
            "Atenção! \"Não poder ser efetuada a Averbação do Documento Fiscal\"! Processo sem "
            "Controle.");
        Click(c.btnAverbarSeguroManual);
        EXPECT_TRUE(LinhasLogWeb(c).empty());
    });
    Web().gerenciarCTe();
    EXPECT_TRUE(insurer.Calls().empty());
}

// "Cancela" of the load page against the SEFAZ simulator: the justification
// dialog, the cancellation event, the consult that follows and what the
// invoice keeps; what SEFAZ refuses leaves the invoice in processing.

#include <gtest/gtest.h>

#include <algorithm>

#include "../EnvioFixture.h"
#include "edoc/utilities/U_eDocNFeCancelamento.h"
#include "framework/U_ConexaoPDV.h"
#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/Components.h"
#include "platform/ui/KitGrid.h"
#include "support/fiscal/TestPki.h"

using namespace velta;
using namespace velta::test;

namespace {

const char* const kPergunta = "Deseja realmente Cancelar esta(s) NFe(s)?";
const char* const kJustificativa = "Cliente desistiu da compra do lote";

bool TemLinha(const std::vector<std::string>& log, const std::string& linha) {
    return std::find(log.begin(), log.end(), linha) != log.end();
}

class CancelamentoTest : public EnvioTest {
protected:
    void SetUp() override {
        EnvioTest::SetUp();
        Exec("INSERT INTO VELTA_MAT.ESTADO (UF, FUSO_HORARIO) VALUES ('SP', '-03:00')");
        Chave14(1);
    }

    // An invoice of load 1 authorised by the simulator (the golden batch's
    // keys), with its protocol.
    void Autorizada(TF_eDoc_Nativo& c, int id, int numero, const std::string& chave) {
        if (sim().Protocol(chave).empty())
            EnviaLoteDourado(c);
        NotaComChave(id, numero, chave, "A");
        db::Params p;
        p.CreateParam("PROTOCOLO").SetAsString(sim().Protocol(chave));
        p.CreateParam("ID").SetAsInteger(id);
        Db().ExecSQL(
            "UPDATE VELTA_NFE.NOTA_FISCAL SET NUMERO_PROTOCOLO = :PROTOCOLO WHERE "
            "ID_NOTA_FISCAL = :ID",
            p);
    }

    // The question answered yes and the dialog confirmed with this text.
    void Confirma(const std::string& justificativa = kJustificativa) {
        ui->ExpectMessage(kPergunta).Answer(ui::mrYes);
        ui->ExpectModal("TF_eDocNFeCancelamento", [justificativa](ui::Form& f) {
            auto& d = dynamic_cast<TF_eDocNFeCancelamento&>(f);
            Fill(d.MemoJustificativaCancelamento, justificativa);
            Click(d.B_OK);
        });
    }

    // The console on load 1 with the first row ticked, then Cancela and
    // `depois`; the boxes of the cancellation are scripted after this call,
    // the run is c.gerenciarRomaneio().
    void CancelaPrimeira(std::function<void(TF_eDoc_Nativo&)> depois = {}) {
        AoAbrir(ui, [depois](TF_eDoc_Nativo& f) {
            f.b_DesmarcarTodos.Click();
            f.DBTVRomaneio.ClickCell(0, *f.DBTVRomaneio.ColumnByFieldName("SEL"));
            ASSERT_TRUE(f.btnCancela.Visible());
            Click(f.btnCancela);
            if (depois)
                depois(f);
        });
    }

    int Eventos() {
        int n = 0;
        for (const auto& r : sim().Requests())
            n += r.service == "NFeRecepcaoEvento4";
        return n;
    }
};

}  // namespace

TEST_F(CancelamentoTest, AnAcceptedCancellationKeepsSefazsEventAndTheReasonsOfTheDialog) {
    TF_eDoc_Nativo& c = Cria();
    Autorizada(c, 1, 101, kChave1);
    std::vector<std::string> log;
    CancelaPrimeira([&](TF_eDoc_Nativo& f) {
        log = Log(f);
        EXPECT_TRUE(f.btnCancela.Enabled());
        // Cancelled, the invoice is refused before anything goes to SEFAZ.
        ui->ExpectMessageContaining(
            "somente é permitido o cancelamento de notas fiscais Autorizadas");
        Click(f.btnCancela);
    });
    ui->ExpectMessage(kPergunta).Answer(ui::mrYes);
    ui->ExpectModal("TF_eDocNFeCancelamento", [](ui::Form& f) {
        auto& d = dynamic_cast<TF_eDocNFeCancelamento&>(f);
        // Fourteen characters are refused and the dialog stays open.
        Fill(d.MemoJustificativaCancelamento, "Erro de pedido");
        Click(d.B_OK);
        EXPECT_TRUE(d.Showing());
        Fill(d.MemoJustificativaCancelamento, kJustificativa);
        Click(d.B_OK);
    });
    ui->ExpectMessage("A justificativa deve conter mais de 15 caracteres!");
    c.gerenciarRomaneio();

    EXPECT_EQ(Coluna(1, "SITUACAO"), "C");
    EXPECT_EQ(Coluna(1, "JUSTIFICATIVA_CANCELAMENTO"), kJustificativa);
    const std::string xml = Coluna(1, "XML_CANCELAMENTO");
    EXPECT_EQ(xml, velta::testing::ReadFileText(kit / ("xml/" + kChave1 + "-caneve.xml")));
    EXPECT_EQ(Valida(xml, "nfe_evento_cancel_v1_0/procEventoCancNFe_v1.00.xsd"), "");
    const std::string protocolo = Coluna(1, "NUMERO_PROTOCOLO_CANCELAMENTO");
    ASSERT_EQ(protocolo.size(), 15u);
    EXPECT_NE(xml.find("<nProt>" + protocolo + "</nProt>"), std::string::npos);
    EXPECT_NE(xml.find("<xJust>" + std::string(kJustificativa) + "</xJust>"), std::string::npos);
    EXPECT_FALSE(Coluna(1, "DATA_CANCELAMENTO").empty());
    EXPECT_EQ(Eventos(), 1);
    EXPECT_TRUE(TemLinha(log, "0|Configurando Cancelamento...")) << ::testing::PrintToString(log);
    EXPECT_EQ(log.back().substr(0, 6), "32768|") << ::testing::PrintToString(log);

    EXPECT_EQ(Eventos(), 1);
}

TEST_F(CancelamentoTest, WhatSefazRefusesLeavesTheInvoiceInProcessingWithTheReasonInRed) {
    TF_eDoc_Nativo& c = Cria();
    Autorizada(c, 1, 101, kChave1);
    // A protocol SEFAZ does not know: rejection 222.
    Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET NUMERO_PROTOCOLO = '135240000000001'");
    std::vector<std::string> log;
    CancelaPrimeira([&](TF_eDoc_Nativo& f) { log = Log(f); });
    Confirma();
    c.gerenciarRomaneio();
    EXPECT_EQ(Coluna(1, "SITUACAO"), "P");
    EXPECT_EQ(Coluna(1, "JUSTIFICATIVA_CANCELAMENTO"), "");
    EXPECT_EQ(Coluna(1, "XML_CANCELAMENTO"), "");
    EXPECT_TRUE(TemLinha(log,
                         "255|Rejeicao: Protocolo de Autorizacao de Uso difere do cadastrado. "
                         "Cancelamento"))
        << ::testing::PrintToString(log);
}

TEST_F(CancelamentoTest, AConsultFailingAfterTheAcceptedEventStillRecordsTheCancellation) {
    TF_eDoc_Nativo& c = Cria();
    Autorizada(c, 1, 101, kChave1);
    Falha("NFeConsultaProtocolo4");
    Falha("NFeConsultaProtocolo4");
    std::vector<std::string> log;
    CancelaPrimeira([&](TF_eDoc_Nativo& f) { log = Log(f); });
    Confirma();
    c.gerenciarRomaneio();
    EXPECT_EQ(Coluna(1, "SITUACAO"), "C") << ::testing::PrintToString(log);
    EXPECT_EQ(Coluna(1, "JUSTIFICATIVA_CANCELAMENTO"), kJustificativa);
    const std::string protocolo = Coluna(1, "NUMERO_PROTOCOLO_CANCELAMENTO");
    EXPECT_FALSE(protocolo.empty());
    EXPECT_NE(Coluna(1, "XML_CANCELAMENTO").find("<nProt>" + protocolo + "</nProt>"),
              std::string::npos);
    // The consult's failure is in the log, in red.
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
        return l.substr(0, 4) == "255|";
    })) << ::testing::PrintToString(log);
}

TEST_F(CancelamentoTest, OnlyAuthorisedInvoicesAndNoneInAnOpenManifestAreCancelled) {
    TF_eDoc_Nativo& c = Cria();
    Autorizada(c, 1, 101, kChave1);
    Exec("INSERT INTO VELTA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SITUACAO_MDFE) VALUES (7, 1, 'A')");
    Exec(
        "INSERT INTO VELTA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, ID_NOTA_FISCAL) "
        "VALUES (1, 7, 1)");
    Nota(2, 102, 1, "D");
    AoAbrir(ui, [this](TF_eDoc_Nativo& f) {
        ui::GridColumn& sel = *f.DBTVRomaneio.ColumnByFieldName("SEL");
        // With the invoice in typing ticked: refused with its number.
        ui->ExpectMessageContaining(
            "102 pois somente é permitido o cancelamento de notas fiscais Autorizadas");
        Click(f.btnCancela);
        // The authorised one alone: it is listed in an authorised manifest.
        f.b_DesmarcarTodos.Click();
        f.DBTVRomaneio.ClickCell(0, sel);
        Confirma();
        ui->ExpectMessageContaining("está ligada a um MDFe que está com a situação");
        Click(f.btnCancela);
    });
    c.gerenciarRomaneio();
    EXPECT_EQ(Coluna(1, "SITUACAO"), "A");
    EXPECT_EQ(Coluna(2, "SITUACAO"), "D");
    EXPECT_EQ(Eventos(), 0);
}

// An NFC-e of the console goes to SEFAZ through the company's NFC-e
// component, without the processing mark; the coupon is recorded as
// cancelled only once SEFAZ registered the event. What SEFAZ refuses leaves
// both as they were; without the point of sale's connection nothing is sent.
TEST_F(CancelamentoTest, AnNFCeIsCancelledThroughItsOwnComponentAndItsCouponRecorded) {
    velta::testing::WriteFileText(
        kit / "nfceConfig.ini",
        "[NFCe]\nAmbiente=2\nArquivoServidores=servidores.ini\nCertificadosConfiaveis=" +
            pki.CaPem() + "\nDiretorioXmlDestinatario=" + (kit / "xml") + "\nTempoLimite=2\n");
    std::string chave = "3524051122233300018165001000000777110000777";
    chave += fiscalkit::AccessKeyDigit(chave);
    NotaComChave(5, 777, chave, "A");
    Exec(
        "UPDATE VELTA_NFE.NOTA_FISCAL SET MODELO = '65', ESPECIE = 'NFCE', NUMERO_PROTOCOLO = "
        "'135240000000777' WHERE ID_NOTA_FISCAL = 5");
    Exec(
        "INSERT INTO VELTA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SITUACAO, CHAVE_ACESSO) VALUES "
        "(70, 1, 'A', '" +
        chave + "')");
    auto cancela = [&] {
        AoAbrir(ui, [](TF_eDoc_Nativo& f) {
            ASSERT_TRUE(f.FIs_NFCe);
            Click(f.btnCancela);
        });
        ui->ExpectMessage(kPergunta).Answer(ui::mrYes);
        ui->ExpectModal("TF_eDocNFeCancelamento", [](ui::Form& f) {
            auto& d = dynamic_cast<TF_eDocNFeCancelamento&>(f);
            Fill(d.MemoJustificativaCancelamento, kJustificativa);
            Click(d.B_OK);
        });
    };
    auto cupom = [this](const std::string& coluna) {
        return Scalar("SELECT " + coluna + " FROM VELTA_PDV.CUPOM WHERE ID_CUPOM = 70").AsString();
    };

    // Without the point of sale's connection: refused before SEFAZ.
    cancela();
    ui->ExpectMessageContaining("Ocorreu um erro durante o cancelamento da NFe.");
    Cria().gerenciarNFe(5);
    EXPECT_EQ(Eventos(), 0);
    EXPECT_EQ(Coluna(5, "SITUACAO"), "A");

    FDConnectionPDV = &Db();
    struct Desliga {
        ~Desliga() { FDConnectionPDV = nullptr; }
    } desliga;
    // SEFAZ does not know it: rejected, nothing recorded.
    cancela();
    Cria().gerenciarNFe(5);
    EXPECT_EQ(Eventos(), 1);
    EXPECT_EQ(Coluna(5, "SITUACAO"), "A");
    EXPECT_EQ(Coluna(5, "USUARIO_TRANSMISSAO"), "");
    EXPECT_EQ(cupom("SITUACAO"), "A");

    sim().ScriptAuthorised(chave, "135240000000777");
    cancela();
    Cria().gerenciarNFe(5);
    EXPECT_EQ(Eventos(), 2);
    EXPECT_EQ(Coluna(5, "SITUACAO"), "C");
    EXPECT_EQ(Coluna(5, "USUARIO_TRANSMISSAO"), "");
    EXPECT_FALSE(Coluna(5, "NUMERO_PROTOCOLO_CANCELAMENTO").empty());
    const std::string xml = Coluna(5, "XML_CANCELAMENTO");
    EXPECT_EQ(xml, velta::testing::ReadFileText(kit / ("xml/" + chave + "-caneve.xml")));
    EXPECT_EQ(Valida(xml, "nfe_evento_cancel_v1_0/procEventoCancNFe_v1.00.xsd"), "");
    EXPECT_EQ(cupom("SITUACAO"), "C");
    EXPECT_EQ(cupom("CANCELAMENTO_MOTIVO"), kJustificativa);
    const auto pedidos = sim().Requests();
    const auto evento = std::find_if(pedidos.rbegin(), pedidos.rend(), [](const auto& r) {
        return r.service == "NFeRecepcaoEvento4";
    });
    ASSERT_NE(evento, pedidos.rend());
    EXPECT_NE(evento->body.find("<chNFe>" + chave + "</chNFe>"), std::string::npos);
}

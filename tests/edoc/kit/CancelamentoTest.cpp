// "Cancela" of the load page against the SEFAZ simulator: the justification
// dialog, the cancellation event, the consult that follows and what the
// invoice keeps; what SEFAZ refuses leaves the invoice in processing.

#include <gtest/gtest.h>

#include <algorithm>

#include "../EnvioFixture.h"
#include "edoc/utilities/U_eDocNFeCancelamento.h"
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

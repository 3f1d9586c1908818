// The kit console's emission modes and service status against the SEFAZ
// simulator on 127.0.0.1 (SOAP 1.2 over HTTPS with the company's
// certificate), the EPEC control and the certificate's expiry warning.

#include <gtest/gtest.h>

#include <memory>

#include "../KitConsoleFixture.h"
#include "peers/sefaz/SefazPeer.h"
#include "peers/sefaz/SefazSimulator.h"
#include "platform/fiscalkit/Components.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/Application.h"

using namespace velta;
using namespace velta::test;
using velta::fiscalkit::TModoOperacaoCTe;
using velta::fiscalkit::TModoOperacaoNFe;

namespace {

std::string Schemas() {
    return std::string(VELTA_DATA_DIR) + "/fiscal/schemas";
}

// Puts a SEFAZ peer on HTTPS behind the kit. SetUp writes the servers file and the three component
// settings into the kit folder, and the consoles created afterwards reach the peer through them.
// Tests script replies on sim, or transport failures on the peer's HTTP side, and then read the
// console's labels.
class ModoTest : public KitConsoleTest {
protected:
    void SetUp() override {
        // The base comes first: the invoice parameters and tables used below belong to its set-up.
        KitConsoleTest::SetUp();
        // The peer's key pair is issued by the test authority whose certificate goes into
        // CertificadosConfiaveis below, which is what lets the HTTPS handshake succeed.
        pki.ServerPem(kit / "server.pem", kit / "server.key");
        sefaz = std::make_unique<peers::SefazPeer>(
            sim, peers::PeerOptions{kit / "server.pem", kit / "server.key", pki.CaPem()});
        sefaz->Start();
        // One peer answers for all five authorisers, told apart by the first part of the path, as
        // in /SP/NFeStatusServico4. The file is written after Start because it carries the peer's
        // base address.
        velta::testing::WriteFileText(
            kit / "servidores.ini",
            peers::ServersFile(sefaz->BaseUrl(), {"SP", "SVC-AN", "SVC-RS", "SVC-SP", "AN"}));
        // The three files differ in their section name alone. ArquivoServidores is a bare file
        // name, found beside them in the kit folder. TempoLimite is kept short so that the
        // unanswered request further down fails quickly.
        for (auto [secao, arquivo] :
             {std::pair{"NFe", "nfeConfig.ini"}, std::pair{"CTe", "cteConfig.ini"},
              std::pair{"MDFe", "mdfeConfig.ini"}})
            velta::testing::WriteFileText(kit / arquivo,
                                          std::string("[") + secao +
                                              "]\nAmbiente=2\nArquivoServidores=servidores.ini\n"
                                              "CertificadosConfiaveis=" +
                                              pki.CaPem() + "\nTempoLimite=2\n");
        Romaneio(301);
        Nota(31, 41, 301, "D");
    }
    void TearDown() override {
        // The console side is taken down while the peer still answers; the peer stops last.
        KitConsoleTest::TearDown();
        sefaz->Stop();
    }
    // A SOAP fault on the status service of an authoriser.
    void Falha(const std::string& autorizador, const std::string& servico) {
        peers::Fault f;
        f.status = 500;
        f.contentType = "application/soap+xml; charset=utf-8";
        f.body =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
            "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><soap:Fault>"
            "<soap:Code><soap:Value>soap:Receiver</soap:Value></soap:Code><soap:Reason>"
            "<soap:Text xml:lang=\"pt\">Falha</soap:Text></soap:Reason></soap:Fault>"
            "</soap:Body></soap:Envelope>";
        sefaz->Http().ScriptFault("POST", "/" + autorizador + "/" + servico, f);
    }
    // The reply of a status service, checked against its published schema.
    std::string Valida(const std::string& xml, const std::string& xsd) {
        velta::testing::WriteFileText(kit / "status.xml", xml);
        std::string out;
        return velta::testing::RunProgram(
                   "xmllint", {"--noout", "--schema", Schemas() + "/" + xsd, kit / "status.xml"},
                   &out) == 0
                   ? std::string()
                   : out;
    }

    // Declared before the peer, which is built on it and keeps answering from it, so the peer is
    // destroyed first.
    peers::SefazSimulator sim{{Schemas(), 2}};
    std::unique_ptr<peers::SefazPeer> sefaz;
};

}  // namespace

TEST_F(ModoTest, SaoPauloListsItsModesAndTheStatusOfTheServiceKeepingTheKitsMode) {
    // AoAbrir only stores this handler. It runs while the console is open, inside the
    // gerenciarNFe(31) call below.
    AoAbrir(ui, [this](TF_eDoc_Nativo& f) {
        EXPECT_EQ(f.comboModo.Items().Strings(),
                  (std::vector<std::string>{"Normal", "SVC-AN", "EPEC"}));
        EXPECT_EQ(f.comboModo.ItemIndex(), 0);
        EXPECT_EQ(f.Label22.Caption(), "Situação SVC-AN");
        EXPECT_EQ(f.lblSefaz.Caption(), "Serviço em operação");
        // With SEFAZ in operation the contingency server is not asked at all, hence this text
        // instead of a status. It is queried once the normal one reports a stop.
        EXPECT_EQ(f.lblScan.Caption(), "Status do serviço não consultado - SEFAZ em Operação");
        EXPECT_EQ(f.lblAmbiente.Caption(), "Homologação");
        EXPECT_FALSE(f.GroupBoxMotivoContingencia.Visible());

        // SEFAZ stopped: its reason, and the virtual server's status.
        sim.ScriptServiceStatus("NFeStatusServico4", "108", "Servico Paralisado Momentaneamente");
        f.statusServicoNFe();
        EXPECT_EQ(f.lblSefaz.Caption(), "Servico Paralisado Momentaneamente");
        EXPECT_EQ(f.lblScan.Caption(), "Serviço em operação");
        // Each authoriser at its own address: SP 109, the virtual one 108.
        sim.ScriptServiceStatus("NFeStatusServico4", "109", "Servico Paralisado sem Previsao",
                                "SP");
        sim.ScriptServiceStatus("NFeStatusServico4", "108", "Servico Paralisado Momentaneamente",
                                "SVC-AN");
        f.statusServicoNFe();
        EXPECT_EQ(f.lblSefaz.Caption(), "Servico Paralisado sem Previsao");
        EXPECT_EQ(f.lblScan.Caption(), "Servico Paralisado Momentaneamente");
        // A fault, or no answer: the failure text; the kit's mode is kept.
        f.spdNFe->ModoOperacao = TModoOperacaoNFe::moEPEC;
        Falha("SP", "NFeStatusServico4");
        peers::Fault mudo;
        // 3500 ms is longer than the TempoLimite=2 written in SetUp, so SVC-AN counts as not
        // answering.
        mudo.delay = std::chrono::milliseconds(3500);
        sefaz->Http().ScriptFault("POST", "/SVC-AN/NFeStatusServico4", mudo);
        f.statusServicoNFe();
        EXPECT_EQ(f.lblSefaz.Caption(), "Não foi possível verificar o status do serviço");
        EXPECT_EQ(f.lblScan.Caption(), "Não foi possível verificar o status do serviço");
        EXPECT_EQ(f.spdNFe->ModoOperacao, TModoOperacaoNFe::moEPEC);
        // Back to normal so that the rest of the handler does not run under EPEC.
        f.spdNFe->ModoOperacao = TModoOperacaoNFe::moNormal;

        // CT-e of SP: its own list and both statuses, the mode kept.
        f.carregarModosCTe();
        EXPECT_EQ(f.comboModo.Items().Strings(),
                  (std::vector<std::string>{"Normal", "FS-DA", "SVC-SP", "EPEC", "NFF"}));
        // Index 3 is EPEC in the CT-e list, and formaEmissaoCTe turns it into code 2. The index
        // and the code are separate numberings and must not be swapped.
        f.comboModo.SetItemIndex(3);
        TFormaEmissao forma;
        f.formaEmissaoCTe(forma);
        EXPECT_EQ(forma.codigo, 2);
        f.spdCTe->ModoOperacao = TModoOperacaoCTe::moNFF;
        f.statusServicoCTe();
        EXPECT_EQ(f.lblSefaz.Caption(), "Serviço em operação");
        // Unlike the NF-e query, this one fills the contingency label even though the normal
        // service is running.
        EXPECT_EQ(f.lblScan.Caption(), "Serviço em operação");
        EXPECT_EQ(f.spdCTe->ModoOperacao, TModoOperacaoCTe::moNFF);
        f.statusServicoMDFe();
        EXPECT_EQ(f.lblSefaz.Caption(), "Serviço em operação");
    });
    Cria().gerenciarNFe(31);
    // The simulator's replies are the published status answers.
    velta::fiscalkit::TspdCTe cte;
    // A component outside the console, loaded from the same settings file, gives access to the raw
    // reply, which the labels don't show.
    cte.LoadConfig(kit / "cteConfig.ini");
    cte.UF = "SP";
    cte.CaminhoCertificado = Certificado(365);
    cte.SetSenhaCertificado("senha-pfx");
    EXPECT_EQ(Valida(cte.StatusDoServico(), "cte_v4_0/retConsStatServCTe_v4.00.xsd"), "");
    velta::fiscalkit::TspdMDFe mdfe;
    mdfe.LoadConfig(kit / "mdfeConfig.ini");
    mdfe.UF = "SP";
    // Reuses the path already issued instead of calling Certificado again, which would make
    // another certificate.
    mdfe.CaminhoCertificado = cte.CaminhoCertificado;
    mdfe.SetSenhaCertificado("senha-pfx");
    EXPECT_EQ(Valida(mdfe.StatusDoServico(), "mdfe_v3_0/retConsStatServMDFe_v3.00.xsd"), "");
}

// The first half covers the refresh button's lock, the second the change of mode by the user. The
// clock is the scripted one, so three minutes pass without waiting.
TEST_F(ModoTest, AtualizaWaitsForItsTimerAndTheModeSwitchAsksFirst) {
    AoAbrir(ui, [this](TF_eDoc_Nativo& f) {
        Click(f.btnAtualizaStatus);
        EXPECT_FALSE(f.btnAtualizaStatus.Enabled());
        EXPECT_TRUE(ui->TimerActive(f.TimerAtualizaStatus));
        EXPECT_EQ(f.lblSefaz.Caption(), "Serviço em operação");
        EXPECT_TRUE(f.RichProgresso.RichLines().empty());
        // The lock lasts 180000 ms, or three minutes. Stopping at 179000 and then adding 1000 pins
        // the end to within one second.
        AdvanceClock(ui.Backend(), 179000);
        EXPECT_FALSE(f.btnAtualizaStatus.Enabled());
        AdvanceClock(ui.Backend(), 1000);
        EXPECT_TRUE(f.btnAtualizaStatus.Enabled());
        EXPECT_FALSE(ui->TimerActive(f.TimerAtualizaStatus));

        // SVC-AN: asked, then the kit switches and the reason is asked for.
        ui->ExpectMessage("Deseja realmente mudar o Modo de Transmissão?").Answer(ui::mrYes);
        ui->ExpectMessage(
            "Modo de Emissão alterado com sucesso para Contingência SVC-AN\rInforme o Motivo da "
            "Contingência.");
        f.comboModo.Select("SVC-AN");
        EXPECT_EQ(f.spdNFe->ModoOperacao, TModoOperacaoNFe::moSVCAN);
        EXPECT_TRUE(f.GroupBoxMotivoContingencia.Visible());
        // Answering No must leave the kit in SVC-AN although the user has picked another item.
        ui->ExpectMessage("Deseja realmente mudar o Modo de Transmissão?").Answer(ui::mrNo);
        f.comboModo.Select("Normal");
        EXPECT_EQ(f.spdNFe->ModoOperacao, TModoOperacaoNFe::moSVCAN);
        ui->ExpectMessage("Deseja realmente mudar o Modo de Transmissão?").Answer(ui::mrYes);
        ui->ExpectMessage("Modo de Emissão alterado com sucesso para Normal");
        f.comboModo.Select("Normal");
        EXPECT_EQ(f.spdNFe->ModoOperacao, TModoOperacaoNFe::moNormal);
        // Verified while the console is still open, so a box that was expected and never shown is
        // reported against this handler.
        ui.Verify();
    });
    Cria().gerenciarNFe(31);
}

TEST_F(ModoTest, ForbiddenFsdaReturnsToNormalWithoutAsking) {
    // Changed before Cria, so the console opens with the permission already off.
    Exec("UPDATE VELTA_VEN.PARAMETROS SET PERMITE_CONTIGENCIA_FSDA = 0");
    AoAbrir(ui, [this](TF_eDoc_Nativo& f) {
        EXPECT_FALSE(f.vPermiteContigenciaFSDA);
        EXPECT_TRUE(f.comboModoDesenhado);
        f.carregarModosCTe();
        EXPECT_EQ(f.comboModo.Items()[1], "FS-DA (Desabilitado)");
        // SetItemIndex moves the selection silently, while Select goes through the change handler.
        // This puts the combo on Normal without a question.
        f.comboModo.SetItemIndex(0);
        ui->ExpectMessage("O Modo \"FS-DA\" está desabilitado nos Parâmetros Comerciais.");
        // No mode question is expected here: the refusal is the one box, and the selection falls
        // back to index 0.
        f.comboModo.Select(1);
        EXPECT_EQ(f.comboModo.ItemIndex(), 0);
        ui.Verify();
        // The same item is never disabled twice.
        f.desabilitarItemModo(&f.comboModo, 1, true);
        EXPECT_EQ(f.comboModo.Items()[1], "FS-DA (Desabilitado)");
        const auto cinza = f.comboModoDrawItem(1, false);
        // Equal parts of red, green and blue: the disabled item is drawn in mid grey.
        EXPECT_EQ(cinza.texto, 0x808080);
    });
    Cria().gerenciarNFe(31);
}

TEST_F(ModoTest, EpecControlRunsAtItsIntervalAndCountsPendingInvoices) {
    // The interval is stored in minutes and the timer takes milliseconds: 30 gives 30 * 60000 =
    // 1800000.
    Exec("UPDATE VELTA_NFE.PARAMETROS SET ATIVA_CONTROLE_EPEC = 1, CONTROLE_EPEC_INTERVALO = 30");
    AoAbrir(ui, [this](TF_eDoc_Nativo& f) {
        EXPECT_TRUE(ui->TimerActive(f.TimerStandBy));
        EXPECT_EQ(f.TimerStandBy.Interval(), 30 * 60000);
        EXPECT_FALSE(f.pnlAlerta.Visible());
        // Inserted once the console is open, so they can be counted only when the timer fires. The
        // pieces of the access key have 31, 3 and 10 digits, the 44 of an NF-e key, and the middle
        // ones, 101 and 102, keep the two keys distinct.
        for (int i : {1, 2})
            Exec(
                "INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, "
                "FORMA_EMISSAO, CHAVE_ACESSO) VALUES (" +
                std::to_string(400 + i) + ", 1, 'P', 4, '3524051122233300018155001000000" +
                std::to_string(100 + i) + "4100001016')");
        AdvanceClock(ui.Backend(), 30 * 60000);
        EXPECT_EQ(f.lblTextoDocumentosPendentes.Caption(),
                  "Documentos em Contingência não Autorizados: 2 (Transmitir)");
        EXPECT_TRUE(f.pnlAlerta.Visible());
        // A contingency form leaves the panel as it was.
        Exec("DELETE FROM VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL > 400");
        TFormaEmissao epec;
        epec.codigo = 4;
        f.TrataIndicadoresContingencia(epec);
        EXPECT_TRUE(f.pnlAlerta.Visible());
    });
    Cria().gerenciarNFe(31);

    // Without an interval the control stays off, after its warning.
    Exec("UPDATE VELTA_NFE.PARAMETROS SET CONTROLE_EPEC_INTERVALO = 0");
    ui->ExpectMessage(
        "Intervalo para o Controle de Contingência EPEC não configurado nos Parametros da NFe. "
        "Por favor Verique!");
    AoAbrir(ui, [this](TF_eDoc_Nativo& f) { EXPECT_FALSE(ui->TimerActive(f.TimerStandBy)); });
    Cria().gerenciarNFe(31);
    // Control off: the timer is off even when asked for.
    Exec("UPDATE VELTA_NFE.PARAMETROS SET ATIVA_CONTROLE_EPEC = 0");
    AoAbrir(ui, [this](TF_eDoc_Nativo& f) {
        // The company's switch wins over the argument: true asks for the timer, and it still stays
        // off.
        f.HabilitarControleContingenciaEPEC(true);
        EXPECT_FALSE(ui->TimerActive(f.TimerStandBy));
    });
    Cria().gerenciarNFe(31);
}

// Walks the edges of the warning: 50 days left shows nothing, 49 is the first count shown, 0 has a
// text of its own and a negative number means expired. The expiry date itself is shown in every
// case.
TEST_F(ModoTest, CertificateExpiryWarnsByWholeDaysOfTheDatabaseClock) {
    struct Caso {
        int dias;
        const char* aviso;
    };
    // Each round issues a new certificate and opens a new console, because the text is worked out
    // from the certificate the console finds when it opens.
    for (const Caso c : {Caso{51, ""}, Caso{50, ""},
                         Caso{49, "Faltam 49 Dia(s) para vencer o Certificado Digital!"},
                         Caso{1, "Faltam 1 Dia(s) para vencer o Certificado Digital!"},
                         Caso{0, "O Certificado Digital Vence Hoje!"},
                         Caso{-3, "O Certificado Digital expirou!"}}) {
        // The expiry a few minutes on keeps the day for "today".
        Certificado(c.dias);
        // The case is captured by value, so the stored handler does not depend on the loop
        // variable.
        AoAbrir(ui, [c](TF_eDoc_Nativo& f) {
            EXPECT_EQ(f.lblInfoCertificado.Caption(), c.aviso) << c.dias;
            EXPECT_FALSE(f.lblInfoDataCertificado.Caption().empty());
        });
        Cria().gerenciarNFe(31);
        ui.Verify();
    }
    // An unreadable certificate: its box, and the console still opens.
    Exec("UPDATE VELTA_NFE.PARAMETROS SET SENHA_CERTIFICADO = 'errada'");
    ui->ExpectMessageContaining(
        "Não foi possível localizar o certificado digital. Favor verifique o parâmetro "
        "\"caminho do certificado\"!\r");
    AoAbrir(ui, [](TF_eDoc_Nativo& f) { EXPECT_EQ(f.lblInfoCertificado.Caption(), ""); });
    Cria().gerenciarNFe(31);
}

// A text without a time, read with the time mask, becomes midnight. Truncating both sides then
// compares calendar days: 17/12 less 16/12 is 1, although just one second separates 23:59:59 from
// midnight. Without the truncation the difference would be a small fraction of a day.
TEST_F(ModoTest, TheDaysLeftReadADateOnlyTextWithTheTimeMask) {
    EXPECT_EQ(Scalar("select trunc(to_date('17/12/2026','DD/MM/YYYY HH24:MI:SS')) - "
                     "trunc(to_date('16/12/2026 23:59:59','DD/MM/YYYY HH24:MI:SS')) from dual")
                  .AsInteger(),
              1);
}

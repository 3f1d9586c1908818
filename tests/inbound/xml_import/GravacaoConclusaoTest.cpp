// After the commit: the new invoice closed through the header form, the
// NF-e confirmed to the SEFAZ simulator (210200, recorded with its answer)
// unless the close recorded it, the success message and the header form on
// the invoice; a close that fails leaves the invoice imported "com
// inconsistências" and sends no confirmation; a refused confirmation keeps
// the invoice and still opens the header form.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "GravacaoFixture.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "inbound/xml_import/FlagsImportacao.h"
#include "peers/sefaz/SefazPeer.h"
#include "peers/sefaz/SefazSimulator.h"
#include "platform/ui/Application.h"
#include "support/fiscal/TestPki.h"

using namespace velta;
using namespace velta::test;

namespace {

class GravacaoConclusaoTest : public GravacaoTest {
protected:
    GravacaoConclusaoTest()
        : pki(pasta.Path()), sim({std::string(VELTA_DATA_DIR) + "/fiscal/schemas", 2}) {
        pki.ServerPem(pasta / "server.pem", pasta / "server.key");
        peer = std::make_unique<peers::SefazPeer>(
            sim, peers::PeerOptions{pasta / "server.pem", pasta / "server.key", pki.CaPem()});
        peer->Start();
        velta::testing::WriteFileText(pasta / "servidores.ini",
                                      peers::ServersFile(peer->BaseUrl(), {"SP", "AN"}));
        velta::testing::WriteFileText(
            pasta / "nfeConfig.ini",
            "[NFe]\nAmbiente=2\nArquivoServidores=servidores.ini\nCertificadosConfiaveis=" +
                pki.CaPem() + "\nTempoLimite=2\n");
        setenv("VELTA_KIT_DIR", pasta.Path().c_str(), 1);
        Exec(
            "INSERT INTO VELTA_NFE.PARAMETROS (CODIGO_EMPRESA, CAMINHO_CERTIFICADO, "
            "SENHA_CERTIFICADO) VALUES (1, '" +
            pki.CompanyPkcs12("FRIGORIFICO TESTE", "37148260000119", "p") + "', 'p')");
        Exec(
            "INSERT INTO VELTA_MAT.ESTADO (UF, NOME, FUSO_HORARIO, CODIGO_ORGAO_SEFAZ) VALUES "
            "('SP', 'SAO PAULO', '-03:00', 35)");
        Exec("UPDATE VELTA_MAT.CATEGORIA_NOTA_ENTRADA SET ATIVA = 1");
        lista = ui::App().CreateForm<TF_Nota_Entrada_Novo>();
        lista->Show();
    }
    ~GravacaoConclusaoTest() override {
        unsetenv("VELTA_KIT_DIR");
        peer->Stop();
    }
    void TearDown() override {
        GravacaoTest::TearDown();
        ui::Free(lista);
    }
    int Confirmacoes() {
        return Conta(std::string("SELECT COUNT(*) FROM VELTA_NFE.HISTORICO_MANIFESTO WHERE "
                                 "EVENTO = '1' AND CHAVE_ACESSO = '") +
                     kChave + "' AND WEBSERVICE_RETORNO LIKE '%<cStat>135</cStat>%'");
    }

    velta::testing::TempFolder pasta;
    velta::testing::TestPki pki;
    peers::SefazSimulator sim;
    std::unique_ptr<peers::SefazPeer> peer;
    TF_Nota_Entrada_Novo* lista = nullptr;
};

TEST_F(GravacaoConclusaoTest, TheInvoiceIsClosedConfirmedAndOpenedInTheHeaderForm) {
    Exec(
        "INSERT INTO VELTA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO_MODELO, "
        "DESCRICAO, ELETRONICO) VALUES (55, '55', 'NOTA FISCAL ELETRONICA', 1)");
    sim.ScriptManifestCode(kChave, "135", "Evento registrado e vinculado a NF-e");
    auto& f = NfeMapeada();
    ui->ExpectMessage("Documento 47428 - Dados Importados com sucesso.");
    double aberta = 0;
    ui->ExpectModal("TF_Nota_Entrada_Detalhe_Novo", [&](ui::Form& janela) {
        auto& d = dynamic_cast<TF_Nota_Entrada_Detalhe_Novo&>(janela);
        aberta = d.MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat();
        janela.Close();
    });
    ASSERT_EQ(Importa(f), "");
    EXPECT_FALSE(ImportacaoComInconsistencias);
    EXPECT_EQ(aberta,
              Scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM VELTA_MAT.NOTA_ENTRADA").AsFloat());
    EXPECT_EQ(F_Nota_Entrada_Detalhe_Novo->SequenceNotaEntradaImportacao, aberta);
    EXPECT_EQ(Scalar("SELECT SITUACAO FROM VELTA_MAT.NOTA_ENTRADA").AsString(), "F");
    EXPECT_EQ(sim.Manifests(kChave), std::vector<std::string>{"210200/1"});
    EXPECT_EQ(Confirmacoes(), 1);
}

TEST_F(GravacaoConclusaoTest, AFailingCloseLeavesTheInvoiceImportedWithoutConfirmation) {
    // No document model: the header form refuses to close the invoice.
    auto& f = NfeMapeada();
    // The header's checks refuse each post of the close (the imported
    // invoice's average costs post its item once more).
    for (int i = 0; i < 3; ++i)
        ui->ExpectMessage("É necessário informar o Modelo do Documento na Aba Dados! ");
    ui->ExpectMessage("Documento 47428 - Importado com inconsistências!").WithCaption("Atenção");
    ui->ExpectModal("TF_Nota_Entrada_Detalhe_Novo", [this](ui::Form& janela) {
        // The item's average cost was posted again: leaving asks.
        ui->ExpectMessage("Dados alterados. Deseja gravar o registro?").Answer(ui::mrNo);
        janela.Close();
    });
    ASSERT_EQ(Importa(f), "");
    EXPECT_TRUE(ImportacaoComInconsistencias);
    EXPECT_EQ(Scalar("SELECT SITUACAO || IMPORTADA FROM VELTA_MAT.NOTA_ENTRADA").AsString(), "A1");
    EXPECT_TRUE(sim.Manifests(kChave).empty());
    EXPECT_EQ(Confirmacoes(), 0);
}

TEST_F(GravacaoConclusaoTest, ARefusedConfirmationKeepsTheInvoiceAndOpensTheHeaderForm) {
    Exec(
        "INSERT INTO VELTA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO_MODELO, "
        "DESCRICAO, ELETRONICO) VALUES (55, '55', 'NOTA FISCAL ELETRONICA', 1)");
    sim.ScriptManifestCode(kChave, "650", "Rejeicao: Evento do destinatario para NF-e cancelada");
    auto& f = NfeMapeada();
    ui->ExpectMessage(std::string("Chave de Acesso ") + kChave +
                      " não pode ser manifestada pelo seguinte motivo: Rejeicao: Evento do "
                      "destinatario para NF-e cancelada!")
        .WithType(ui::MsgDlgType::mtError);
    ui->ExpectModal("TF_Nota_Entrada_Detalhe_Novo", [](ui::Form& janela) { janela.Close(); });
    ASSERT_EQ(Importa(f), "");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_MAT.NOTA_ENTRADA WHERE IMPORTADA = 1"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_NFE.HISTORICO_MANIFESTO"), 0);
}

TEST_F(GravacaoConclusaoTest, UnattendedAnInconsistentCloseIsTheCallersErrorAndNoWindowOpens) {
    auto& f = NfeMapeada();
    ImportacaoMultiCTe = true;
    // The header form's own checks still speak; the save shows nothing,
    // opens no header form and sends no confirmation.
    for (int i = 0; i < 3; ++i)
        ui->ExpectMessage("É necessário informar o Modelo do Documento na Aba Dados! ");
    const std::string erro = Importa(f);
    ImportacaoMultiCTe = false;
    EXPECT_EQ(erro, "Multi CTe importado com inconsistências");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_MAT.NOTA_ENTRADA WHERE IMPORTADA = 1"), 1);
    EXPECT_TRUE(sim.Manifests(kChave).empty());
}

}  // namespace

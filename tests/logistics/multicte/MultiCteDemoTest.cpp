// The demo's load for the MultiCTe service, as a person meets it after
// scripts/run: the API row pointed at the transport peer (which issues the
// CT-e as the demo carrier), the NF-e XMLs stored with the company's
// certificate. The load is sent, resolved (signed CT-e 4.00 and the MDF-e
// stored), its CT-e printed as one PDF, and cancelled.

#include <gtest/gtest.h>

#include <filesystem>

#include "../../billing/ConsoleFixture.h"
#include "database/demo/DemoNfeXml.h"
#include "framework/global/FilesShell.h"
#include "logistics/multicte/ConfereCTe.h"
#include "logistics/multicte/U_MultiCTe.h"
#include "logistics/multicte/U_MultiCTeMotivoCancelamento.h"
#include "peers/transport/EmissorCTe.h"
#include "peers/transport/TransportPeer.h"
#include "platform/ui/Application.h"
#include "support/fiscal/TestPki.h"

using namespace velta;
using namespace velta::test;

namespace {

class MultiCteDemoTest : public ConsoleTest {
protected:
    void TearDown() override {
        if (tela != nullptr)
            ui::Free(tela);
        ConsoleTest::TearDown();
        peer.Stop();
    }
    // The demo's load 7951 sent and resolved with the transport peer
    // issuing its CT-e as the demo carrier, in the layout `leiaute`.
    void EnviaEResolve(peers::EmissorCTe::Leiaute leiaute) {
        DadosDemo();
        database::demo::StoreAuthorisedNfeXml(
            Db(),
            {pki.CompanyPkcs12("FRIGORIFICO DEMONSTRACAO LTDA", "11222333000181", "s1"), "s1"});
        peer.UsaEmissor(
            std::make_unique<peers::EmissorCTe>(
                pki.CompanyPkcs12("TRANSPORTES DEMONSTRACAO LTDA", "44555666000181", "s2"), "s2"),
            leiaute);
        peer.Start();
        Exec("UPDATE VELTA_MAT.INTEGRACAO_API SET URL = '" + peer.Url() +
             "', TOKEN = 'tok-demo-7951' WHERE ID_INTEGRACAO_API = 7951");
        tela = ui::App().CreateForm<TF_MultiCTe>();
        tela->DefineRomaneio(7951);
        tela->Show();
        ASSERT_EQ(tela->Q_NotasFiscais.RecordCount(), 2);
        tela->btnEnviarNFe.Click();
        ASSERT_EQ(tela->btnEnviarNFe.Caption(), "Reenvia");
        tela->btnResolveNFe.Click();
    }
    // The load's CT-e that became inbound invoices of the CT-e freight
    // category with their freight line on material 32001.
    std::int64_t NotasDeFrete() {
        return Scalar(
                   "SELECT COUNT(DISTINCT N.SEQUENCIAL_NOTA_ENTRADA) FROM VELTA_MAT.NOTA_ENTRADA N "
                   "JOIN VELTA_VEN.ITEM_MULTICTE C ON C.CTE_CHAVE_ACESSO = N.CHAVE_ACESSO_NFE "
                   "JOIN VELTA_MAT.ITEM_ENTRADA I ON I.SEQUENCIAL_NOTA_ENTRADA = "
                   "N.SEQUENCIAL_NOTA_ENTRADA WHERE C.SEQUENCIAL_ROMANEIO = 7951 AND "
                   "N.SEQUENCIAL_CATEGORIA_ENTRADA = 11004 AND I.CODIGO_MATERIAL = 32001")
            .AsInteger();
    }
    std::string Logs() {
        return Scalar(
                   "SELECT MIN(NVL(CTE_LOG_ERROS, '-')) || ' | ' || MAX(NVL(CTE_LOG_ERROS, "
                   "'-')) FROM VELTA_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_ROMANEIO = 7951")
            .AsString();
    }

    velta::testing::TempFolder pasta;
    velta::testing::TestPki pki{pasta.Path()};
    peers::TransportPeer peer{"tok-demo-7951"};
    TF_MultiCTe* tela = nullptr;
};

TEST_F(MultiCteDemoTest, UmaPessoaEnviaResolveImprimeECancela) {
    EnviaEResolve(peers::EmissorCTe::Leiaute::V400);
    ASSERT_NE(tela, nullptr);
    EXPECT_EQ(Scalar("SELECT COUNT(1) FROM VELTA_VEN.ITEM_MULTICTE WHERE INTEGRADO = 1 AND "
                     "CTE_SITUACAO = 'A' AND CTE_PDF IS NOT NULL")
                  .AsInteger(),
              2);
    logistics::multicte::TConfereCTe confere;
    EXPECT_NO_THROW(confere.Confere(
        Scalar("SELECT MIN(CTE_XML) FROM VELTA_VEN.ITEM_MULTICTE").AsString(),
        Scalar("SELECT CTE_CHAVE_ACESSO FROM VELTA_VEN.ITEM_MULTICTE WHERE CTE_XML = (SELECT "
               "MIN(CTE_XML) FROM VELTA_VEN.ITEM_MULTICTE)")
            .AsString()));
    EXPECT_EQ(tela->edtMDFeSituacao.Text(), "Autorizada");
    // Both CT-e checked, registered and taken by the previous-version import
    // form: each one an inbound invoice of the CT-e freight category with
    // its freight line on material 32001, and no refusal in its log.
    // (the demo's register holds received CT-e of its own besides them)
    EXPECT_EQ(Scalar("SELECT COUNT(1) FROM VELTA_FIS.MDE_CONSULTARETORNO WHERE TIPO_CONSULTA = "
                     "'CTE' AND WEBSERVICE_RETORNO = 'Inserção Multi Cte'")
                  .AsInteger(),
              2);
    EXPECT_EQ(Logs(), "- | -");
    EXPECT_EQ(NotasDeFrete(), 2);

    tela->MarcaNotas(1);
    const std::string impressora = PastaTemporaria() + "impressora-demo";
    setenv("VELTA_PRINT_FOLDER", impressora.c_str(), 1);
    tela->btnImprimeCTe.Click();
    tela->btnImprimeMDFe.Click();
    unsetenv("VELTA_PRINT_FOLDER");
    std::size_t impressos = 0;
    for ([[maybe_unused]] const auto& f : std::filesystem::directory_iterator(impressora))
        ++impressos;
    EXPECT_EQ(impressos, 2u);

    ui->ExpectModal("TF_MultiCTeMotivoCancelamento", [](ui::Form& f) {
        auto& d = dynamic_cast<TF_MultiCTeMotivoCancelamento&>(f);
        d.edtMotivo.SetText("Cliente adiou a entrega da carga");
        d.B_Confirmar.Click();
    });
    tela->btnCancelaNFe.Click();
    EXPECT_EQ(tela->edtSituacaoCarga.Text(), "Aguardando Envio");
    EXPECT_EQ(tela->btnEnviarNFe.Caption(), "Envia");
}

// A carrier still on the layout 3.00: its CT-e, checked and registered,
// go to the newest import form, which finds the carrier among the demo's
// entities and makes each an inbound invoice with the carrier's freight
// instalments, referencing the load's NF-e.
TEST_F(MultiCteDemoTest, OsCTe300DaTransportadoraViramNotasDeEntrada) {
    EnviaEResolve(peers::EmissorCTe::Leiaute::V300);
    ASSERT_NE(tela, nullptr);
    EXPECT_EQ(Scalar("SELECT COUNT(1) FROM VELTA_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_ROMANEIO = "
                     "7951 AND CTE_XML LIKE '%<infCte versao=\"3.00\"%'")
                  .AsInteger(),
              2);
    EXPECT_EQ(Logs(), "- | -");
    EXPECT_EQ(NotasDeFrete(), 2);
    EXPECT_EQ(Scalar("SELECT COUNT(1) FROM VELTA_FIN.TITULO_PAGAR T JOIN VELTA_MAT.NOTA_ENTRADA N "
                     "ON N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA JOIN "
                     "VELTA_VEN.ITEM_MULTICTE C ON C.CTE_CHAVE_ACESSO = N.CHAVE_ACESSO_NFE WHERE "
                     "C.SEQUENCIAL_ROMANEIO = 7951 AND T.CODIGO_FORNECEDOR = 34001")
                  .AsInteger(),
              4);
}

}  // namespace

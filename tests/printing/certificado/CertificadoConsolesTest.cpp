// "Certificados" of both e-document consoles, end to end: the console on an
// authorised NF-e of a standalone note, the button, the certificate and
// guide dialog of the console's selected invoice, the configured layout and
// its preview as a PDF.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "edoc/factory/ManagerEdoc.h"
#include "platform/textprint/PrintService.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Application.h"
#include "printing/certificado/U_ImpressaoCertificadoAvulsoMadrovel.h"
#include "printing/certificado/U_Impressao_Certificado_Avulso_Velunor.h"
#include "printing/certificado/U_Impressao_Guia_Transito_Avulso_Terzona.h"
#include "printing/certificado/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "web/ConsoleWebFixture.h"

namespace velta::test {
namespace {

// Keeps the preview of each job as its PDF and page text.
class PreviewEmPdf : public textprint::PrintService {
public:
    explicit PreviewEmPdf(std::vector<std::pair<std::string, std::string>>& previews)
        : previews_(previews) {}
    void Preview(const textprint::TextPrinter& p) override {
        previews_.emplace_back(p.PreviewPdf(), p.Text());
    }

private:
    std::vector<std::pair<std::string, std::string>>& previews_;
};

class CertificadosDosConsolesTest : public ConsoleWebTest {
protected:
    void SetUp() override {
        ConsoleWebTest::SetUp();
        ASSERT_NE(reinterpret_cast<void*>(&ex_impressao_certificado_sanitario_madrovel), nullptr);
        anterior_ = textprint::SetPrintService(std::make_unique<PreviewEmPdf>(previews));
        Romaneio(1);
        Nota(11, 4501, 1, "A");
        Exec(
            "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CIDADE, UF) VALUES "
            "(10, 'ACOUGUE CENTRAL', 'CAMPINAS', 'SP')");
        Exec(
            "UPDATE VELTA_MAT.NOTA_SAIDA SET SITUACAO = 'I', CODIGO_CLIENTE = 10 WHERE "
            "SEQUENCIAL_NOTA_SAIDA = 11");
        Exec(
            "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) "
            "VALUES (9001, '9001', 'PICANHA')");
        Exec(
            "INSERT INTO VELTA_MAT.ITEM_NOTA_SERVICO (ID_ITEM_NOTA_SERVICO, "
            "SEQUENCIAL_NOTA_SAIDA, DESCRICAO, CODIGO_PRODUTO, CODIGO_UNIDADE_MEDIDA, "
            "QUANTIDADE, PESO) VALUES (1101, 11, 'PICANHA BOVINA', 9001, 'KG', 10, 250)");
        Exec(
            "UPDATE VELTA.CONFIG_VELTA SET IMPRIME_CERTIFICADO_INSPECAO = "
            "'ex_impressao_certificado_sanitario_madrovel'");
    }
    void TearDown() override {
        textprint::SetPrintService(std::move(anterior_));
        ConsoleWebTest::TearDown();
    }
    // The dialog as the person fills it: the certificate, Visualiza, Sair.
    void NoDialogo() {
        ui->ExpectModal("TF_Rel_Nota_Avulsa_Certificado_Inspecao", [this](ui::Form& form) {
            auto& d = dynamic_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao&>(form);
            EXPECT_EQ(F_Rel_Nota_Avulsa_Certificado_Inspecao, &d);
            EXPECT_EQ(d.SequencialNotaSaida(), 11);
            EXPECT_EQ(d.NomeEmpresa(), "FRIGORIFICO VELTA LTDA");
            EXPECT_EQ(d.CidadeEmpresa(), "SAO PAULO - SP");
            d.rgTipoDocumento.SetItemIndex(1);
            Click(d.B_Visualiza);
            Click(d.B_Sair);
        });
    }
    void ConfereCertificado() {
        ASSERT_EQ(previews.size(), 1u);
        EXPECT_EQ(previews.front().first.rfind("%PDF-", 0), 0u);
        EXPECT_NE(previews.front().second.find("PICANHA BOVINA"), std::string::npos);
        EXPECT_NE(previews.front().second.find("4501"), std::string::npos);
        EXPECT_EQ(F_Rel_Nota_Avulsa_Certificado_Inspecao, nullptr);
    }

    std::vector<std::pair<std::string, std::string>> previews;

private:
    std::unique_ptr<textprint::PrintService> anterior_;
};

TEST_F(CertificadosDosConsolesTest, OConsoleDoKitImprimeOCertificadoDaNotaAutorizada) {
    // The kit's console: the company has no messenger of the server.
    Exec("UPDATE VELTA_NFE.PARAMETROS SET MENSAGEIRO = NULL WHERE CODIGO_EMPRESA = 1");
    AoAbrir(ui, [this](TF_eDoc_Nativo& f) {
        ASSERT_TRUE(f.BtnCertificados.Visible());
        NoDialogo();
        Click(f.BtnCertificados);
    });
    Cria().gerenciarNFe(11);
    ConfereCertificado();
}

// The two-layout family by name from the kit console: the Velunor
// certificate in its edible layout and the Terzona guide with the product
// and SIF code of the dialog's second report query, each with the typed
// observation.
TEST_F(CertificadosDosConsolesTest, OConsoleDoKitImprimeOCertificadoEAGuiaDeDuasVersoes) {
    // The program stands in for the library: the two routines linked in.
    ASSERT_NE(reinterpret_cast<void*>(&ex_impressao_certificado_sanitario_velunor), nullptr);
    ASSERT_NE(reinterpret_cast<void*>(&ex_impressao_guia_transito_terzona), nullptr);
    Exec("UPDATE VELTA_NFE.PARAMETROS SET MENSAGEIRO = NULL WHERE CODIGO_EMPRESA = 1");
    Exec("UPDATE VELTA_VEN.PRODUTO SET COMESTIVEL = 1 WHERE SEQUENCIAL_PRODUTO = 9001");
    Exec("UPDATE VELTA_FIS.EMPRESA SET SIF = '1234' WHERE CODIGO_EMPRESA = 1");
    Exec(
        "UPDATE VELTA.CONFIG_VELTA SET IMPRIME_CERTIFICADO_INSPECAO = "
        "'ex_impressao_certificado_sanitario_velunor', IMPRIME_GUIA_TRANSITO = "
        "'ex_impressao_guia_transito_terzona'");
    const std::string obs = std::string(150, 'O') + std::string(50, 'P');
    AoAbrir(ui, [&](TF_eDoc_Nativo& f) {
        ui->ExpectModal("TF_Rel_Nota_Avulsa_Certificado_Inspecao", [&](ui::Form& form) {
            auto& d = dynamic_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao&>(form);
            d.Memo1.SetText(obs);
            for (int tipo : {1, 0}) {
                d.rgTipoDocumento.SetItemIndex(tipo);
                Click(d.B_Visualiza);
            }
            Click(d.B_Sair);
        });
        Click(f.BtnCertificados);
    });
    Cria().gerenciarNFe(11);
    ASSERT_EQ(previews.size(), 2u);
    for (const auto& [pdf, texto] : previews) {
        EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
        EXPECT_NE(texto.find("PICANHA BOVINA"), std::string::npos);
        EXPECT_NE(texto.find(obs.substr(0, 120)), std::string::npos);
        EXPECT_NE(texto.find(obs.substr(120)), std::string::npos);
    }
    // The certificate's edible rows (product on row 16); the guide's code.
    const auto linha = [](const std::string& texto, int n) {
        std::size_t inicio = 0;
        for (int i = 1; i < n; ++i)
            inicio = texto.find('\n', inicio) + 1;
        return texto.substr(inicio, texto.find('\n', inicio) - inicio);
    };
    EXPECT_NE(linha(previews[0].second, 16).find("PICANHA BOVINA"), std::string::npos);
    EXPECT_EQ(linha(previews[1].second, 15).find("9001/1234"), 6u);
}

TEST_F(CertificadosDosConsolesTest, OConsoleWebImprimeOCertificadoDaNotaAutorizada) {
    Servidor();
    AoAbrirWeb(ui, [this](TF_eDoc& c) {
        ASSERT_TRUE(c.BtnCertificados.Visible());
        NoDialogo();
        Click(c.BtnCertificados);
    });
    CriaWeb().gerenciarNFe(11);
    ConfereCertificado();
}

}  // namespace
}  // namespace velta::test

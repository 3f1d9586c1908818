// Printing from the inbound-invoice list: the receipt of materials goes to
// the print queue without preview after the confirmation login, with the
// confirmed receiver and the dialog's copies (golden page); the
// single-invoice report asks for an existing destination company (golden
// page); "Impressão" saves client, property and carrier on OK and drops
// them on Cancel, and the invoice print then hands the document on, or
// names the print setting that is missing or prints no inbound invoice.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "../../platform/os/TestEnvironment.h"
#include "InboundFixture.h"
#include "framework/U_Login_Confirmacao.h"
#include "framework/reports/U_Preview.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "inbound/related/U_Nota_Entrada_Impressao.h"
#include "inbound/related/U_Rel_Nota_Entrada_Unica.h"
#include "platform/db/dataset/Field.h"
#include "platform/report/Document.h"
#include "platform/report/ReportService.h"
#include "platform/report/support/Spooler.h"
#include "support/fiscal/TestPki.h"
#include "support/report/ServicoDeRelatorio.h"

using namespace velta;
using namespace velta::test;

namespace {

struct Impressao {
    std::string fila;
    int copias = 0;
    std::string paginas;
};

// The pages' texts, the emission date and time of the footer made constant.
std::string TextosDoDocumento(const report::Document& d) {
    std::string texto;
    for (int i = 0; i < d.PageCount(); ++i) {
        texto += "--- página " + std::to_string(i + 1) + "\n";
        for (const std::string& t : d.Texts(i))
            texto +=
                std::regex_replace(t, std::regex("\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d(:\\d\\d)?"),
                                   "<emissão>") +
                "\n";
    }
    return texto;
}

class FilaGravada : public test::ServicoDeRelatorio {
public:
    explicit FilaGravada(std::vector<Impressao>& impressos) : impressos_(impressos) {}
    bool PrintDialog(report::Report&) override { return true; }
    void Print(const report::Document& d, const report::SpoolTarget& alvo) override {
        impressos_.push_back({alvo.queue, alvo.copies, TextosDoDocumento(d)});
    }

private:
    std::vector<Impressao>& impressos_;
};

void ComparaPagina(const std::string& nome, const std::string& atual) {
    const std::string caminho = std::string(VELTA_INBOUND_RELATED_GOLDEN) + "/" + nome;
    if (std::getenv("VELTA_UPDATE_GOLDEN")) {
        std::ofstream(caminho, std::ios::binary) << atual;
        return;
    }
    std::ifstream f(caminho, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    EXPECT_EQ(atual, s.str()) << "golden " << nome;
}

class ImpressaoNotaTest : public InboundTest {
protected:
    ImpressaoNotaTest() : InboundTest(true) {
        anterior_ = report::SetReportService(std::make_unique<FilaGravada>(impressos));
        Exec(
            "UPDATE VELTA_MAT.NOTA_ENTRADA SET DATA_ENTRADA = TO_DATE('11/12/2026', 'DD/MM/YYYY'),"
            " DATA_EMISSAO = TO_DATE('10/12/2026', 'DD/MM/YYYY') WHERE SEQUENCIAL_NOTA_ENTRADA ="
            " 56510");
    }
    ~ImpressaoNotaTest() override { report::SetReportService(std::move(anterior_)); }
    TF_Nota_Entrada_Novo& NaNota(double nota) {
        TF_Nota_Entrada_Novo& lista = Lista();
        lista.AbreLista();
        EXPECT_TRUE(lista.PosicionaNota(nota));
        return lista;
    }
    std::vector<Impressao> impressos;

private:
    std::unique_ptr<report::ReportService> anterior_;
};

TEST_F(ImpressaoNotaTest, TheReceiptPrintsWithoutPreviewForTheConfirmedReceiver) {
    TF_Nota_Entrada_Novo& lista = NaNota(56510);
    lista.PrintDialog1.Copies = 2;
    ui->ExpectModal("TF_Login_Confirmacao", [](ui::Form& f) {
        auto& l = dynamic_cast<TF_Login_Confirmacao&>(f);
        EXPECT_FALSE(l.Usuario.Enabled());
        Fill(l.Senha, "teste");
        Click(l.B_OK);
    });
    ui->ExpectPrinterDialog().Answer("Almoxarifado");
    Click(lista.b_recibo);
    ASSERT_EQ(impressos.size(), 1u);
    EXPECT_EQ(impressos[0].fila, "Almoxarifado");
    EXPECT_EQ(impressos[0].copias, 2);
    ComparaPagina("recibo_materiais.txt", impressos[0].paginas);

    // A refused login prints nothing.
    ui->ExpectModal("TF_Login_Confirmacao", [](ui::Form& f) {
        auto& l = dynamic_cast<TF_Login_Confirmacao&>(f);
        Click(l.B_Cancela);
    });
    Click(lista.b_recibo);
    EXPECT_EQ(impressos.size(), 1u);
}

TEST_F(ImpressaoNotaTest, TheSingleInvoiceReportNeedsAnExistingDestinationCompany) {
    TF_Nota_Entrada_Novo& lista = NaNota(56510);
    std::string paginas;
    ui->ExpectModal("TF_Rel_Nota_Entrada_Unica", [&](ui::Form& f) {
        auto& r = dynamic_cast<TF_Rel_Nota_Entrada_Unica&>(f);
        EXPECT_EQ(r.NotaEntradaID.Text(), "56510");
        ui->ExpectMessage("A empresa destino deve ser informada!");
        Click(r.B_Visualiza);
        Fill(r.EmpresaDestinoID, "999");
        ui->ExpectMessage("A empresa 999 não existe.");
        Click(r.B_Imprime);
        EXPECT_TRUE(impressos.empty());
        Fill(r.EmpresaDestinoID, "1");
        ui->ExpectModal("TF_Preview", [&paginas](ui::Form& p) {
            auto& preview = dynamic_cast<TF_Preview&>(p);
            preview.ppViewer1.GeneratePages();
            paginas = TextosDoDocumento(preview.ppViewer1.Pages());
            p.SetModalResult(ui::mrCancel);
        });
        Click(r.B_Visualiza);
        r.Close();
    });
    Click(lista.BtnImprime1);
    ComparaPagina("nota_entrada_unica.txt", paginas);
}

TEST_F(ImpressaoNotaTest, ImpressaoSavesOnOkDropsOnCancelAndTheInvoicePrintHandsItOn) {
    Exec(
        "UPDATE VELTA.CONFIG_VELTA SET CALCULO_FATURAMENTO = 'METODO_B', IMPRIME_NOTA_ENTRADA = "
        "''");
    Exec("UPDATE VELTA_VEN.PARAMETROS SET UTILIZA_NFE = 0 WHERE CODIGO_EMPRESA = 1");
    TF_Nota_Entrada_Novo& lista = NaNota(56500);
    const auto cliente = [&]() {
        return Scalar(
                   "SELECT NVL(CODIGO_CLIENTE, 0) FROM VELTA_MAT.NOTA_ENTRADA WHERE"
                   " SEQUENCIAL_NOTA_ENTRADA = 56500")
            .AsFloat();
    };
    // Cancel: the typed client goes with the dialog, nothing prints.
    ui->ExpectModal("TF_Nota_Entrada_Impressao", [](ui::Form& f) {
        auto& i = dynamic_cast<TF_Nota_Entrada_Impressao&>(f);
        EXPECT_FALSE(i.Edit_Propriedade.Visible());
        Fill(i.DBEdit1, "1002");
        Click(i.B_Cancela);
    });
    Click(lista.b_imprime_nota);
    EXPECT_EQ(cliente(), 0);
    EXPECT_TRUE(lista.Q_Nota_Entrada.FieldByName("CODIGO_CLIENTE").IsNull());
    EXPECT_EQ(lista.Q_Nota_Entrada.State(), db::DatasetState::Browse);
    // OK: an unknown client is refused, a known one saved; the company does
    // not issue NF-e and no print routine is configured.
    ui->ExpectModal("TF_Nota_Entrada_Impressao", [this](ui::Form& f) {
        auto& i = dynamic_cast<TF_Nota_Entrada_Impressao&>(f);
        Fill(i.DBEdit1, "99999");
        ui->ExpectMessage("Cliente não cadastrado !");
        Click(i.B_OK);
        EXPECT_TRUE(i.Visible());
        Fill(i.DBEdit1, "1002");
        Click(i.B_OK);
        ui->ExpectMessage(
            "A impressão da nota de entrada não está configurada: informe a rotina de impressão "
            "em IMPRIME_NOTA_ENTRADA (VELTA.CONFIG_VELTA).");
    });
    Click(lista.b_imprime_nota);
    EXPECT_EQ(cliente(), 1002);
    EXPECT_EQ(lista.id_propriedade, 0);
    // A setting naming a routine that prints something else is named too.
    Exec("UPDATE VELTA.CONFIG_VELTA SET IMPRIME_NOTA_ENTRADA = ' ImprimeDuplicataNada '");
    ui->ExpectModal("TF_Nota_Entrada_Impressao", [this](ui::Form& f) {
        auto& i = dynamic_cast<TF_Nota_Entrada_Impressao&>(f);
        Click(i.B_OK);
        ui->ExpectMessage(
            "A rotina \"ImprimeDuplicataNada\" configurada em IMPRIME_NOTA_ENTRADA "
            "(VELTA.CONFIG_VELTA) não imprime notas de entrada: informe uma rotina de impressão "
            "de nota de entrada.");
    });
    Click(lista.b_imprime_nota);
    ui.Verify();
}

TEST_F(ImpressaoNotaTest, AnNfeCompanyWhoseCategoryPrintsNoNotesIsWarned) {
    Exec(
        "UPDATE VELTA_VEN.PARAMETROS SET UTILIZA_NFE = 1, IDENTIFICACAO_AMBIENTE_NFE = 1"
        " WHERE CODIGO_EMPRESA = 1");
    Exec("UPDATE VELTA.CONFIG_VELTA SET CALCULO_FATURAMENTO = 'METODO_C'");
    TF_Nota_Entrada_Novo& lista = NaNota(56500);
    ASSERT_EQ(lista.utiliza_nfe, 1);
    ui->ExpectModal("TF_Nota_Entrada_Impressao", [](ui::Form& f) {
        auto& i = dynamic_cast<TF_Nota_Entrada_Impressao&>(f);
        // METODO_C: no client asked for, any code accepted.
        EXPECT_FALSE(i.DBEdit1.Visible());
        EXPECT_TRUE(i.Edit_Propriedade.Visible());
        Click(i.B_OK);
    });
    ui->ExpectMessageContaining("Não foi possível gerar o arquivo NF-e!");
    Click(lista.b_imprime_nota);
}

// End to end from the list: the company's own demo invoice 4601 (its
// category prints notes) goes through "Impressão" and the NF-e hand-off of
// kind "ES" writes its text file for the web issuer and keeps the copy of
// the inbound block.
TEST_F(ImpressaoNotaTest, AnOwnInvoicePrintedFromTheListBecomesTheIssuersHandOffFile) {
    velta::testing::TempFolder pasta;
    Exec(
        "UPDATE VELTA_VEN.PARAMETROS SET UTILIZA_NFE = 1, IDENTIFICACAO_AMBIENTE_NFE = 1,"
        " TIPO_EMISSOR = 2, PASTA_DESTINO_NFE = '" +
        pasta.Path() + "' WHERE CODIGO_EMPRESA = 1");
    Exec("UPDATE VELTA.CONFIG_VELTA SET CALCULO_FATURAMENTO = 'METODO_C'");
    TF_Nota_Entrada_Novo& lista = NaNota(4601);
    ui->ExpectModal("TF_Nota_Entrada_Impressao",
                    [](ui::Form& f) { Click(dynamic_cast<TF_Nota_Entrada_Impressao&>(f).B_OK); });
    ui->ExpectMessageContaining("gerado com sucesso!\nSalvo em: " + pasta.Path());
    Click(lista.b_imprime_nota);
    ui.Verify();
    std::vector<std::string> arquivos;
    for (const auto& e : std::filesystem::directory_iterator(pasta.Path()))
        arquivos.push_back(e.path().filename().string());
    ASSERT_EQ(arquivos.size(), 1u);
    EXPECT_EQ(arquivos[0].rfind("NFe_14601-14601_", 0), 0u) << arquivos[0];
    std::ifstream f(pasta / arquivos[0], std::ios::binary);
    std::stringstream texto;
    texto << f.rdbuf();
    EXPECT_EQ(texto.str().rfind("NOTA FISCAL|1|\r", 0), 0u);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM VELTA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA WHERE"
                     " SEQUENCIAL_NOTA_ENTRADA = 4601")
                  .AsFloat(),
              1);
}

}  // namespace

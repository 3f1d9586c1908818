// The invoiced-notes screen of a production NF-e plant: the chosen notes
// whose category makes a document without fiscal validity are shown in
// their document report, one per page, and are marked printed only once the
// person printed them from the preview.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "NotasFixture.h"
#include "framework/reports/U_Preview.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/report/ReportService.h"
#include "platform/report/support/Spooler.h"
#include "platform/rtl/Exceptions.h"
#include "support/report/ServicoDeRelatorio.h"

namespace velta::test {
namespace {

// What reached the printer: the titles of the jobs and their pages.
struct Laser {
    std::vector<std::string> titulos;
    int paginas = 0;
    bool recusa = false;
};

class Impressora : public test::ServicoDeRelatorio {
public:
    explicit Impressora(std::shared_ptr<Laser> l) : l_(std::move(l)) {}
    bool PrintDialog(report::Report&) override { return true; }
    void Preview(report::Report&, const report::Document&) override {}
    void Print(const report::Document& d, const report::SpoolTarget& t) override {
        if (l_->recusa)
            throw rtl::Exception("impressora desligada");
        l_->titulos.push_back(t.title);
        l_->paginas += d.PageCount();
    }

private:
    std::shared_ptr<Laser> l_;
};

class DocumentoSemValidadeTest : public NotasTest {
protected:
    void SetUp() override {
        NotasTest::SetUp();
        anterior_ = report::SetReportService(std::make_unique<Impressora>(laser));
        Exec("UPDATE VELTA_VEN.PARAMETROS SET UTILIZA_NFE = 1, IDENTIFICACAO_AMBIENTE_NFE = 1");
        Exec("UPDATE VELTA_VEN.CATEGORIA_PEDIDO SET GERA_DOC_SEM_VALIDADE_FISCAL = 1");
        Exec(
            "UPDATE VELTA_FIS.EMPRESA SET ENDERECO = 'Rod. SP-340', NUMERO = 'km 12', BAIRRO = "
            "'Distrito Industrial', CEP = '13820-000', CIDADE = 'Jaguariúna', UF = 'SP', "
            "TELEFONE = '(19) 3837-0000', FAX = '(19) 3837-0001', SITE = 'www.galvorim.com.br'");
        NotaGerada(501, 3001, 2);
        NotaGerada(502, 3002, 1);
    }
    void TearDown() override {
        report::SetReportService(std::move(anterior_));
        NotasTest::TearDown();
    }
    // The note button on both notes, `naPrevia` run in the preview.
    void Imprime(const std::function<void(TF_Preview&)>& naPrevia) {
        TF_Nota_Faturada& f = F_Nota_Faturada != nullptr ? *F_Nota_Faturada : AbreNotas();
        Seleciona({501, 502});
        ui->ExpectModal("TF_Preview", [naPrevia](ui::Form& janela) {
            naPrevia(dynamic_cast<TF_Preview&>(janela));
            janela.SetModalResult(ui::mrCancel);
        });
        Click(f.b_imprime_nota);
    }
    std::shared_ptr<Laser> laser = std::make_shared<Laser>();

private:
    std::unique_ptr<report::ReportService> anterior_;
};

TEST_F(DocumentoSemValidadeTest, ThePreviewShowsEachNoteAndMarksNothing) {
    std::vector<std::string> paginas;
    Imprime([&paginas](TF_Preview& p) {
        p.ppViewer1.GeneratePages();
        for (int i = 0; i < p.ppViewer1.PageCount(); ++i) {
            std::string texto;
            for (const std::string& t : p.ppViewer1.Pages().Texts(i))
                texto += t + "\n";
            paginas.push_back(texto);
        }
    });
    ASSERT_EQ(paginas.size(), 2u);
    const std::string& primeira = paginas[0];
    for (const char* esperado : {"DOCUMENTO SEM VALOR FISCAL\n",
                                 "Nº\n00000501\n",
                                 "Série\n1\n",
                                 "Rod. SP-340, km 12 - Distrito Industrial\n",
                                 "CEP 13820-000 - Jaguariúna - SP\n",
                                 "Fone (19) 3837-0000    Fax (19) 3837-0001\n",
                                 "Site www.galvorim.com.br\n",
                                 "Açougue Bom Corte Ltda\n",
                                 "Emissão:\n01/12/2026\n",
                                 "Saída:\n02/12/2026\n",
                                 "FATURA\n",
                                 "3001-1\n31/12/2026\n",
                                 "Transportes Rápido Sul\n",
                                 "Frete por Conta:\n1\n",
                                 "BRA2E19\n",
                                 "Quantidade:\n2\n",
                                 "CAIXA\n",
                                 "GALVORIM\n",
                                 "Peso Bruto:\n21,000\n",
                                 "DADOS DO PRODUTO\n"})
        EXPECT_NE(primeira.find(esperado), std::string::npos) << esperado << "\n" << primeira;
    EXPECT_NE(paginas[1].find("Nº\n00000502\n"), std::string::npos) << paginas[1];
    EXPECT_NE(paginas[1].find("3002-1\n"), std::string::npos) << paginas[1];
    EXPECT_EQ(primeira.find("3002-1"), std::string::npos) << primeira;
    EXPECT_EQ(Estado(501), "501 G");
    EXPECT_EQ(Estado(502), "502 G");
    EXPECT_TRUE(laser->titulos.empty());
}

TEST_F(DocumentoSemValidadeTest, PrintedFromThePreviewTheNotesAreMarkedPrinted) {
    // A printer that refuses the job: nothing is marked.
    laser->recusa = true;
    Imprime([this](TF_Preview& p) {
        ui->ExpectMessage("impressora desligada");
        Click(p.B_Imprime);
    });
    EXPECT_EQ(Estado(501), "501 G");
    laser->recusa = false;
    Imprime([](TF_Preview& p) { Click(p.B_Imprime); });
    ASSERT_EQ(laser->titulos, std::vector<std::string>{"ppReport_Doc"});
    EXPECT_EQ(laser->paginas, 2);
    EXPECT_EQ(Estado(501), "501 I");
    EXPECT_EQ(Estado(502), "502 I");
}

}  // namespace
}  // namespace velta::test

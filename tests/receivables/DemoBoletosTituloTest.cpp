// The demo's slips of receivable titles as a person finds them: the newest
// stored slip of title 40102 opened from its "Boleto" tab, and the list's
// "&Boleto" over title 40103, whose homologated account changed its
// "Aceite" since, opening the divergence report once with that change.

#include <gtest/gtest.h>

#include "BoletoTituloAcoesFixture.h"
#include "framework/reports/U_Preview.h"
#include "receivables/BoletosTitulo.h"
#include "receivables/slips/U_Titulo_Receber_Novo_Detalhe_Boleto.h"

using namespace velta;
using namespace velta::test;

namespace {

class DemoBoletosTituloTest : public BoletoTituloAcoesTest {
protected:
    DemoBoletosTituloTest() { manterBoletosDaDemo = true; }
};

TEST_F(DemoBoletosTituloTest, TheNewestStoredSlipOpensAndAChangedSettingIsReported) {
    Detalhe(40102, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        d.PageControl1.ClickTab(&d.Boletos->TabBoleto);
        Click(d.Boletos->btnVisualizaBoleto);
    });
    const auto abertos = Entregues("xdg-open");
    ASSERT_EQ(abertos.size(), 1u);
    EXPECT_NE(Ler(abertos.front()).find("(Segunda via)"), std::string::npos);

    Marca({40103});
    ui->ExpectMessage("Confirma a geração do boleto do Título selecionado?").Answer(ui::mrYes);
    ui->ExpectModal("TF_Titulo_Receber_Novo_Detalhe_Boleto", [](ui::Form& f) {
        auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe_Boleto&>(f);
        d.mmJustificativa.SetText("Primeira via pelo lote");
        Click(d.B_Visualiza);
    });
    std::string relatorio;
    ui->ExpectModal("TF_Preview", [&relatorio](ui::Form& f) {
        auto& preview = dynamic_cast<TF_Preview&>(f);
        preview.ppViewer1.GeneratePages();
        const report::Document paginas = preview.ppViewer1.Pages();
        for (int i = 0; i < paginas.PageCount(); ++i)
            for (const std::string& t : paginas.Texts(i))
                relatorio += t + "\n";
        f.SetModalResult(ui::mrCancel);
    });
    Click(lista->b_Boleto);
    EXPECT_NE(relatorio.find("Aceite\nN\nS\n"), std::string::npos) << relatorio;
    EXPECT_TRUE(Boletos(40103).empty());
}

}  // namespace

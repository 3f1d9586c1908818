// The demo data set's notes for the Camdex family of forms: load 37300 of
// the first company carries a note over to a second Camdex form, holds the
// note that the one-form layouts refuse, and prints a client abroad's note.

#include <gtest/gtest.h>

#include <memory>

#include "ConsoleFixture.h"
#include "billing/invoiced_notes/U_nota_faturada.h"
#include "platform/textprint/PrintService.h"
#include "platform/textprint/TextPrinter.h"

using namespace velta;
using namespace velta::test;

namespace {

// Accepts every job; nothing reaches a printer.
class Impressora : public textprint::PrintService {
public:
    explicit Impressora(int& impressoes) : impressoes_(impressoes) {}
    bool Setup(textprint::TextPrinter&) override { return true; }
    void Preview(const textprint::TextPrinter&) override {}
    void Print(std::string_view, const report::SpoolTarget&) override { ++impressoes_; }

private:
    int& impressoes_;
};

class DemoCamdexTest : public ConsoleTest {
protected:
    void SetUp() override {
        DadosDemo();
        anterior_ = textprint::SetPrintService(std::make_unique<Impressora>(impressoes));
        Exec("UPDATE VELTA.CONFIG_VELTA SET CONTROLA_FORMULARIO = 0");
        TF_Faturamento& c = Abre();
        for (ui::KitCheckBox* cb :
             {&c.cbPendentes, &c.cbAptosFaturar, &c.cbFaturados, &c.cbAutorizados})
            cb->SetChecked(true);
        c.combo_empresas.SelectKey(1);
        c.B_Localiza.Click();
        ASSERT_TRUE(c.Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(37300))) << Lista();
        F_Nota_Faturada->Show();
    }
    void TearDown() override {
        textprint::SetPrintService(std::move(anterior_));
        ConsoleTest::TearDown();
    }
    void Imprime(const std::string& rotina, int nota) {
        Exec("UPDATE VELTA.CONFIG_VELTA SET IMPRIME_NOTA_SAIDA = '" + rotina + "'");
        TF_Nota_Faturada& f = *F_Nota_Faturada;
        f.DBGrid1.ClearSelection();
        ASSERT_TRUE(f.Q_Nota_Fiscal.Locate("SEQUENCIAL_NOTA_SAIDA", rtl::Variant(nota))) << nota;
        f.DBGrid1.SetCurrentRowSelected(true);
        Click(f.b_imprime_nota);
    }
    std::string Situacao(int nota) {
        return Scalar("SELECT SITUACAO FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                      std::to_string(nota))
            .AsString();
    }
    int impressoes = 0;

private:
    std::unique_ptr<textprint::PrintService> anterior_;
};

TEST_F(DemoCamdexTest, ANotaDeQuinzeLinhasVaiParaDuasFolhasEADeVinteEUmaERecusada) {
    Imprime("ex_impressao_nota_saida_camdex", 37300);
    EXPECT_EQ(impressoes, 1);
    EXPECT_EQ(F_Nota_Faturada->RDprint.Pages().size(), 2u);
    EXPECT_NE(F_Nota_Faturada->RDprint.Text().find("Folha 01 / 02 - Continua..."),
              std::string::npos);
    EXPECT_EQ(Situacao(37300), "I");

    ui->ExpectMessage("A nota possui mais itens que o permitido!").Answer(ui::mrOk);
    Imprime("ex_impressao_nota_saida_tessadino", 37301);
    EXPECT_EQ(impressoes, 1);
    EXPECT_EQ(Situacao(37301), "G");

    Imprime("ex_impressao_nota_saida_camdex", 37303);
    EXPECT_EQ(impressoes, 2);
    const std::string texto = F_Nota_Faturada->RDprint.Text();
    EXPECT_NE(texto.find("CT-2026/37"), std::string::npos);
    EXPECT_NE(texto.find("COTACAO DOLAR R$5,432"), std::string::npos);
    EXPECT_EQ(Situacao(37303), "I");
}

// The Sorbique form shows its preview; closed without printing, nothing is
// marked.
TEST_F(DemoCamdexTest, ASorbiqueVisualizaANotaDeQuinzeLinhasSemMarcar) {
    Imprime("ex_impressao_nota_saida_sorbique", 37300);
    EXPECT_EQ(impressoes, 0);
    EXPECT_EQ(F_Nota_Faturada->RDprint.Pages().size(), 2u);
    EXPECT_EQ(Situacao(37300), "G");
}

// The Gravunel form carries the note of 21 body lines to a second form;
// closed without printing from the preview, nothing is marked.
TEST_F(DemoCamdexTest, AGravunelLevaANotaDeVinteEUmaLinhasADuasFolhas) {
    Imprime("ex_impressao_nota_saida_gravunel", 37301);
    EXPECT_EQ(impressoes, 0);
    ASSERT_EQ(F_Nota_Faturada->RDprint.Pages().size(), 2u);
    EXPECT_NE(F_Nota_Faturada->RDprint.Pages()[0].Row(89).find("01 / 02"), std::string::npos);
    EXPECT_EQ(Situacao(37301), "G");
}

}  // namespace

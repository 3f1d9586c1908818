// The demo data set's notes for the Camdex family of forms: load 37300 of
// the first company carries a note over to a second Camdex form, holds the
// note that the one-form layouts refuse, and prints a client abroad's note;
// load 38200 holds two loading orders and a promotional discount, load 38210
// an agricultural company's note on a dollar index with a lot movement.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ConsoleFixture.h"
#include "billing/invoiced_notes/U_nota_faturada.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/textprint/PrintService.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/HeadlessBackend.h"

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
        AbreCarga(37300);
    }
    // The invoiced notes of the company's load.
    void AbreCarga(int romaneio, int empresa = 1) {
        if (F_Nota_Faturada != nullptr && F_Nota_Faturada->Visible())
            F_Nota_Faturada->Hide();
        TF_Faturamento& c = console != nullptr ? *console : Abre();
        for (ui::KitCheckBox* cb :
             {&c.cbPendentes, &c.cbAptosFaturar, &c.cbFaturados, &c.cbAutorizados})
            cb->SetChecked(true);
        c.combo_empresas.SelectKey(empresa);
        c.B_Localiza.Click();
        ASSERT_TRUE(c.Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(romaneio))) << Lista();
        F_Nota_Faturada->Show();
    }
    void TearDown() override {
        textprint::SetPrintService(std::move(anterior_));
        ConsoleTest::TearDown();
    }
    void Imprime(const std::string& rotina, int nota) { Imprime(rotina, std::vector<int>{nota}); }
    void Imprime(const std::string& rotina, const std::vector<int>& notas) {
        Exec("UPDATE VELTA.CONFIG_VELTA SET IMPRIME_NOTA_SAIDA = '" + rotina + "'");
        TF_Nota_Faturada& f = *F_Nota_Faturada;
        f.DBGrid1.ClearSelection();
        for (int nota : notas) {
            ASSERT_TRUE(f.Q_Nota_Fiscal.Locate("SEQUENCIAL_NOTA_SAIDA", rtl::Variant(nota)))
                << nota;
            f.DBGrid1.SetCurrentRowSelected(true);
        }
        Click(f.b_imprime_nota);
    }
    std::string Estado(int nota) {
        return Scalar(
                   "SELECT NOTA_SAIDA || ' ' || SITUACAO FROM VELTA_MAT.NOTA_SAIDA WHERE "
                   "SEQUENCIAL_NOTA_SAIDA = " +
                   std::to_string(nota))
            .AsString();
    }
    bool Tem(const textprint::TextPrinter& rd, const std::string& texto) {
        return rd.Text().find(texto) != std::string::npos;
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

// Load 38200: the Gravunel seal only on the note of the load's first
// loading order (38201).
TEST_F(DemoCamdexTest, AGravunelSoPoeOLacreNaNotaDaPrimeiraOrdemDeCarregamento) {
    AbreCarga(38200);
    for (int nota : {38200, 38201}) {
        Imprime("ex_impressao_nota_saida_gravunel", nota);
        EXPECT_EQ(Tem(F_Nota_Faturada->RDprint, "NUMERO DO LACRE..........:  LC-38200"),
                  nota == 38201)
            << nota;
    }
    EXPECT_EQ(Situacao(38201), "G");
}

// Load 38200 on the Vardomelense form (both notes numbered in one job) and
// on the Quessado form (the promotional discount of note 38201's order).
TEST_F(DemoCamdexTest, AVardomelenseNumeraACargaEAQuessadoMostraODesconto) {
    AbreCarga(38200);
    const double proxima =
        Scalar(
            "SELECT NVL(MAX(SEQUENCIA_NOTA), 0) + 1 FROM VELTA_MAT.NOTA_SAIDA_SEQUENCIA WHERE "
            "CODIGO_EMPRESA = 1")
            .AsFloat();
    ui->ExpectPrinterDialog().Answer("Epson LX-300");
    Imprime("ex_impressao_nota_saida_vardomelense", std::vector<int>{38200, 38201});
    EXPECT_EQ(impressoes, 1);
    EXPECT_EQ(F_Nota_Faturada->RDprint.Pages().size(), 2u);
    EXPECT_EQ(Estado(38200), rtl::FormatFloat("0", proxima) + " I");
    EXPECT_EQ(Estado(38201), rtl::FormatFloat("0", proxima + 1) + " I");

    ui->ExpectPrinterDialog().Answer("Epson LX-300");
    Imprime("ex_impressao_nota_saida_quessado", 38201);
    EXPECT_EQ(impressoes, 2);
    EXPECT_TRUE(Tem(F_Nota_Faturada->RDprint, "DESCONTO (5,00%) :"));
    EXPECT_EQ(Estado(38201), rtl::FormatFloat("0", proxima + 1) + " I");
}

// Load 38210 of the AGRI company (the screen's text list): Belgarin prints
// its stored number; Aldroveno numbers it past the six zeros, multiplies the
// instalment by the dollar and stamps the order's lot.
TEST_F(DemoCamdexTest, ABelgarinEAAldrovenoImprimemANotaDaEmpresaAgricola) {
    AbreCarga(38210, 6);
    Imprime("ex_impressao_nota_saida_belgarin", 38210);
    EXPECT_EQ(impressoes, 1);
    EXPECT_TRUE(Tem(F_Nota_Faturada->RDprint2, "38210"));
    EXPECT_EQ(Estado(38210), "38210 I");

    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 38210");
    AbreCarga(38210, 6);
    Imprime("ex_impressao_nota_saida_aldroveno", 38210);
    EXPECT_EQ(impressoes, 2);
    EXPECT_EQ(Estado(38210), "2000001 I");
    EXPECT_TRUE(Tem(F_Nota_Faturada->RDprint3, "2000001-1"));
    EXPECT_TRUE(Tem(F_Nota_Faturada->RDprint3, "43,02"));
    EXPECT_EQ(Scalar("SELECT DOCUMENTO FROM VELTA_VEN.CONTA_CORRENTE_PRODUTO WHERE "
                     "SEQUENCIAL_CONTA_CORRENTE = 38210")
                  .AsString(),
              "2000001");
}

}  // namespace

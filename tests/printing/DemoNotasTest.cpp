// The demo data set's invoiced notes: load 2480 of the second company bills
// with its distribution by hand ("Deseja distribuir?" opens "Gera Nota
// Fiscal"), and its note previews on the Galvorim form with numbered forms.

#include <gtest/gtest.h>

#include "ConsoleFixture.h"
#include "billing/U_Gera_Nota_Saida.h"
#include "billing/U_Gera_Nota_Saida_Produto.h"
#include "billing/U_Numero_Nota.h"
#include "billing/U_nota_faturada.h"
#include "platform/textprint/PrintService.h"
#include "platform/textprint/TextPrinter.h"

using namespace velta;
using namespace velta::test;

namespace {

// Every set-up confirmed as a preview; the previews are kept as PDF.
class Previa : public textprint::PrintService {
public:
    int previews = 0;
    std::string texto, pdf;
    bool Setup(textprint::TextPrinter& p) override {
        p.OpcoesPreview.Preview = true;
        return true;
    }
    void Preview(const textprint::TextPrinter& p) override {
        ++previews;
        texto = p.Text();
        pdf = p.PreviewPdf();
    }
    void Print(std::string_view, const report::SpoolTarget&) override {
        ADD_FAILURE() << "a preview was spooled";
    }
};

class DemoNotasTest : public ConsoleTest {
protected:
    void SetUp() override {
        DadosDemo();
        auto servico = std::make_unique<Previa>();
        previa = servico.get();
        anterior_ = textprint::SetPrintService(std::move(servico));
    }
    void TearDown() override {
        textprint::SetPrintService(std::move(anterior_));
        ConsoleTest::TearDown();
    }
    double Num(const std::string& sql) { return Scalar(sql).AsFloat(); }
    // The company's loads of every state.
    void ListaDaEmpresa(int empresa) {
        for (ui::KitCheckBox* c : {&console->cbPendentes, &console->cbAptosFaturar,
                                   &console->cbFaturados, &console->cbAutorizados})
            c->SetChecked(true);
        console->combo_empresas.SelectKey(empresa);
        console->B_Localiza.Click();
    }
    Previa* previa = nullptr;

private:
    std::unique_ptr<textprint::PrintService> anterior_;
};

TEST_F(DemoNotasTest, FaturaDistribuiENotaNoFormularioEmPreview) {
    Abre();
    ListaDaEmpresa(2);
    ASSERT_TRUE(console->Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(2480)));
    ui->ExpectMessage("Confirma a geração do Faturamento ?").Answer(ui::mrYes);
    ui->ExpectMessage("Deseja distribuir?").Answer(ui::mrYes);
    ui->ExpectModal("TF_Gera_Nota_Saida", [this](ui::Form& form) {
        EXPECT_EQ(form.Caption(), "Gera Nota Fiscal");
        TF_Gera_Nota_Saida& g = *F_Gera_Nota_Saida;
        EXPECT_EQ(g.Romaneio(), 2480);
        ui->ExpectMessage("Já existe Nota para o cliente nesta data! Deseja continuar?")
            .Answer(ui::mrYes);
        ui->ExpectModal("TF_Gera_Nota_Saida_Produto", [this](ui::Form&) {
            TF_Gera_Nota_Saida_Produto& d = *F_Gera_Nota_Saida_Produto;
            Fill(d.DBEdit1, "2401");
            Focus(d.DBEdit2);
            Fill(d.DBEdit2, "3");
            Click(d.B_Grava);
        });
        Click(g.b_GerarNota);
        EXPECT_GT(g.nota_saida, 0);
        ui->ExpectMessage("Deseja Sair?").Answer(ui::mrYes);
        g.Close();
        ui->ExpectMessage("Processamento Concluído!");
    });
    Marca(2480);
    Click(console->b_faturar);
    EXPECT_FALSE(Db().InTransaction());
    EXPECT_EQ(Num("SELECT COUNT(1) FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 2480 AND "
                  "SITUACAO = 'F'"),
              1);
    // One invoice holds the three weighed lots.
    EXPECT_EQ(Num("SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 2480"), 1);
    EXPECT_EQ(Num("SELECT COUNT(1) FROM VELTA_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = "
                  "2480 AND ID_ITEM_SAIDA_PRODUTO IS NOT NULL"),
              3);

    // The invoiced notes of the load: its note previewed on the Galvorim
    // form; numbered forms ask the first number.
    ASSERT_TRUE(console->Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(2480)))
        << ConsoleTest::Lista();
    F_Nota_Faturada->Show();
    TF_Nota_Faturada& f = *F_Nota_Faturada;
    ASSERT_EQ(f.Q_Nota_Fiscal.RecordCount(), 1);
    EXPECT_EQ(f.Q_Nota_Fiscal.FieldByName("SITUACAO").AsString(), "G");
    const double sequencia =
        Num("SELECT NVL(MAX(SEQUENCIA_NOTA), 0) FROM VELTA_MAT.NOTA_SAIDA_SEQUENCIA WHERE "
            "CODIGO_EMPRESA = 2");
    f.DBGrid1.ClearSelection();
    f.DBGrid1.SetCurrentRowSelected(true);
    std::string numero;
    ui->ExpectModal("TF_Numero_Nota", [&numero](ui::Form&) {
        numero = F_Numero_Nota->Edit1.Text();
        F_Numero_Nota->b_ok.Click();
    });
    ui->ExpectMessageContaining("Confirma a Impressão da Nota de número: ").Answer(ui::mrYes);
    Click(f.b_imprime_nota);
    ASSERT_EQ(previa->previews, 1);
    ASSERT_FALSE(numero.empty());
    EXPECT_NE(previa->texto.find(numero), std::string::npos) << numero;
    EXPECT_NE(previa->texto.find("CONTRA FILE BOVINO RESFRIADO"), std::string::npos);
    EXPECT_EQ(previa->pdf.substr(0, 5), "%PDF-");
    // A preview stores nothing.
    EXPECT_EQ(f.Q_Nota_Fiscal.FieldByName("SITUACAO").AsString(), "G");
    EXPECT_EQ(Num("SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 2480 AND "
                  "SITUACAO = 'G'"),
              1);
    EXPECT_EQ(Num("SELECT NVL(MAX(SEQUENCIA_NOTA), 0) FROM VELTA_MAT.NOTA_SAIDA_SEQUENCIA WHERE "
                  "CODIGO_EMPRESA = 2"),
              sequencia);
}

}  // namespace

// The demo data set's invoiced notes: load 2480 of the second company bills
// with its distribution by hand ("Deseja distribuir?" opens "Gera Nota
// Fiscal"), its note is listed on the invoiced-notes screen and its form
// previewed as a PDF.

#include <gtest/gtest.h>

#include "ConsoleFixture.h"
#include "billing/console/U_Faturamento_Impressao_Parametros.h"
#include "billing/invoice_editor/U_Gera_Nota_Saida.h"
#include "billing/invoice_editor/U_Gera_Nota_Saida_Produto.h"
#include "billing/invoiced_notes/U_Numero_Nota.h"
#include "billing/invoiced_notes/U_nota_faturada.h"
#include "platform/textprint/PrintService.h"
#include "platform/textprint/TextPrinter.h"

using namespace velta;
using namespace velta::test;

namespace {

// Turns the preview on in the set-up and keeps the preview's PDF and page
// text; nothing reaches a printer.
class PreviewEmPdf : public textprint::PrintService {
public:
    PreviewEmPdf(std::string& pdf, std::string& texto) : pdf_(pdf), texto_(texto) {}
    bool Setup(textprint::TextPrinter& p) override {
        p.OpcoesPreview.Preview = true;
        return true;
    }
    void Preview(const textprint::TextPrinter& p) override {
        pdf_ = p.PreviewPdf();
        texto_ = p.Text();
    }
    void Print(std::string_view, const report::SpoolTarget&) override { ++impressoes; }
    int impressoes = 0;

private:
    std::string& pdf_;
    std::string& texto_;
};

class DemoNotasTest : public ConsoleTest {
protected:
    void SetUp() override { DadosDemo(); }
    double Num(const std::string& sql) { return Scalar(sql).AsFloat(); }
    // The company's loads of every state.
    void ListaDaEmpresa(int empresa) {
        for (ui::KitCheckBox* c : {&console->cbPendentes, &console->cbAptosFaturar,
                                   &console->cbFaturados, &console->cbAutorizados})
            c->SetChecked(true);
        console->combo_empresas.SelectKey(empresa);
        console->B_Localiza.Click();
    }
};

TEST_F(DemoNotasTest, ACargaParaDistribuirFaturaPelaGeracaoDeNotas) {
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

    // The invoiced notes of the load show the distributed note.
    ASSERT_TRUE(console->Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(2480)))
        << ConsoleTest::Lista();
    F_Nota_Faturada->Show();
    ASSERT_EQ(F_Nota_Faturada->Q_Nota_Fiscal.RecordCount(), 1);
    EXPECT_EQ(F_Nota_Faturada->Q_Nota_Fiscal.FieldByName("SITUACAO").AsString(), "G");

    // "&Nota Fiscal" previews the company's form as a PDF; the note stays as
    // it was.
    const std::string nota =
        Scalar(
            "SELECT NOTA_SAIDA || ' ' || SITUACAO FROM VELTA_MAT.NOTA_SAIDA WHERE "
            "SEQUENCIAL_ROMANEIO = 2480")
            .AsString();
    std::string pdf, texto;
    auto anterior = textprint::SetPrintService(std::make_unique<PreviewEmPdf>(pdf, texto));
    F_Nota_Faturada->DBGrid1.ClearSelection();
    F_Nota_Faturada->DBGrid1.SetCurrentRowSelected(true);
    std::string numero;
    ui->ExpectModal("TF_Numero_Nota", [&numero](ui::Form&) {
        EXPECT_EQ(F_Numero_Nota->Caption(), "Formulário Inicial");
        numero = F_Numero_Nota->Edit1.Text();
        F_Numero_Nota->b_ok.Click();
    });
    Click(F_Nota_Faturada->b_imprime_nota);
    ui.Verify();
    textprint::SetPrintService(std::move(anterior));
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    // The form shows the number the note would take.
    ASSERT_FALSE(numero.empty());
    ASSERT_LE(numero.size(), 6u);
    EXPECT_NE(texto.find(std::string(6 - numero.size(), '0') + numero), std::string::npos) << texto;
    EXPECT_EQ(Scalar("SELECT NOTA_SAIDA || ' ' || SITUACAO FROM VELTA_MAT.NOTA_SAIDA WHERE "
                     "SEQUENCIAL_ROMANEIO = 2480")
                  .AsString(),
              nota);
}

// The console's "&Boleto" with the proposed bank ("0 <Todos>") over the
// demo's loads prints the slips of every bank of their titles that has a
// routine, bank 237's among them; a range without slips says so.
TEST_F(DemoNotasTest, OBoletoDoConsoleComTodosOsBancosImprimeOsDaDemonstracao) {
    // Every job accepted and handed to the printer.
    class Impressora : public textprint::PrintService {
    public:
        bool Setup(textprint::TextPrinter&) override { return true; }
        void Preview(const textprint::TextPrinter&) override {}
        void Print(std::string_view, const report::SpoolTarget&) override { ++impressoes; }
        int impressoes = 0;
    };
    auto servico = std::make_unique<Impressora>();
    Impressora* impressora = servico.get();
    auto anterior = textprint::SetPrintService(std::move(servico));
    Abre();
    auto intervalo = [this](double inicial, double final) {
        ui->ExpectModal("TF_Faturamento_Impressao_Parametros", [inicial, final](ui::Form&) {
            TF_Faturamento_Impressao_Parametros& d = *F_Faturamento_Impressao_Parametros;
            EXPECT_EQ(d.CurrencyEdit1.Value(), 0);
            EXPECT_EQ(d.lblNomeBanco.Caption(), "<Todos>");
            d.Romaneio_Inicial.SetValue(inicial);
            d.Romaneio_Final.SetValue(final);
            d.boleto_1.SetValue(1000);
            d.boleto_2.SetValue(1000);
            Click(d.B_OK);
        });
    };
    const int bancos = static_cast<int>(
        Num("SELECT COUNT(DISTINCT T.CODIGO_BANCO) FROM VELTA_MAT.NOTA_SAIDA NF JOIN "
            "VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_NOTA_SAIDA = "
            "NF.SEQUENCIAL_NOTA_SAIDA JOIN VELTA_FIN.TITULO_RECEBER T ON "
            "T.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER JOIN "
            "VELTA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA JOIN "
            "VELTA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO WHERE NF.SITUACAO IN ('G', "
            "'I') AND EC.TIPO = 'CO' AND T.DATA_BAIXA IS NULL AND B.CODIGO_BANCO IN (1, 237)"));
    ASSERT_EQ(bancos, 2);
    intervalo(1, 999999);
    ui->ExpectMessage("Atenção! Banco(s) sem rotina de impressão de boletos: 104, 341.")
        .WithType(ui::MsgDlgType::mtWarning);
    Click(console->b_imprime_boleto);
    ui.Verify();
    EXPECT_EQ(impressora->impressoes, 2);  // banks 001 and 237, each its form
    EXPECT_NE(Num("SELECT COUNT(1) FROM VELTA_FIN.TITULO_RECEBER WHERE CODIGO_BANCO = 237 AND "
                  "SITUACAO = 'I'"),
              0);

    intervalo(900000, 900001);
    ui->ExpectMessage("Não há boletos a serem impressos !");
    Click(console->b_imprime_boleto);
    ui.Verify();
    EXPECT_EQ(impressora->impressoes, 2);
    textprint::SetPrintService(std::move(anterior));
}

// The console's "&Duplicata" over load 2400 before any invoiced-notes screen
// was shown prints company 1's bills of every collection kind (its line of
// business), not the design-time bills of kind 'CA'; notes without bills say
// so and send no job.
TEST_F(DemoNotasTest, ADuplicataDoConsoleImprimeAsDaCarga2400ENadaDizQueNaoHa) {
    class Impressora : public textprint::PrintService {
    public:
        bool Setup(textprint::TextPrinter&) override { return true; }
        void Preview(const textprint::TextPrinter&) override {}
        void Print(std::string_view dados, const report::SpoolTarget&) override {
            trabalhos.emplace_back(dados);
        }
        std::vector<std::string> trabalhos;
    };
    auto servico = std::make_unique<Impressora>();
    Impressora* impressora = servico.get();
    auto anterior = textprint::SetPrintService(std::move(servico));
    Abre();
    auto carga2400 = [](ui::Form&) {
        TF_Faturamento_Impressao_Parametros& d = *F_Faturamento_Impressao_Parametros;
        d.Romaneio_Inicial.SetValue(2400);
        d.Romaneio_Final.SetValue(2400);
        Click(d.B_OK);
    };
    ui->ExpectModal("TF_Faturamento_Impressao_Parametros", carga2400);
    Click(console->b_imprime_duplicata);
    ui.Verify();
    ASSERT_EQ(impressora->trabalhos.size(), 1u);
    EXPECT_NE(impressora->trabalhos[0].find("24001-2"), std::string::npos)
        << impressora->trabalhos[0];

    Exec(
        "DELETE FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA IN "
        "(SELECT SEQUENCIAL_NOTA_SAIDA FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = "
        "2400)");
    ui->ExpectModal("TF_Faturamento_Impressao_Parametros", carga2400);
    ui->ExpectMessage("Não há duplicatas a serem impressas !");
    Click(console->b_imprime_duplicata);
    ui.Verify();
    EXPECT_EQ(impressora->trabalhos.size(), 1u);
    textprint::SetPrintService(std::move(anterior));
}

}  // namespace

// The slip print dialog of a load's billed invoices on the demo database,
// through to the bank's dot-matrix routine found among this program's own
// exports: bank 001 prints the chosen invoice's titles on pre-printed forms,
// numbered from the first slip number typed, and marks them only once the job
// was handed to the printer; a cancelled set-up numbers nothing.

#include <algorithm>
#include <memory>

#include "billing/invoiced_notes/U_Nota_Faturada_Detalhe_Impressao.h"
#include "boleto/SlipsFixture.h"
#include "platform/textprint/PrintService.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/boleto/U_Imprime_Boletos_Nota_Saida_Banco_do_Brasil.h"

using namespace velta;

namespace {

// What the dot-matrix jobs handed over.
struct Trabalhos {
    int setups = 0;
    bool cancela = false;
    std::string bytes;
    std::string texto;
};

class Impressora : public textprint::PrintService {
public:
    explicit Impressora(std::shared_ptr<Trabalhos> t) : t_(std::move(t)) {}
    bool Setup(textprint::TextPrinter& p) override {
        ++t_->setups;
        t_->texto = p.Text();
        return !t_->cancela;
    }
    void Print(std::string_view data, const report::SpoolTarget&) override {
        t_->bytes.append(data);
    }

private:
    std::shared_ptr<Trabalhos> t_;
};

class BoletosDaCargaTest : public SlipsTest {
protected:
    void SetUp() override {
        SlipsTest::SetUp();
        ASSERT_NE(reinterpret_cast<void*>(&ex_imprime_boletos_nota_saida_banco_do_brasil), nullptr);
        romaneio = std::stod(
            Um("SELECT SEQUENCIAL_ROMANEIO FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA "
               "= 2011"));
        anterior = textprint::SetPrintService(std::make_unique<Impressora>(trabalhos));
    }
    void TearDown() override {
        textprint::SetPrintService(std::move(anterior));
        SlipsTest::TearDown();
    }
    // The dialog on the load of invoice 2011 with only that invoice chosen,
    // the first slip number typed twice and "Imprimir" clicked.
    void Imprime(double primeiro) {
        std::unique_ptr<TF_Nota_Faturada_Detalhe_Impressao> f(
            ui::Create<TF_Nota_Faturada_Detalhe_Impressao>(nullptr));
        f->Empresa = 1;
        f->Q_Nota.ParamByName("romaneio").SetAsFloat(romaneio);
        f->Q_Nota.Open();
        f->AdrockDateTimeEdit1.SetEnabled(false);
        ui->ExpectModal("TF_Nota_Faturada_Detalhe_Impressao", [primeiro](ui::Form& form) {
            auto& d = dynamic_cast<TF_Nota_Faturada_Detalhe_Impressao&>(form);
            for (d.Q_Nota.First(); !d.Q_Nota.Eof(); d.Q_Nota.Next())
                d.DBGrid1.SetCurrentRowSelected(
                    d.Q_Nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsInteger() == 2011);
            d.CurrencyEdit1.SetValue(0);
            d.boleto_1.SetValue(primeiro);
            d.boleto_2.SetValue(primeiro);
            velta::test::Click(d.b_imprime);
            d.Close();
        });
        f->ShowModal();
    }
    // The invoice's titles as "number bank-number situation", in title order.
    std::vector<std::string> Titulos() {
        return Linhas(
            "SELECT T.NUMERO_TITULO || ' ' || NVL(T.NUMERO_TITULO_BANCO, '-') || ' ' || "
            "NVL(T.SITUACAO, '-') FROM VELTA_FIN.TITULO_RECEBER T JOIN "
            "VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = "
            "T.SEQUENCIAL_TITULO_RECEBER JOIN VELTA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = "
            "R.SEQUENCIAL_PEDIDO WHERE N.SEQUENCIAL_NOTA_SAIDA = 2011 ORDER BY T.NUMERO_TITULO");
    }

    double romaneio = 0;
    std::shared_ptr<Trabalhos> trabalhos = std::make_shared<Trabalhos>();
    std::unique_ptr<textprint::PrintService> anterior;
};

TEST_F(BoletosDaCargaTest, TheBanksRoutinePrintsTheChosenInvoicesSlipsAndMarksThemAfterward) {
    const std::vector<std::string> antes = Titulos();
    ASSERT_EQ(antes.size(), 2u);

    // A cancelled set-up: nothing printed, nothing numbered.
    trabalhos->cancela = true;
    Imprime(1000);
    EXPECT_EQ(trabalhos->setups, 1);
    EXPECT_TRUE(trabalhos->bytes.empty());
    EXPECT_EQ(Titulos(), antes);

    trabalhos->cancela = false;
    Imprime(1000);
    EXPECT_EQ(trabalhos->setups, 2);
    ASSERT_FALSE(trabalhos->bytes.empty());
    // Bank 001's form shows the slip numbers with a thousands point.
    EXPECT_NE(trabalhos->bytes.find("1.000"), std::string::npos);
    EXPECT_NE(trabalhos->bytes.find("1.001"), std::string::npos);
    EXPECT_EQ(Titulos(), (std::vector<std::string>{"12011-1 1000 I", "12011-2 1001 I"}));
}

}  // namespace

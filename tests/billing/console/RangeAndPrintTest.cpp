// The nosso-número range check, the billing-date packages and the
// print-parameter dialog.

#include <gtest/gtest.h>

#include "../ConsoleFixture.h"
#include "billing/console/U_Faturamento_Impressao_Parametros.h"
#include "billing/slip_numbers/FaixaNossoNumero.h"
#include "billing/slip_numbers/U_MensagemNossoNumero.h"
#include "platform/rtl/DateTime.h"

using namespace velta;
using namespace velta::test;

namespace {

// Judges a nosso-número range first as a plain function, then through the console, where the same
// rule raises a form and answers whether the range is spent. It goes on to open and close a
// billing date in the database, and to drive the print-parameter dialog. The UI tests share one
// pattern: the reaction to a dialog or message is registered first, because it runs inside the
// call that shows it. The fixtures insert their rows before Abre(), which opens the console on
// them.
TEST(AvaliaFaixaNossoNumero, AnswersAndWarnsAsTheRangeEnds) {
    struct Caso {
        const char* tipo;
        double numero;
        rtl::Variant fim;
        double flag, resta;
        bool acabou;
        const char* primeira;  // "" when no message
    };
    // The number judged is NumeroBoleto + 1. With limit 100, a counter of 99 gives 100, still
    // usable: the end message comes but Acabou stays false. A counter of 100 gives 101 and Acabou
    // turns true. The early warning needs FlagMensagem 1: with a rest of 10, 89 is silent and 90
    // warns, while 95 with flag 0 is silent. A null limit gives no message.
    const Caso casos[] = {
        {"B", 99, 100, 0, 0, false, "A faixa de nosso-número acabou!"},
        {"B", 100, 100, 0, 0, true, "A faixa de nosso-número acabou!"},
        {"B", 50, rtl::Variant::Null(), 1, 10, false, ""},
        {"B", 89, 100, 1, 10, false, ""},
        {"B", 90, 100, 1, 10, false, "A faixa de nosso-número atual está acabando!!"},
        {"B", 95, 100, 0, 10, false, ""},
        {"C", 100, 100, 0, 0, true,
         "A faixa de nosso-número da conta corrente 123-4(Cobrança) acabou!"},
        {"C", 92, 100, 1, 10, false,
         "A faixa de nosso-número atual da conta corrente 123-4(Cobrança) está acabando!!"},
    };
    for (const Caso& c : casos) {
        FaixaNossoNumero f;
        f.TipoNumeracao = c.tipo;
        f.NumeroBoleto = c.numero;
        f.NomeBanco = "Banco Teste";
        f.NomeConta = "123-4(Cobrança)";
        f.NossoNumeroFim = c.fim;
        f.FlagMensagem = c.flag;
        f.QuantidadeRestaMsg = c.resta;
        const AvaliacaoFaixa a = AvaliaFaixaNossoNumero(f);
        EXPECT_EQ(a.Acabou, c.acabou) << c.numero;
        if (std::string(c.primeira).empty()) {
            EXPECT_FALSE(a.Mensagem) << c.numero;
            continue;
        }
        // ASSERT leaves the test here, so the dereference below is not reached without a message.
        ASSERT_TRUE(a.Mensagem) << c.numero;
        EXPECT_EQ(a.Mensagem->substr(0, a.Mensagem->find('\r')), c.primeira);
    }
    FaixaNossoNumero f;
    f.TipoNumeracao = "B";
    f.NumeroBoleto = 99;
    f.NossoNumeroFim = 100;
    f.NomeBanco = "Banco Teste";
    // The whole text shows the number after the counter, 99 + 1 = 100, as the current one.
    EXPECT_EQ(*AvaliaFaixaNossoNumero(f).Mensagem,
              "A faixa de nosso-número acabou!\rNosso-Número: \r Atual  -> 100\r Limite -> 100\r\r"
              "Entre em contato com o Banco Banco Teste, para obter uma nova faixa.");
}

class RangeTest : public ConsoleTest {
protected:
    // With type B the counter comes from BANCO, here 99, and the limit 100 from the account, so
    // the range stands one number before its end.
    void SetUp() override {
        Empresa(1, "Frigorífico Teste", "FRIG");
        Exec(
            "INSERT INTO VELTA_FIN.BANCO (CODIGO_BANCO, NOME, TIPO_NUMERACAO_BOLETO, "
            "NUMERO_BOLETO) "
            "VALUES (1, 'Banco Teste', 'B', 99)");
        Exec("INSERT INTO VELTA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO) VALUES (1, 1)");
        Exec(
            "INSERT INTO VELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, "
            "SEQUENCIAL_AGENCIA, NUMERO_CONTA, DIGITO, NOME, NOSSO_NUMERO_INI, NOSSO_NUMERO_FIM) "
            "VALUES (1, 1, 1, '123', '4', 'Cobrança', 1, 100)");
    }
};

TEST_F(RangeTest, TheConsoleShowsTheMessageFormAndAnswersTheRange) {
    Abre();
    ui->ExpectModal("TF_MensagemNossoNumero", [](ui::Form& f) {
        auto& m = dynamic_cast<TF_MensagemNossoNumero&>(f);
        EXPECT_EQ(m.Caption(), "Limite da Faixa de Nosso Número atingido ...");
        // substr counts bytes: the sentence has 31 characters and its ú takes two bytes in UTF-8,
        // hence 32.
        EXPECT_EQ(m.lblMensagem.Caption().substr(0, 32), "A faixa de nosso-número acabou!");
        EXPECT_EQ(m.SeqNumeroConta, rtl::Variant(1));
        Click(m.btnOk);
    });
    // Number 100 may still be issued, so the answer is false although the form was shown.
    EXPECT_FALSE(console->AcabouFaixaNN(1, 1));
    EXPECT_EQ(F_MensagemNossoNumero, nullptr);

    Exec("UPDATE VELTA_FIN.BANCO SET NUMERO_BOLETO = 100");
    ui->ExpectModal("TF_MensagemNossoNumero",
                    [](ui::Form& f) { Click(dynamic_cast<TF_MensagemNossoNumero&>(f).btnOk); });
    // The counter now stands at the limit and the next number, 101, lies beyond it.
    EXPECT_TRUE(console->AcabouFaixaNN(1, 1));

    // No range row, or an error: False, no message.
    EXPECT_FALSE(console->AcabouFaixaNN(1, 2));
    EXPECT_FALSE(console->AcabouFaixaNN("x'; DROP", 1));
}

TEST_F(RangeTest, BillingDatePackagesOpenAndCloseUnderTheirRules) {
    // MAX gives one row even on an empty table, so NVL turns "no rows" into '-'. With an 'A' and
    // an 'F' row side by side it would answer 'F'.
    auto situacao = [this] {
        return Scalar("SELECT NVL(MAX(SITUACAO), '-') FROM VELTA_FIS.CONTROLE_DATA_FATURAMENTO")
            .AsString();
    };
    // 0.3 of a day is 07:12. The opening carries a time and the closing does not, yet both must
    // meet on the same day.
    const std::string abrir =
        "BEGIN VELTA_MAT.PKG_NOTA_SAIDA.ABRIR_DATA_FATURAMENTO(1, TRUNC(SYSDATE) + 0.3); END;";
    const std::string fechar =
        "BEGIN VELTA_MAT.PKG_NOTA_SAIDA.FECHAR_DATA_FATURAMENTO(1, TRUNC(SYSDATE)); END;";
    // A date that was not opened cannot be closed, and the failed attempt leaves no row.
    EXPECT_THROW(Exec(fechar), rtl::EDatabaseError);
    EXPECT_EQ(situacao(), "-");
    Exec(abrir);
    EXPECT_EQ(situacao(), "A");
    EXPECT_THROW(Exec(abrir), rtl::EDatabaseError);
    Exec(fechar);
    EXPECT_EQ(situacao(), "F");
    Exec(abrir);
    EXPECT_EQ(situacao(), "A");
    // Reopening a closed date reuses its row instead of adding one.
    EXPECT_EQ(Scalar("SELECT COUNT(1) FROM VELTA_FIS.CONTROLE_DATA_FATURAMENTO").AsInteger(), 1);
    EXPECT_EQ(
        Scalar("SELECT VELTA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO(1) - TRUNC(SYSDATE) FROM DUAL")
            .AsFloat(),
        0);
    // The mask '09' keeps a blank for the sign, so 7 gives " 07". The 15 characters are 3 of the
    // number, the bar, 10 of the date and a blank, which cuts off the time.
    EXPECT_EQ(
        Scalar("SELECT TO_CHAR(7, '09') || '|' || TO_CHAR(TRUNC(SYSDATE) + 0.5, "
               "'DD/MM/YYYY HH24:mi:ss') FROM DUAL")
            .AsString()
            .substr(0, 15),
        " 07|" +
            Scalar("SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY') FROM DUAL").AsString().substr(0, 10) +
            " ");
}

class PrintParametersTest : public ConsoleTest {
protected:
    void SetUp() override {
        Empresa(1, "Frigorífico Teste", "FRIG");
        Exec("INSERT INTO VELTA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (7, 'Banco Sete')");
        Exec(
            "INSERT INTO VELTA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, CODIGO_INDICE) "
            "VALUES (1, 2)");
        Romaneio(801);
        Pedido(8011, 801, "A", "SEQUENCIAL_TABELA_PRECO = 1");
        Abre();
        // Read after Abre(), to get the instance in place while the console is open. The fixture
        // does not own it.
        dialogo = F_Faturamento_Impressao_Parametros;
    }
    TF_Faturamento_Impressao_Parametros* dialogo = nullptr;
};

TEST_F(PrintParametersTest, OkRefusesInOrderAndAcceptsAValidRange) {
    ASSERT_NE(dialogo, nullptr);
    ui::ModalResult resultado = ui::mrNone;
    // Runs inside ShowModal() below. A refused OK keeps the dialog open, so one showing walks
    // through the refusals in turn, with each message registered before the click that raises it.
    ui->ExpectModal("TF_Faturamento_Impressao_Parametros", [&](ui::Form&) {
        EXPECT_EQ(dialogo->lblNomeBanco.Caption(), "<Todos>");
        EXPECT_TRUE(dialogo->Romaneio_Inicial.Focused());
        ui->ExpectMessage("Romaneio inicial e/ou final deve ser maior que ZERO !");
        Click(dialogo->B_OK);
        Fill(dialogo->Romaneio_Inicial, "900");
        Fill(dialogo->Romaneio_Final, "800");
        // Moving the focus lets the dialog react to the typed range. The date field stays disabled
        // for 900 to 800 and opens, on today's date, for 800 to 810, which holds load 801.
        Focus(dialogo->boleto_1);
        EXPECT_FALSE(dialogo->AdrockDateTimeEdit1.Enabled());
        ui->ExpectMessage("Romaneio inicial não pode ser maior que o final !");
        Click(dialogo->B_OK);
        Fill(dialogo->Romaneio_Inicial, "800");
        Fill(dialogo->Romaneio_Final, "810");
        Focus(dialogo->boleto_1);
        EXPECT_TRUE(dialogo->AdrockDateTimeEdit1.Enabled());
        EXPECT_EQ(dialogo->AdrockDateTimeEdit1.Date(), rtl::Date());
        ui->ExpectMessage("Digite o número do primeiro boleto!");
        Click(dialogo->B_OK);
        Fill(dialogo->boleto_1, "15");
        Fill(dialogo->boleto_2, "16");
        ui->ExpectMessage("Número do boleto não confere! Digite novamente!");
        Click(dialogo->B_OK);
        // A mismatch such as 15 and 16 clears the first number and puts the user back on it.
        EXPECT_EQ(dialogo->boleto_1.Value(), 0);
        EXPECT_TRUE(dialogo->boleto_1.Focused());
        dialogo->rgTipoImpressao.ClickItem(1);
        EXPECT_EQ(dialogo->Metodo_Impressao, "L");
        EXPECT_FALSE(dialogo->boleto_1.Enabled());
        ui->ExpectMessage("Na Impressão a Laser não é permitido o banco 0!");
        Click(dialogo->B_OK);
        Fill(dialogo->CurrencyEdit1, "7");
        Focus(dialogo->Romaneio_Inicial);
        EXPECT_EQ(dialogo->lblNomeBanco.Caption(), "Banco Sete");
        // No message is registered here: with a bank given, OK accepts the values and closes the
        // dialog.
        Click(dialogo->B_OK);
    });
    resultado = dialogo->ShowModal();
    EXPECT_EQ(resultado, ui::mrOk);
    EXPECT_EQ(dialogo->Banco, 7);
}

TEST_F(PrintParametersTest, WithTheSlipControlsHiddenOnlyTheRangeIsChecked) {
    // Hidden slip fields are not asked for: OK passes with no slip number typed, which the visible
    // fields would refuse.
    dialogo->boleto_1.SetVisible(false);
    dialogo->boleto_2.SetVisible(false);
    ui->ExpectModal("TF_Faturamento_Impressao_Parametros", [&](ui::Form&) {
        Fill(dialogo->Romaneio_Inicial, "1");
        Fill(dialogo->Romaneio_Final, "2");
        Focus(dialogo->Romaneio_Inicial);
        Click(dialogo->B_OK);
    });
    EXPECT_EQ(dialogo->ShowModal(), ui::mrOk);
    EXPECT_FALSE(dialogo->AdrockDateTimeEdit1.Enabled());
}

// "&Boleto" and "&Duplicata" open on the ticked loads, the first and the
// last, and the slips on the next number of the pre-printed pad.
TEST_F(PrintParametersTest, ThePrintButtonsOpenOnTheTickedLoadsAndTheNextSlip) {
    Romaneio(805);
    Pedido(8051, 805, "A");
    Romaneio(803);
    Pedido(8031, 803, "A");
    // The bank number on file is 1041, so the slip button must propose 1042.
    Exec(
        "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
        "NUMERO_TITULO, NUMERO_TITULO_BANCO) VALUES (1, 1, 'X', '00000001041')");
    for (ui::KitCheckBox* c : {&console->cbPendentes, &console->cbAptosFaturar,
                               &console->cbFaturados, &console->cbAutorizados})
        c->SetChecked(true);
    console->B_Localiza.Click();
    // 805 is ticked before 801, and 803 between them stays unticked: the dialog must open on the
    // lowest and highest ticked numbers, whatever the order of ticking.
    Marca(805);
    Marca(801);
    for (ui::SpeedButton* botao : {&console->b_imprime_boleto, &console->b_imprime_duplicata}) {
        // Copied out while the dialog is up and compared after Verify().
        double inicial = 0, final = 0, boleto = 0, confirma = 0;
        ui->ExpectModal("TF_Faturamento_Impressao_Parametros", [&](ui::Form&) {
            inicial = dialogo->Romaneio_Inicial.Value();
            final = dialogo->Romaneio_Final.Value();
            boleto = dialogo->boleto_1.Value();
            confirma = dialogo->boleto_2.Value();
            Click(dialogo->B_Cancela);
        });
        Click(*botao);
        ui.Verify();
        EXPECT_EQ(inicial, 801);
        EXPECT_EQ(final, 805);
        // The duplicata button proposes no slip number, so both fields stay at 0.
        EXPECT_EQ(boleto, botao == &console->b_imprime_boleto ? 1042 : 0);
        EXPECT_EQ(confirma, boleto);
    }
}

}  // namespace

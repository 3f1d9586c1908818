// The slip print dialog of a load's billed invoices on the demo database:
// the dot-matrix path up to the bank's routine, the laser path through the
// slip component and the CobreBemX component.

#include <algorithm>
#include <filesystem>
#include <memory>

#include "billing/invoiced_notes/U_Nota_Faturada_Detalhe_Impressao.h"
#include "billing/slip_numbers/U_MensagemNossoNumero.h"
#include "boleto/CobreBemX.h"
#include "boleto/SlipsFixture.h"
#include "boleto/engine/qzCobranca.h"
#include "framework/global/Text.h"
#include "platform/report/Document.h"
#include "platform/report/ReportService.h"
#include "support/report/ServicoDeRelatorio.h"

using namespace velta;

namespace {

// Keeps the PDF of every slip printed.
class Impressos : public test::ServicoDeRelatorio {
public:
    // Holds a reference, not a copy, so the vector must outlive the installed service.
    explicit Impressos(std::vector<std::string>& pdfs) : pdfs_(pdfs) {}
    // Ignores the spool target and adds one entry per printed document, so the size of the vector
    // is the number of prints.
    void Print(const report::Document& document, const report::SpoolTarget&) override {
        pdfs_.push_back(document.Pdf());
    }

private:
    std::vector<std::string>& pdfs_;
};

// Fixture for the dialog tests: it swaps the report service for one that collects PDFs, finds the
// load of invoice 2011 and opens the dialog on it. What a test does happens inside the callback
// given to Mostra, while the dialog is modal.
class SlipsLoadDialogTest : public SlipsTest {
protected:
    void SetUp() override {
        SlipsTest::SetUp();
        // std::stod throws on text that does not start with a number, so a lookup without a usable
        // load number stops the test here.
        romaneio =
            std::stod(Um("SELECT SEQUENCIAL_ROMANEIO FROM VELTA_MAT.NOTA_SAIDA"
                         " WHERE SEQUENCIAL_NOTA_SAIDA = 2011"));
        anterior = report::SetReportService(std::make_unique<Impressos>(pdfs));
    }
    // Undoes the setup from the inside out: the dialog goes while the collecting service is still
    // installed, then the previous service returns. The observer is static and its lambda refers
    // to a test's local variables, so it must not stay for the next test. The base fixture is torn
    // down last.
    void TearDown() override {
        dialogo.reset();
        report::SetReportService(std::move(anterior));
        TCobreBemXContaCorrente::DefinirObservador({});
        SlipsTest::TearDown();
    }
    // The dialog on the load of invoice 2011, as the invoiced-notes screen
    // opens it; `acao` runs while it shows.
    void Mostra(const std::function<void(TF_Nota_Faturada_Detalhe_Impressao&)>& acao) {
        // Replaces a dialog left by an earlier call. The fixture keeps ownership after the dialog
        // closes, until the next call or TearDown.
        dialogo.reset(ui::Create<TF_Nota_Faturada_Detalhe_Impressao>(nullptr));
        TF_Nota_Faturada_Detalhe_Impressao& f = *dialogo;
        f.Empresa = 1;
        // The load has to be set before Q_Nota opens, because the query selects by it.
        f.Q_Nota.ParamByName("romaneio").SetAsFloat(romaneio);
        f.Q_Nota.Open();
        f.AdrockDateTimeEdit1.SetEnabled(false);
        // Registered before ShowModal, which runs the handler. A failed ASSERT inside acao returns
        // from acao alone, so Close is still reached and the modal loop ends.
        ui->ExpectModal("TF_Nota_Faturada_Detalhe_Impressao", [acao](ui::Form& form) {
            auto& d = dynamic_cast<TF_Nota_Faturada_Detalhe_Impressao&>(form);
            acao(d);
            d.Close();
        });
        f.ShowModal();
    }
    // Only the invoices given stay selected.
    static void Seleciona(TF_Nota_Faturada_Detalhe_Impressao& f, std::vector<int> notas) {
        // Selection applies to the grid's current row, so the dataset is walked from the first
        // record to the last. Rows not listed are deselected, and an empty list clears the whole
        // selection. The cursor is left at the end.
        for (f.Q_Nota.First(); !f.Q_Nota.Eof(); f.Q_Nota.Next()) {
            const int nota = f.Q_Nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsInteger();
            f.DBGrid1.SetCurrentRowSelected(std::find(notas.begin(), notas.end(), nota) !=
                                            notas.end());
        }
    }
    // Reads the barcode back from the printed page instead of asking the component: the PDF is
    // written to the test folder, its first page is rendered at 200 dpi, and zbarimg decodes the
    // picture. Both command-line tools must be installed.
    std::string Decodifica(const std::string& bytes) {
        const std::string pdf = pasta + "laser.pdf";
        {
            // The inner block closes the stream, so the whole file is on disk before pdftoppm
            // opens it.
            std::ofstream out(pdf, std::ios::binary);
            out << bytes;
        }
        Saida("pdftoppm -r 200 -png -f 1 -l 1 '" + pdf + "' '" + pasta + "laser'");
        std::string codigo = Saida("zbarimg --raw -q '" + pasta + "laser-1.png'");
        // zbarimg ends its output with a line break, which would spoil the comparison and the
        // length check of 44.
        while (!codigo.empty() && (codigo.back() == '\n' || codigo.back() == '\r'))
            codigo.pop_back();
        return codigo;
    }

    double romaneio = 0;
    // The installed Impressos writes here through its reference; TearDown puts the earlier service
    // back before this member is destroyed.
    std::vector<std::string> pdfs;
    // The service in place before the test, owned here until TearDown hands it back.
    std::unique_ptr<report::ReportService> anterior;
    std::unique_ptr<TF_Nota_Faturada_Detalhe_Impressao> dialogo;
};

// Of the three numbers, '00000004711' beats '00000000099', and '999999999999' is passed over
// because it has twelve digits. The proposal is therefore 4711 + 1 = 4712, in both the number and
// its confirmation.
TEST_F(SlipsLoadDialogTest, TheFirstSlipNumberFollowsTheHighestElevenDigitNumber) {
    Exec(
        "UPDATE VELTA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '00000004711'"
        " WHERE SEQUENCIAL_TITULO_RECEBER = 5101");
    Exec(
        "UPDATE VELTA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '00000000099'"
        " WHERE SEQUENCIAL_TITULO_RECEBER = 5105");
    Exec(
        "UPDATE VELTA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '999999999999'"
        " WHERE SEQUENCIAL_TITULO_RECEBER = 5104");
    Mostra([](TF_Nota_Faturada_Detalhe_Impressao& f) {
        EXPECT_EQ(f.boleto_1.Value(), 4712);
        EXPECT_EQ(f.boleto_2.Value(), 4712);
        EXPECT_TRUE(f.b_imprime.Enabled());
        EXPECT_FALSE(f.B_ImpressaoLaser.Visible());
        // The dialog opens with all its invoices selected, which is why the other tests narrow the
        // selection with Seleciona.
        EXPECT_EQ(f.DBGrid1.SelectedRows().size(),
                  static_cast<std::size_t>(f.Q_Nota.RecordCount()));
    });
}

TEST_F(SlipsLoadDialogTest, TheDotMatrixPrintRefusesBadNumbersAndMixedBanks) {
    Exec("UPDATE VELTA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'FRIG' WHERE CODIGO_EMPRESA = 1");
    Mostra([this](TF_Nota_Faturada_Detalhe_Impressao& f) {
        ASSERT_GE(f.Q_Nota.RecordCount(), 2);
        struct Caso {
            double primeiro, confirmacao;
            const char* mensagem;
        };
        // One case per refusal: no number, a confirmation that differs, and a twelve-digit number
        // that is confirmed correctly and still rejected for itself.
        for (const Caso& c : {Caso{0, 0, "Digite o número do primeiro boleto!"},
                              Caso{15, 16, "Número do boleto não confere! Digite novamente!"},
                              Caso{123456789012, 123456789012, "Número de Boleto inválido!"}}) {
            f.boleto_1.SetValue(c.primeiro);
            f.boleto_2.SetValue(c.confirmacao);
            ui->ExpectMessage(c.mensagem);
            velta::test::Click(f.b_imprime);
            // A mismatch resets both fields to zero, so that the user has to type the number twice
            // again.
            if (c.primeiro != c.confirmacao) {
                EXPECT_EQ(f.boleto_1.Value(), 0);
                EXPECT_EQ(f.boleto_2.Value(), 0);
            }
        }
        // A valid, confirmed number gets past the checks above, so the next refusals can come from
        // the banks and the selection.
        f.boleto_1.SetValue(100);
        f.boleto_2.SetValue(100);
        // Several banks under "<Todos>".
        f.CurrencyEdit1.SetValue(0);
        ui->ExpectMessageContaining("bancos diferentes");
        velta::test::Click(f.b_imprime);
        Seleciona(f, {});
        ui->ExpectMessage("Selecione alguma Nota para poder imprimir o boleto!!!")
            .WithCaption(".:: Advertência ::.");
        velta::test::Click(f.b_imprime);
        // None of the refused prints may have left a row under key 0, where the chosen invoices
        // are stored for the print query.
        EXPECT_EQ(Um("SELECT COUNT(1) FROM VELTA.CLAUSULA_IN WHERE CHAVE = 0"), "0");
    });
}

TEST_F(SlipsLoadDialogTest, AnUnknownBankRoutineIsReportedAndTheChosenInvoicesAreKeyZero) {
    // With a routine name that is not known, the print runs up to the call of the bank's routine
    // and stops there, leaving its preparations to be examined.
    Exec(
        "UPDATE VELTA_FIN.BANCO SET PROCEDURE_IMPRIME_BOLETO = 'ex_imprime_boletos_de_ninguem'"
        " WHERE CODIGO_BANCO = 1");
    Mostra([this](TF_Nota_Faturada_Detalhe_Impressao& f) {
        Seleciona(f, {2011});
        f.CurrencyEdit1.SetValue(0);
        f.boleto_1.SetValue(500);
        f.boleto_2.SetValue(500);
        ui->ExpectMessage("Não foi possível executar a impressão de boletos do banco")
            .WithCaption("Erro na impressão");
        velta::test::Click(f.b_imprime);
        // The bank field was 0, so the 1 was found from the selected invoice.
        EXPECT_EQ(f.banco, 1);
        EXPECT_EQ(Linhas("SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE CHAVE = 0"),
                  std::vector<std::string>{"2011"});
        // The rows the routine would print: the invoice's two titles, in
        // title order, numbered from the first slip number.
        f.Q_Impressao_Boleto.Open();
        std::vector<std::string> titulos;
        for (; !f.Q_Impressao_Boleto.Eof(); f.Q_Impressao_Boleto.Next())
            titulos.push_back(
                f.Q_Impressao_Boleto.FieldByName("NUMERO_TITULO").AsString() + " " +
                f.Q_Impressao_Boleto.FieldByName("NUMERO_PRIMEIRO_BOLETO").AsString());
        // Both rows carry the same 500: the column holds the first slip number of the run, not the
        // number of each row.
        EXPECT_EQ(titulos, (std::vector<std::string>{"12011-1 500", "12011-2 500"}));
    });
}

TEST_F(SlipsLoadDialogTest, LaserSlipsAreNumberedAndTheirBarcodeIsTheEngines) {
    // This parameter switches the dialog over: the dot-matrix button and the number field are
    // disabled, and the laser button appears.
    Exec("UPDATE VELTA_FIN.PARAMETROS SET IMPRIME_BOLETO_LASER = 1 WHERE CODIGO_EMPRESA = 1");
    // A range already used up warns and still prints.
    Exec(
        "UPDATE VELTA_FIN.CONTA_CORRENTE SET NOSSO_NUMERO_FIM = 1 WHERE"
        " SEQUENCIAL_CONTA_CORRENTE = 5002");
    Mostra([this](TF_Nota_Faturada_Detalhe_Impressao& f) {
        EXPECT_FALSE(f.b_imprime.Enabled());
        EXPECT_TRUE(f.B_ImpressaoLaser.Visible());
        EXPECT_FALSE(f.boleto_1.Enabled());
        EXPECT_EQ(f.boleto_1.Value(), 0);
        Seleciona(f, {2012});
        f.CurrencyEdit1.SetValue(237);
        // The warning about the used-up range is a modal of its own. Confirming it lets the print
        // go on, so it has to be expected before the click.
        ui->ExpectModal("TF_MensagemNossoNumero", [](ui::Form& m) {
            velta::test::Click(dynamic_cast<TF_MensagemNossoNumero&>(m).btnOk);
        });
        velta::test::Click(f.B_ImpressaoLaser);
        // Fatal on purpose, because pdfs[0] is read below.
        ASSERT_EQ(pdfs.size(), 1u);
        const std::string nn =
            Um("SELECT NUMERO_TITULO_BANCO FROM VELTA_FIN.TITULO_RECEBER"
               " WHERE SEQUENCIAL_TITULO_RECEBER = 5103");
        EXPECT_NE(nn, "");
        // The number stored with the title and the one on the slip must agree; otherwise a payment
        // could not be matched to its title.
        EXPECT_EQ(f.qzBoleto.NossoNumero, nn);
        const std::string lido = Decodifica(pdfs[0]);
        // The barcode has 44 digits and starts with the three-digit bank code, here 237.
        ASSERT_EQ(lido.size(), 44u) << lido;
        EXPECT_EQ(lido, f.qzBoleto.CodigoBarra()->Codigo);
        EXPECT_EQ(lido.substr(0, 3), "237");
    });
}

TEST_F(SlipsLoadDialogTest, Banks107And741PrintAsBradescoAndAnEmptyRebateVanishes) {
    Exec("UPDATE VELTA_FIN.PARAMETROS SET IMPRIME_BOLETO_LASER = 1 WHERE CODIGO_EMPRESA = 1");
    Conta(741, 5301);
    Titulo(5301, 741, 5301);
    Conta(107, 5302);
    Titulo(5302, 107, 5302);
    // The same value serves as collection type, account and approval key, so each account gets its
    // own approved row.
    for (const char* conta : {"5301", "5302"})
        Exec(std::string("INSERT INTO VELTA_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, "
                         "SEQUENCIAL_CONTA_CORRENTE, ID_HOMOLOGACAO_BOLETO, HOMOLOGADO) VALUES (") +
             conta + ", " + conta + ", " + conta + ", '1')");
    Exec("UPDATE VELTA_FIN.CARTEIRA SET CARTEIRA_IMPRESSAO = '09' WHERE CODIGO_BANCO = 741");
    // The text holds two placeholders, one for the rebate and one for the invoice number, to show
    // how each is replaced.
    Exec(
        "UPDATE VELTA_FIN.BANCO SET OBSERVACAO_BOLETO = 'Pague em dia.<valor abatimento> NF "
        "<numero nota>' WHERE CODIGO_BANCO IN (741, 107)");
    Mostra([this](TF_Nota_Faturada_Detalhe_Impressao& f) {
        Seleciona(f, {2011});
        struct Caso {
            int banco;
            const char* carteira;
        };
        // Bank 741 has '09' as its print portfolio and is expected to show "19"; bank 107 shows
        // "09". Both slips carry bank code 237.
        for (const Caso& c : {Caso{741, "19"}, Caso{107, "09"}}) {
            SCOPED_TRACE(c.banco);
            f.CurrencyEdit1.SetValue(c.banco);
            velta::test::Click(f.B_ImpressaoLaser);
            EXPECT_EQ(f.qzBoleto.Cedente.ContaBancaria.Banco.Codigo(), "237");
            EXPECT_EQ(f.qzBoleto.Carteira, c.carteira);
            // The title has no rebate, so its placeholder disappears without a trace, while the
            // other becomes 12011: "Pague em dia. NF 12011". A line of two blanks comes first, and
            // each line ends in CRLF.
            EXPECT_EQ(f.qzBoleto.Instrucoes.Text(), "  \r\nPague em dia. NF 12011\r\n");
            EXPECT_EQ(f.ObservacaoValorAbatimento, 1);
        }
        EXPECT_EQ(pdfs.size(), 2u);
    });
}

TEST_F(SlipsLoadDialogTest, CobreBemXAccountsNeedTheImageFolderAndANumericNossoNumero) {
    Exec("UPDATE VELTA_FIN.PARAMETROS SET IMPRIME_BOLETO_LASER = 1 WHERE CODIGO_EMPRESA = 1");
    Exec(
        "UPDATE VELTA_FIN.CONTA_CORRENTE SET UTILIZA_COBREBEMX = 1 WHERE"
        " SEQUENCIAL_CONTA_CORRENTE = 5002");
    std::vector<std::string> impressos, arquivos;
    std::string barras;
    // Called by the component with the account it has processed. Numbers and folders pile up in
    // impressos across prints, whereas barras and arquivos keep just the latest values. The
    // barcode is worked out by the slip engine from the same document, as a reference for the
    // printed one.
    TCobreBemXContaCorrente::DefinirObservador([&](const TCobreBemXContaCorrente& c) {
        for (const auto& d : c.DocumentosCobranca()) {
            impressos.push_back(d->NossoNumero + " " +
                                c.PadroesBoleto.PadroesBoletoImpresso.CaminhoImagensCodigoBarras);
            TqzTitulo t;
            TituloCobreBemX(c, *d, t);
            barras = t.CodigoBarra()->Codigo;
        }
        arquivos = c.ArquivosGerados();
    });
    Mostra([&](TF_Nota_Faturada_Detalhe_Impressao& f) {
        Seleciona(f, {2012});
        f.CurrencyEdit1.SetValue(237);
        // Without an image folder the print is refused before the component runs, so the observer
        // records nothing.
        Exec(
            "UPDATE VELTA_FIN.PARAMETROS SET CAMINHO_IMAGENS_COBREBEMX = NULL"
            " WHERE CODIGO_EMPRESA = 1");
        ui->ExpectMessage(
            "É necessário informar o caminho das imagens nos Parâmetros Financeiro! ");
        velta::test::Click(f.B_ImpressaoLaser);
        EXPECT_TRUE(impressos.empty());
        // The number drawn for the refused print stays with its title.
        const std::string nn =
            Um("SELECT NUMERO_TITULO_BANCO FROM VELTA_FIN.TITULO_RECEBER"
               " WHERE SEQUENCIAL_TITULO_RECEBER = 5103");
        EXPECT_NE(nn, "");

        Exec(
            "UPDATE VELTA_FIN.PARAMETROS SET CAMINHO_IMAGENS_COBREBEMX = '/opt/cbx'"
            " WHERE CODIGO_EMPRESA = 1");
        velta::test::Click(f.B_ImpressaoLaser);
        // The second attempt uses the number already drawn for the refused one, and the folder
        // reaches the component with a backslash added: '/opt/cbx' becomes '/opt/cbx\'.
        EXPECT_EQ(impressos, std::vector<std::string>{nn + " /opt/cbx\\"});
        // The component drew the slip itself: its PDF kept in the private
        // folder, the same page sent to the printer, the engine's barcode.
        ASSERT_EQ(arquivos.size(), 1u);
        EXPECT_TRUE(std::filesystem::exists(arquivos[0]));
        ASSERT_EQ(pdfs.size(), 1u);
        ASSERT_EQ(barras.size(), 44u);
        EXPECT_EQ(barras.substr(0, 3), "237");
        EXPECT_EQ(Decodifica(pdfs[0]), barras);

        Exec(
            "UPDATE VELTA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = 'AB12'"
            " WHERE SEQUENCIAL_TITULO_RECEBER = 5103");
        ui->ExpectMessage("Nosso Número em branco ou Inválido (AB12)");
        velta::test::Click(f.B_ImpressaoLaser);
        // Still the single entry of the earlier print: a number containing letters never reaches
        // the component.
        EXPECT_EQ(impressos.size(), 1u);
    });
}

}  // namespace

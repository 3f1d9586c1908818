// Invoices printed from the invoiced-notes screen on the Galvorim form: the
// page against its golden text and styles, numbering with and without form
// control, what a preview, a reprint, a cancelled set-up and a note too long
// for the form leave behind, and the screen's refusals.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>

#include "NotasFixture.h"
#include "billing/console/U_Faturamento_Mensagem.h"
#include "billing/invoiced_notes/U_Numero_Nota.h"
#include "nota_devolucao/PlanosDasLeituras.h"
#include "printing/nota_saida/U_ImpressaoNotaSaidaGalvorim.h"
#include "support/db/ServerDatabases.h"

using namespace velta;
using namespace velta::test;

namespace {

// Reads in binary so that ESC bytes and line ends come back unchanged. A file that can't be opened
// gives an empty string, so a missing golden shows up as a failed comparison and not as an error
// of its own.
std::string Ler(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Compares a text with its stored golden. When VELTA_UPDATE_GOLDEN is in the environment, whatever
// its value, the file is overwritten and nothing is compared, so a run in that mode passes for any
// output and proves nothing about the page.
void Golden(const std::string& nome, const std::string& atual) {
    const std::string caminho = std::string(VELTA_PRINTING_GOLDEN) + "/" + nome;
    if (std::getenv("VELTA_UPDATE_GOLDEN")) {
        std::ofstream(caminho, std::ios::binary) << atual;
        return;
    }
    EXPECT_EQ(atual, Ler(caminho)) << "golden " << nome;
}

// Screen fixture for company 1 with 1499 as its last used number, so the first note a test prints
// without form control gets 1500. Tests add notes with NotaGerada, open the screen, select rows
// and click print, then read the result from the tables and from `registro`, which counts set-ups,
// print jobs and previews.
class GalvorimTest : public NotasTest {
protected:
    void SetUp() override {
        NotasTest::SetUp();
        // The layout is reached by name among the program's exports.
        ASSERT_NE(reinterpret_cast<void*>(&ex_ImpressaoNotaSaidaGalvorim), nullptr);
        // This row holds the last number given out, not the next one: a first print turns 1499
        // into 1500 and stores 1500 back.
        Exec(
            "INSERT INTO VELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES "
            "(1, 1499)");
    }
    void Imprime() { Click(F_Nota_Faturada->b_imprime_nota); }
    // The tests pass the note's id here, because a note made by NotaGerada has a title under the
    // same id: note 4001 of order 3001 starts with title 4001, numbered 3001-1.
    std::string Titulo(int id) {
        return Scalar(
                   "SELECT NUMERO_TITULO FROM VELTA_FIN.TITULO_RECEBER WHERE "
                   "SEQUENCIAL_TITULO_RECEBER = " +
                   std::to_string(id))
            .AsString();
    }
    double Sequencia() {
        return Scalar(
                   "SELECT SEQUENCIA_NOTA FROM VELTA_MAT.NOTA_SAIDA_SEQUENCIA WHERE "
                   "CODIGO_EMPRESA = 1")
            .AsFloat();
    }
};

// Follows one note through the whole print: its stored number and status, its title, the company's
// last number, the bytes sent and the laid-out page.
TEST_F(GalvorimTest, PaginaDaNotaMarcadaComONumeroSeguinte) {
    NotaGerada(4001, 3001, 3, 1234.5);
    Exec(
        "UPDATE VELTA_MAT.NOTA_SAIDA SET OBSERVACOES = 'PEDIDO DO CLIENTE 778' WHERE "
        "SEQUENCIAL_NOTA_SAIDA = 4001");
    // The part after the dash must survive the renumbering: 123-2 becomes 1500-2, so only the text
    // before the dash is replaced.
    Exec(
        "UPDATE VELTA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '123-2' WHERE "
        "SEQUENCIAL_TITULO_RECEBER = 4001");
    AbreNotas();
    Seleciona({4001});
    Imprime();

    EXPECT_EQ(Estado(4001), "1500 I");
    EXPECT_EQ(Titulo(4001), "1500-2");
    EXPECT_EQ(Sequencia(), 1500);
    EXPECT_EQ(registro->setups, 1);
    EXPECT_EQ(registro->impressoes, 1);
    // A print that goes straight to the printer must not count as a preview; the two are recorded
    // apart.
    EXPECT_EQ(registro->previews, 0);
    // ESC/P: the printer is reset, 6 lines per inch, then the page.
    ASSERT_GE(registro->bytes.size(), 2u);
    EXPECT_EQ(registro->bytes.substr(0, 2), "\x1b@");
    EXPECT_NE(registro->bytes.find("1500-2"), std::string::npos);

    // The form's printer object still holds the laid-out pages after the job, which lets the test
    // check the layout apart from the printer bytes.
    const textprint::TextPrinter& rd = F_Nota_Faturada->RDprint;
    ASSERT_EQ(rd.Pages().size(), 1u);
    // 66 rows at 6 lines per inch make an 11-inch form.
    EXPECT_EQ(rd.Pages()[0].Setup().rows, 66);
    EXPECT_EQ(rd.Pages()[0].Setup().columns, 160);
    // Text and styles have separate goldens, so a change of style alone fails even when every
    // character is in its place.
    Golden("galvorim_nota.txt", rd.Text());
    Golden("galvorim_nota.estilos", EstilosDasPaginas(rd));
    EXPECT_FALSE(rd.HasOverflow());
    // Reads the dataset behind the screen, not the table: the user must see the new status without
    // reopening the list.
    EXPECT_EQ(F_Nota_Faturada->Q_Nota_Fiscal.FieldByName("SITUACAO").AsString(), "I");
}

// Numbers follow the stored NOTA_SAIDA, not the id or the order of selection. Note 4002 holds 80
// and 4001 holds 90, so 4002 prints first and takes 1500, and 4001 takes 1501.
TEST_F(GalvorimTest, DuasNotasRecebemNumerosSeguidosNaOrdemDoNumeroGuardado) {
    NotaGerada(4001, 3001, 2);
    NotaGerada(4002, 3002, 2);
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 90 WHERE SEQUENCIAL_NOTA_SAIDA = 4001");
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 80 WHERE SEQUENCIAL_NOTA_SAIDA = 4002");
    AbreNotas();
    Seleciona({4001, 4002});
    Imprime();
    EXPECT_EQ(Estado(4002), "1500 I");
    EXPECT_EQ(Estado(4001), "1501 I");
    EXPECT_EQ(Sequencia(), 1501);
    EXPECT_EQ(registro->impressoes, 2);
}

// With form control on, the typed number replaces the company's sequence as the starting point:
// 1700 and 1701 are given although the last stored number was 1499.
TEST_F(GalvorimTest, ControleDeFormularioNumeraAPartirDoNumeroDigitado) {
    Exec("UPDATE VELTA.CONFIG_VELTA SET CONTROLA_FORMULARIO = 1");
    NotaGerada(4001, 3001, 2);
    NotaGerada(4002, 3002, 2);
    AbreNotas();
    Seleciona({4001, 4002});
    // Expected dialogs and messages are registered before the click, because they open while
    // Imprime is still running.
    ui->ExpectModal("TF_Numero_Nota", [](ui::Form&) {
        EXPECT_EQ(F_Numero_Nota->Caption(), "Formulário Inicial");
        // The stored numbers are 4001 and 4002, and the dialog opens with 4003, one past the
        // highest.
        EXPECT_EQ(F_Numero_Nota->Edit1.Text(), "4003");
        F_Numero_Nota->Edit1.SetText("1700");
        F_Numero_Nota->b_ok.Click();
    });
    ui->ExpectMessage(
          "A última Nota de Saída impressa foi a 4003\r\nConfirma a Impressão da Nota de "
          "número: 1700?")
        .Answer(ui::mrYes);
    Imprime();
    EXPECT_EQ(Estado(4001), "1700 I");
    EXPECT_EQ(Estado(4002), "1701 I");
    // The two counters differ by one on purpose of use: the screen keeps the next number to offer,
    // 1702, while the table keeps the last one used, 1701.
    EXPECT_EQ(F_Nota_Faturada->numero_nota_inicial, 1702);
    EXPECT_EQ(Sequencia(), 1701);
}

// Note 4002 is already printed under 1700. Typing 1700 again is refused even after the user
// confirms it, and before any printer set-up, so note 4001 keeps its number and its G status.
TEST_F(GalvorimTest, NumeroDigitadoDeNotaJaImpressaNaoImprime) {
    Exec("UPDATE VELTA.CONFIG_VELTA SET CONTROLA_FORMULARIO = 1");
    NotaGerada(4001, 3001, 2);
    NotaGerada(4002, 3002, 2, 0, "I");
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 1700 WHERE SEQUENCIAL_NOTA_SAIDA = 4002");
    AbreNotas();
    Seleciona({4001});
    ui->ExpectModal("TF_Numero_Nota", [](ui::Form&) {
        F_Numero_Nota->Edit1.SetText("1700");
        F_Numero_Nota->b_ok.Click();
    });
    ui->ExpectMessageContaining("Confirma a Impressão da Nota de número: 1700?").Answer(ui::mrYes);
    ui->ExpectMessage(" Já existe uma Nota impressa com este mesmo número!");
    Imprime();
    EXPECT_EQ(Estado(4001), "4001 G");
    EXPECT_EQ(registro->setups, 0);
}

// Three ways out of the number dialog that must print nothing: a text that is not a number, No to
// the confirmation, and Cancel. The state is checked once at the end, which covers all three
// attempts because nothing resets it between them.
TEST_F(GalvorimTest, NumeroInvalidoENaoAPerguntaNaoImprimem) {
    Exec("UPDATE VELTA.CONFIG_VELTA SET CONTROLA_FORMULARIO = 1");
    NotaGerada(4001, 3001, 2);
    AbreNotas();
    Seleciona({4001});
    ui->ExpectModal("TF_Numero_Nota", [](ui::Form&) {
        F_Numero_Nota->Edit1.SetText("abc");
        F_Numero_Nota->b_ok.Click();
    });
    ui->ExpectMessage("Número Inválido!");
    Imprime();
    ui->ExpectModal("TF_Numero_Nota", [](ui::Form&) {
        F_Numero_Nota->Edit1.SetText("1800");
        F_Numero_Nota->b_ok.Click();
    });
    ui->ExpectMessageContaining("Confirma a Impressão").Answer(ui::mrNo);
    Imprime();
    // A cancelled dialog prints nothing.
    ui->ExpectModal("TF_Numero_Nota", [](ui::Form&) { F_Numero_Nota->b_cancela.Click(); });
    Imprime();
    EXPECT_EQ(Estado(4001), "4001 G");
    EXPECT_EQ(registro->setups, 0);
}

TEST_F(GalvorimTest, PreviewNaoGuardaNadaEReimpressaoNaoMarcaDeNovo) {
    NotaGerada(4001, 3001, 2);
    NotaGerada(4002, 3002, 2, 0, "I");
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 1200 WHERE SEQUENCIAL_NOTA_SAIDA = 4002");
    AbreNotas();
    registro->ligaPreview = true;
    Seleciona({4001});
    Imprime();
    EXPECT_EQ(registro->previews, 1);
    EXPECT_EQ(Estado(4001), "4001 G");
    EXPECT_EQ(Titulo(4001), "3001-1");
    EXPECT_EQ(Sequencia(), 1499);
    // The preview shows the would-be number.
    EXPECT_NE(registro->paginas.back().find("001500"), std::string::npos);
    // The number on the previewed page is stored nowhere, so the preview's own print button must
    // be inactive: a copy printed from there would carry a number that the next note can still
    // take.
    EXPECT_EQ(F_Nota_Faturada->RDprint.OpcoesPreview.BotaoImprimir,
              textprint::ButtonState::Inativo);

    // The preview is switched off in both places, since the form and its printer object are the
    // same ones the first click used and keep their options.
    registro->ligaPreview = false;
    F_Nota_Faturada->RDprint.OpcoesPreview.Preview = false;
    Seleciona({4002});
    Imprime();
    // Counts the reprint alone; the earlier preview added nothing here.
    EXPECT_EQ(registro->impressoes, 1);
    EXPECT_EQ(Estado(4002), "1200 I");
    EXPECT_EQ(Titulo(4002), "3002-1");
    EXPECT_EQ(Sequencia(), 1499);
    EXPECT_NE(F_Nota_Faturada->RDprint.Text().find("001200"), std::string::npos);
}

// Sends the job through a real child process, to check what a print queue command would receive
// both as arguments and on its standard input.
TEST_F(GalvorimTest, OProgramaDaFilaRecebeOsBytesDaNota) {
    // A submit program that keeps its arguments and the job it is given.
    char modelo[] = "/tmp/velta-fila-XXXXXX";
    // mkdtemp writes the final name into the array it is given, so the template must be a writable
    // array and not a string literal.
    ASSERT_NE(mkdtemp(modelo), nullptr);
    const std::string pasta = modelo;
    const std::string programa = pasta + "/grava-lp";
    {
        // The inner block closes the stream before the script is run; while it is open, its text
        // may still be in the buffer and the system may refuse to execute it.
        std::ofstream f(programa);
        // The script writes each argument on a line of its own and copies its standard input to a
        // second file. That is why the checks below can look for an option and its value as two
        // neighbouring lines.
        f << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" << pasta << "/argumentos\"\ncat > \"" << pasta
          << "/trabalho\"\n";
    }
    // A newly created file has no execute permission, and without it the submit program could not
    // be started.
    std::filesystem::permissions(programa, std::filesystem::perms::owner_all);
    NotaGerada(4001, 3001, 2);
    AbreNotas();
    F_Nota_Faturada->RDprint.SubmitProgram = programa;
    F_Nota_Faturada->RDprint.Queue = "formularios";
    Seleciona({4001});
    Imprime();
    EXPECT_EQ(Estado(4001), "1500 I");
    const std::string trabalho = Ler(pasta + "/trabalho");
    // The process must get exactly the bytes that were recorded, with nothing added or converted
    // on the way.
    EXPECT_EQ(trabalho, registro->bytes);
    // ESC @ resets the printer, ESC 2 sets 6 lines per inch (Epson ESC/P).
    EXPECT_EQ(trabalho.substr(0, 2), "\x1b@");
    // The literal is split because a hex escape takes every hex digit that follows: written as one
    // piece, the 2 would become part of the escape.
    EXPECT_NE(trabalho.find("\x1b"
                            "2"),
              std::string::npos);
    EXPECT_NE(trabalho.find("001500"), std::string::npos);
    const std::string argumentos = Ler(pasta + "/argumentos");
    // For lp, -d names the destination queue and -o raw asks for the job to pass unfiltered, which
    // ESC/P bytes need to reach the printer as they are.
    EXPECT_NE(argumentos.find("-d\nformularios\n"), std::string::npos) << argumentos;
    EXPECT_NE(argumentos.find("-o\nraw\n"), std::string::npos) << argumentos;
    std::filesystem::remove_all(pasta);
}

// The mark's last statement refused: the note, its title and the company's
// last number as they were and nothing printed; the printer refusing the
// job: the note kept under 1500 and said so; its reprint prints 1500 again.
TEST_F(GalvorimTest, NumeroGuardadoAntesDeIrParaAImpressora) {
    NotaGerada(4001, 3001, 2);
    AbreNotas();
    // The state is one string of note, status, title and last number. It must read "4001 G 3001-1
    // 1499" when the mark is refused and "1500 I 1500-1 1500" once it is stored, so a partial
    // change cannot go unnoticed.
    FalhasDaEntrega({"VELTA_MAT__NOTA_SAIDA_SEQUENCIA", "1 = 1",
                     [this] { return Estado(4001) + " " + Titulo(4001) + " " + UltimoNumero(); },
                     "4001 G 3001-1 1499", "1500 I 1500-1 1500", "001500", "nota 001500",
                     [this](const std::string& erro) {
                         // An empty text means that this run should raise no error, so no message
                         // is registered for it.
                         if (!erro.empty())
                             ui->ExpectMessageContaining(erro);
                         Seleciona({4001});
                         Imprime();
                     }});
}

// Cancelling the printer set-up must leave the note unnumbered and no transaction open behind it.
TEST_F(GalvorimTest, SetupCanceladoNaoMarcaNada) {
    NotaGerada(4001, 3001, 2);
    AbreNotas();
    registro->cancelaSetup = true;
    Seleciona({4001});
    Imprime();
    EXPECT_EQ(Estado(4001), "4001 G");
    EXPECT_EQ(registro->impressoes, 0);
    EXPECT_FALSE(Db().InTransaction());
}

TEST_F(GalvorimTest, NotaComMaisLinhasQueOFormularioEncerraAImpressao) {
    NotaGerada(4001, 3001, 3);
    NotaGerada(4002, 3002, 13, 50);  // 13 items and the CIF clause: 14 lines
    NotaGerada(4003, 3003, 2);
    // Gives the notes the stored numbers 1, 2 and 3, which fixes the print order and makes an
    // untouched note easy to tell: it still reads "2 G" or "3 G".
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET NOTA_SAIDA = SEQUENCIAL_NOTA_SAIDA - 4000");
    AbreNotas();
    Seleciona({4001, 4002, 4003});
    ui->ExpectMessage("A nota possui mais itens que o permitido!");
    Imprime();
    // The note before the long one stays printed under 1500. The long one ends the run, so 4003 is
    // not printed although its two items would fit, and the sequence stops at 1500 because the
    // refused note uses up no number.
    EXPECT_EQ(Estado(4001), "1500 I");
    EXPECT_EQ(Estado(4002), "2 G");
    EXPECT_EQ(Estado(4003), "3 G");
    EXPECT_EQ(Titulo(4002), "3002-1");
    EXPECT_EQ(Sequencia(), 1500);
    EXPECT_EQ(registro->impressoes, 1);
    EXPECT_FALSE(Db().InTransaction());
}

TEST_F(GalvorimTest, DozeItensCabemComAClausulaCifNaLinha34) {
    NotaGerada(4001, 3001, 12, 80);
    // With the ICMS observation cleared, the lines to fit are the twelve items and the CIF clause,
    // 13 in all, one fewer than the 14 refused in the test above.
    Exec("UPDATE VELTA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = NULL");
    AbreNotas();
    Seleciona({4001});
    Imprime();
    EXPECT_EQ(Estado(4001), "1500 I");
    const textprint::Page& p = F_Nota_Faturada->RDprint.Pages().at(0);
    // The space after the 1 keeps items 10, 11 and 12 from matching. Items fill rows 22 to 33,
    // since 22 + 12 - 1 = 33, and the clause takes row 34.
    EXPECT_NE(p.Row(22).find("CORTE BOVINO 1 "), std::string::npos);
    EXPECT_NE(p.Row(33).find("CORTE BOVINO 12"), std::string::npos);
    EXPECT_EQ(p.Row(34).substr(10, 24), "VENDA SOB. CLAUSULA CIF.");
    EXPECT_NE(p.Row(34).find("FRETE R$ 80,00"), std::string::npos);
}

// The print routine is looked up by the name stored in the configuration, so a name that matches
// no export must end in a message, with the note unchanged.
TEST_F(GalvorimTest, RotinaNaoExportadaAvisaEAtualizaALista) {
    Exec("UPDATE VELTA.CONFIG_VELTA SET IMPRIME_NOTA_SAIDA = 'ex_ImpressaoNotaSaidaInexistente'");
    NotaGerada(4001, 3001, 2);
    AbreNotas();
    Seleciona({4001});
    // Changes the row behind the open screen, whose dataset was read earlier. Finding FARDO there
    // afterwards proves that the list was read again.
    Exec(
        "UPDATE VELTA_MAT.NOTA_SAIDA SET ESPECIE_VOLUMES = 'FARDO' WHERE SEQUENCIAL_NOTA_SAIDA = "
        "4001");
    ui->ExpectMessage("Não foi possível executar a impressão da(s) nota(s)!");
    Imprime();
    EXPECT_EQ(F_Nota_Faturada->Q_Nota_Fiscal.FieldByName("ESPECIE_VOLUMES").AsString(), "FARDO");
    EXPECT_EQ(Estado(4001), "4001 G");
}

TEST_F(GalvorimTest, SemSelecaoOuComALinhaAtualForaDaSelecao) {
    NotaGerada(4001, 3001, 2);
    NotaGerada(4002, 3002, 2);
    AbreNotas();
    ui->ExpectMessage("ATENÇÃO: É necessário selecionar a(s) nota(s) !");
    Imprime();
    Seleciona({4001});
    // Moves the current row to 4002 while only 4001 is selected. A selection is not enough: the
    // current row must belong to it.
    F_Nota_Faturada->Q_Nota_Fiscal.Locate("SEQUENCIAL_NOTA_SAIDA", rtl::Variant(4002));
    ui->ExpectMessage("ATENÇÃO: É necessário selecionar a(s) nota(s) !");
    Imprime();
    EXPECT_EQ(registro->setups, 0);
}

// The order is worth 250,00 and its title is set to 10,00, so the print stops at a question. When
// the divergence is set to block, the same dialog offers no way to continue.
TEST_F(GalvorimTest, ValorDoPedidoDiferenteDoTituloPergunta) {
    NotaGerada(4001, 3001, 2);
    Exec("UPDATE VELTA_FIN.TITULO_RECEBER SET VALOR = 10 WHERE SEQUENCIAL_TITULO_RECEBER = 4001");
    AbreNotas();
    Seleciona({4001});
    ui->ExpectModal("TF_Faturamento_Mensagem", [](ui::Form&) {
        EXPECT_EQ(F_Faturamento_Mensagem->Label1.Caption(),
                  "O Valor do Pedido 3001 (R$ 250,00) não confere ");
        EXPECT_EQ(F_Faturamento_Mensagem->Label2.Caption(),
                  "com o valor do Título (R$ 10,00)! Deseja continuar?");
        F_Faturamento_Mensagem->BitBtn2.Click();
    });
    Imprime();
    EXPECT_EQ(registro->setups, 0);

    Exec("UPDATE VELTA_VEN.PARAMETROS SET TRAVAR_FAT_VALOR_DIVERGENTE = 1");
    // Closes and shows the screen again so that the second attempt starts from a fresh opening
    // with the blocking setting on.
    F_Nota_Faturada->Close();
    F_Nota_Faturada->Show();
    Seleciona({4001});
    ui->ExpectModal("TF_Faturamento_Mensagem", [](ui::Form&) {
        EXPECT_FALSE(F_Faturamento_Mensagem->BitBtn3.Visible());
        EXPECT_EQ(F_Faturamento_Mensagem->BitBtn2.Caption(), "&Sair");
        EXPECT_EQ(F_Faturamento_Mensagem->Label2.Caption(), "com o valor do Título (R$ 10,00)!");
        F_Faturamento_Mensagem->BitBtn2.Click();
    });
    Imprime();
    EXPECT_EQ(Estado(4001), "4001 G");
}

// The marking blocks renumber the order's titles of the note or of no note;
// the plain note's block leaves an advance title its number, the block of
// the category's series and species renumbers it as any other.
TEST_F(GalvorimTest, SoOBlocoDaNotaSimplesPoupaOTituloDeAdiantamento) {
    struct Caso {
        int nota, pedido;
        bool simples;
        const char* adiantamento;
    };
    // Both advance titles start as ADT-7. The plain block must leave the first alone; the other
    // block turns the second into 1500-7, keeping what follows the dash.
    const std::vector<Caso> casos = {{4001, 3001, true, "ADT-7"}, {4002, 3002, false, "1500-7"}};
    for (const Caso& c : casos) {
        NotaGerada(c.nota, c.pedido, 1);
        const std::string adiantamento = std::to_string(c.nota + 100);
        Exec(
            "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA,"
            " NUMERO_TITULO, CODIGO_CLIENTE, VALOR, TITULO_ADIANTAMENTO) VALUES (" +
            adiantamento + ", 1, 'ADT-7', 10, 50, 1)");
        // Links the advance to the order only, with no note, which is the second kind of title the
        // blocks look for.
        Exec(
            "INSERT INTO VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER,"
            " SEQUENCIAL_PEDIDO) VALUES (" +
            adiantamento + ", " + std::to_string(c.pedido) + ")");
    }
    TF_Nota_Faturada& tela = AbreNotas();
    // Runs the screen's two statements directly, without printing, so each block is checked on its
    // own note and order.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.simples ? "Q_Atualiza_Nota" : "Q_Atualiza_NotaC");
        db::Params p;
        p.CreateParam("nota").SetAsFloat(1500);
        p.CreateParam("sequencial_nota_saida").SetAsFloat(c.nota);
        p.CreateParam("sequencial_pedido").SetAsFloat(c.pedido);
        p.CreateParam("empresa").SetAsFloat(1);
        if (!c.simples) {
            p.CreateParam("serie").SetAsString("1");
            p.CreateParam("especie").SetAsString("NF");
        }
        Db().ExecSQL((c.simples ? tela.Q_Atualiza_Nota : tela.Q_Atualiza_NotaC).SQL().Text(), p);
        EXPECT_EQ(Titulo(c.nota), "1500-1");
        EXPECT_EQ(Titulo(c.nota + 100), c.adiantamento);
    }
}

// The printed note's number goes on the note's own entity ledger rows (a row
// of another note and a row already carrying the number keep theirs), found
// by the note through an index: never a pass over the whole ledger for each
// printed note.
TEST_F(GalvorimTest, ONumeroVaiParaOsLancamentosDaEntidadeDaNotaPeloIndice) {
    NotaGerada(4001, 3001, 1);
    NotaGerada(4002, 3002, 1);
    // The three rows are a provisional document, a NULL one and one of another note. The NULL row
    // matters because in SQL a comparison with NULL is not true, so a plain "different from the
    // number" test would skip it.
    for (const auto& [id, nota, documento] :
         {std::tuple{1, 4001, "PROVISORIO"}, std::tuple{2, 4001, "NULL"},
          std::tuple{3, 4002, "OUTRA"}})
        Exec(
            "INSERT INTO VELTA_VEN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, "
            "SEQUENCIAL_NOTA_SAIDA, DOCUMENTO) VALUES (" +
            std::to_string(id) + ", " + std::to_string(nota) + ", " +
            (std::string(documento) == "NULL" ? std::string("NULL")
                                              : "'" + std::string(documento) + "'") +
            ")");
    AbreNotas();
    Seleciona({4001});
    if (velta::testing::OnServer()) {
        Imprime();
    } else {
        // Runs the print and collects the plans of the statements that read the ledger table; on a
        // server the print runs without this check.
        const auto planos = PlanosDasLeituras(Db().Handle(), "VELTA_VEN__CONTA_CORRENTE_ENTIDADE",
                                              [&] { Imprime(); });
        // With no plans collected, the loop below would pass without checking anything.
        ASSERT_FALSE(planos.empty());
        for (const PlanoDaLeitura& p : planos) {
            // Both checks are needed: a scan can itself walk an index, so finding the index's name
            // would not prove that the rows were looked up by note.
            EXPECT_EQ(p.passos.find("SCAN"), std::string::npos) << p.sql << "\n" << p.passos;
            EXPECT_NE(p.passos.find("IX_CC_ENTIDADE_NOTA_SAIDA"), std::string::npos)
                << p.sql << "\n"
                << p.passos;
        }
    }
    EXPECT_EQ(Estado(4001), "1500 I");
    auto documento = [this](int id) {
        return Scalar(
                   "SELECT DOCUMENTO FROM VELTA_VEN.CONTA_CORRENTE_ENTIDADE WHERE "
                   "ID_CONTA_CORRENTE_ENTIDADE = " +
                   std::to_string(id))
            .AsString();
    };
    EXPECT_EQ(documento(1), "1500");
    EXPECT_EQ(documento(2), "1500");
    EXPECT_EQ(documento(3), "OUTRA");
}

}  // namespace

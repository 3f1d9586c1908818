// The forms with counted continuation pages: Zandrovi (its notes under their
// stored numbers, "Folha 01 / 02 - Continua...", the mark with the series of
// the company's parameters) and the two Lomberica forms (the screen's text
// list, numbering before the mark, the six-zero skip, the reprint).

#include <gtest/gtest.h>

#include <cmath>

#include "NotasFixture.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/nota_saida/U_ImpressaoNotaSaidaLombericaNovo.h"
#include "printing/nota_saida/U_Impressao_Nota_Saida_Lomberica.h"
#include "printing/nota_saida/U_Impressao_Nota_Saida_Zandrovi.h"

using namespace velta;
using namespace velta::test;

namespace {

std::string Linha(const textprint::Page& p, int linha) {
    return p.Row(linha);
}

// Wants the exact row, column and whole text as placed, so a shift of one column or a different
// number of blanks fails.
bool Tem(const textprint::Page& p, int linha, int coluna, const std::string& texto) {
    for (const textprint::PlacedText& t : p.Texts())
        if (t.row == linha && t.column == coluna && t.text == texto)
            return true;
    return false;
}

// These notes are printed under the number they already have. A test therefore sets NOTA_SAIDA
// itself where the number matters, and no sequence is prepared.
class ZandroviTest : public NotasTest {
protected:
    void SetUp() override {
        NotasTest::SetUp();
        // Links in the unit that defines the routine, which the configuration knows only by name.
        ASSERT_NE(reinterpret_cast<void*>(&ex_impressao_nota_saida_zandrovi), nullptr);
        Exec(
            "UPDATE VELTA.CONFIG_VELTA SET IMPRIME_NOTA_SAIDA = "
            "'ex_impressao_nota_saida_zandrovi'");
        // Series '7' differs from the '1' a note ends up with when this control is off, so the
        // tests can tell which one was stored.
        Exec("UPDATE VELTA_VEN.PARAMETROS SET CONTROLA_NUMERACAO_NOTA = 1, SERIE = '7'");
        Exec("UPDATE VELTA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = NULL");
        MaisProdutos(20);
        const double hoje = std::floor(rtl::Now());
        // Fixes the time at 14:30 of the day the test starts.
        Db().SetServerClock([hoje] { return hoje + 14.5 / 24; });
    }
    // The click opens the printer dialog, so its answer must be queued before each call.
    void Imprime() { Click(F_Nota_Faturada->b_imprime_nota); }
};

// The first sheet takes 17 lines, so the eighteenth item opens a second sheet for each note.
TEST_F(ZandroviTest, DezoitoLinhasDaoDuasFolhasEASegundaNotaRecomecaNaPrimeira) {
    NotaGerada(4001, 3001, 18);
    NotaGerada(4002, 3002, 18);
    // Gives the two notes the stored numbers 701 and 702.
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 700 + SEQUENCIAL_NOTA_SAIDA - 4000");
    AbreNotas();
    Seleciona({4001, 4002});
    // One answer serves the whole selection: the dialog is expected once for the two notes.
    ui->ExpectPrinterDialog().Answer("Epson LX-300");
    Imprime();
    // One job a note: the last one's pages are on the component.
    EXPECT_EQ(registro->impressoes, 2);
    ASSERT_EQ(registro->paginas.size(), 0u);
    const auto& paginas = F_Nota_Faturada->RDprint.Pages();
    ASSERT_EQ(paginas.size(), 2u);
    // The 17 items on the first sheet at 125,00 each make 2.125,00, and the second sheet brings
    // the same sum forward.
    EXPECT_TRUE(Tem(paginas[0], 36, 28, "A TRANSPORTAR....    2.125,00"));
    EXPECT_TRUE(Tem(paginas[0], 59, 2, "Folha 01 / 02 - Continua..."));
    EXPECT_TRUE(Tem(paginas[0], 42, 12, "******"));
    // The pages left on the component are those of note 702, and its second sheet starts from this
    // note's own sum, not from that of note 701.
    EXPECT_TRUE(Tem(paginas[0], 63, 144, "000702"));
    EXPECT_TRUE(Tem(paginas[1], 19, 10, "DE TRANSPORTE .....  2.125,00"));
    EXPECT_NE(Linha(paginas[1], 20).find("CORTE BOVINO 18 "), std::string::npos);
    EXPECT_TRUE(Tem(paginas[1], 11, 148, "01/12/2026"));
    EXPECT_TRUE(
        Tem(paginas[1], 39, 12, "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32"));
    EXPECT_NE(F_Nota_Faturada->RDprint.Text().find("Folha 02 / 02"), std::string::npos);
    ComparaGolden("zandrovi_2folhas.txt", F_Nota_Faturada->RDprint.Text());
    ComparaGolden("zandrovi_2folhas.estilos", EstilosDasPaginas(F_Nota_Faturada->RDprint));

    // Marked with the series of the parameters; numbers and titles untouched.
    EXPECT_EQ(Estado(4001), "701 I");
    EXPECT_EQ(Estado(4002), "702 I");
    EXPECT_EQ(Scalar("SELECT SERIE FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 4001")
                  .AsString(),
              "7");
    // The title keeps the order's number, since this form stores no new number for the note.
    EXPECT_EQ(NumeroTitulo(4001), "3001-1");
}

TEST_F(ZandroviTest, DezesseteLinhasCabemEImpressoraCanceladaNaoFazNada) {
    NotaGerada(4001, 3001, 17);
    AbreNotas();
    Seleciona({4001});
    // Cancelling ends the action before anything is printed or marked. The note stays selected, so
    // the second attempt below needs no new selection.
    ui->ExpectPrinterDialog().Cancel();
    Imprime();
    EXPECT_EQ(registro->impressoes, 0);
    EXPECT_EQ(Estado(4001), "4001 G");

    Exec("UPDATE VELTA_VEN.PARAMETROS SET CONTROLA_NUMERACAO_NOTA = 0");
    ui->ExpectPrinterDialog().Answer("Epson LX-300");
    Imprime();
    const auto& paginas = F_Nota_Faturada->RDprint.Pages();
    ASSERT_EQ(paginas.size(), 1u);
    const std::string texto = F_Nota_Faturada->RDprint.Text();
    // A note of one sheet carries no sheet count and no carry lines.
    EXPECT_EQ(texto.find("Folha"), std::string::npos);
    EXPECT_EQ(texto.find("TRANSPORT"), std::string::npos);
    EXPECT_EQ(texto.find("EMISSAO AUTORIZADA"), std::string::npos);
    EXPECT_EQ(Scalar("SELECT SERIE FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 4001")
                  .AsString(),
              "1");
}

// The stored number is marked printed before the job goes to the printer.
TEST_F(ZandroviTest, MarcaGuardadaAntesDeIrParaAImpressora) {
    NotaGerada(4001, 3001, 2);
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 701");
    AbreNotas();
    // The number is 701 both before and after, so only the status letter shows whether the mark
    // was stored.
    FalhasDaEntrega({"VELTA_VEN__PEDIDO", "1 = 1", [this] { return Estado(4001); }, "701 G",
                     "701 I", "000701", "nota 000701",
                     [this](const std::string& erro) {
                         Seleciona({4001});
                         // The printer is asked for on each attempt, including those expected to
                         // fail.
                         ui->ExpectPrinterDialog().Answer("Epson LX-300");
                         if (!erro.empty())
                             ui->ExpectMessageContaining(erro);
                         Imprime();
                     }});
}

class LombericaTest : public NotasTest {
protected:
    void SetUp() override {
        NotasTest::SetUp();
        ASSERT_NE(reinterpret_cast<void*>(&ex_impressao_nota_saida_lomberica), nullptr);
        ASSERT_NE(reinterpret_cast<void*>(&ex_ImpressaoNotaSaidaLombericaNovo), nullptr);
        // A plant outside FRIG and SOAP: its notes reach the form through
        // the screen's text list.
        Exec("UPDATE VELTA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'AGRI'");
        // The next number would be 2000000, whose last six digits are all zeros. The form prints
        // only six digits, so that number is passed over and the note gets 2000001.
        Exec(
            "INSERT INTO VELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES "
            "(1, 1999999)");
        MaisProdutos(21);
        Exec("UPDATE VELTA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = NULL");
        const double hoje = std::floor(rtl::Now());
        Db().SetServerClock([hoje] { return hoje + 14.5 / 24; });
    }
    // Takes the routine's name because two forms are tested here. The configuration is changed
    // before the click, which reads it.
    void Imprime(const std::string& rotina) {
        Exec("UPDATE VELTA.CONFIG_VELTA SET IMPRIME_NOTA_SAIDA = '" + rotina + "'");
        Click(F_Nota_Faturada->b_imprime_nota);
    }
    // Whole numbers of this size are exact in a double, so the tests may compare them with plain
    // equality.
    double Sequencia() {
        return Scalar(
                   "SELECT SEQUENCIA_NOTA FROM VELTA_MAT.NOTA_SAIDA_SEQUENCIA WHERE "
                   "CODIGO_EMPRESA = 1")
            .AsFloat();
    }
};

TEST_F(LombericaTest, ProximoNumeroComSeisZerosPulaEVinteEUmaLinhasDaoDuasPaginas) {
    NotaGerada(4001, 3001, 21);
    Exec("UPDATE VELTA_FIN.CLIENTE SET TIPO_PESSOA = 'F', CGC = '12345678901'");
    AbreNotas();
    Seleciona({4001});
    Imprime("ex_impressao_nota_saida_lomberica");
    // The click leaves the selected key in the screen's text list, which is where the form takes
    // its notes from.
    EXPECT_EQ(F_Nota_Faturada->clausula_in, "4001");
    EXPECT_EQ(Estado(4001), "2000001 I");
    EXPECT_EQ(Sequencia(), 2000001);
    EXPECT_EQ(registro->impressoes, 1);
    // These forms print on the screen's second component, RDprint1, and not on RDprint.
    const textprint::TextPrinter& rd = F_Nota_Faturada->RDprint1;
    ASSERT_EQ(rd.Pages().size(), 2u);
    const auto& p = rd.Pages();
    EXPECT_EQ(p[0].Setup().rows, 68);
    EXPECT_EQ(p[0].Setup().columns, 137);
    EXPECT_TRUE(Tem(p[0], 3, 130, "000001"));
    EXPECT_TRUE(Tem(p[0], 11, 101, "123.456.789-01"));
    // Keeps the last text placed on row 16, which is then compared as a whole. The value of 2625
    // is 21 items of 125, written without separator or cents.
    std::string fatura;
    for (const textprint::PlacedText& t : p[0].Texts())
        if (t.row == 16)
            fatura = t.text;
    EXPECT_EQ(fatura, "Titulo : 2000001-1  VENC : 31/12/2026 Valor : 2625");
    // Twenty items of 125,00 fill the first page, and the twenty-first opens the second on row 20.
    EXPECT_TRUE(Tem(p[0], 39, 32, "A TRANSPORTAR....    2.500,00"));
    EXPECT_TRUE(Tem(p[0], 50, 64, "DIVERSAS"));
    // Continuation pages keep the first page's CPF mask.
    EXPECT_TRUE(Tem(p[1], 11, 101, "123.456.789-01"));
    EXPECT_TRUE(Tem(p[1], 19, 32, "DE TRANSPORTE .....  2.500,00"));
    EXPECT_NE(p[1].Row(20).find("CORTE BOVINO 21"), std::string::npos);
    // The 8-inch line at 17 cpi holds every position of the form.
    EXPECT_FALSE(rd.HasOverflow());
    ComparaGolden("lomberica_2paginas.txt", rd.Text());
    ComparaGolden("lomberica_2paginas.estilos", EstilosDasPaginas(rd));
}

// A note already at 'I' is printed again under the number it has: nothing is drawn from the
// sequence and nothing is renumbered.
TEST_F(LombericaTest, ReimpressaoNaoEscreveNadaEListaVaziaNaoImprime) {
    NotaGerada(4001, 3001, 2, 0, "I");
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 1234567");
    AbreNotas();
    Seleciona({4001});
    Imprime("ex_ImpressaoNotaSaidaLombericaNovo");
    EXPECT_EQ(Estado(4001), "1234567 I");
    EXPECT_EQ(Sequencia(), 1999999);
    // Only the last six digits of 1234567 fit the form.
    EXPECT_TRUE(Tem(F_Nota_Faturada->RDprint1.Pages().at(0), 3, 130, "234567"));
    EXPECT_TRUE(F_Nota_Faturada->RDprint1.UsaGerenciadorImpr);

    // An empty list selects nothing and raises nothing.
    F_Nota_Faturada->clausula_in.clear();
    // The routine is called directly from here on, because a click would fill the list again from
    // the selection. It takes the address of the screen pointer, hence the local variable.
    TF_Nota_Faturada* tela = F_Nota_Faturada;
    ex_impressao_nota_saida_lomberica(&tela);
    EXPECT_EQ(registro->impressoes, 1);
    // A key that is not a number is refused by name.
    F_Nota_Faturada->clausula_in = "4001,1) OR (1=1";
    // The list is split at its commas, and the message quotes only the second piece, since 4001 is
    // a valid key. The refusal comes before any job, so the count stays at 1.
    try {
        ex_impressao_nota_saida_lomberica(&tela);
        ADD_FAILURE() << "no refusal";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(std::string(e.what()), "Nota inválida na lista de impressão: \"1) OR (1=1\".");
    }
    EXPECT_EQ(registro->impressoes, 1);
}

// The job's numbers are stored before it goes to the printer: 701 is never
// on paper without being stored, nor drawn twice.
TEST_F(LombericaTest, NumeroGuardadoAntesDeIrParaAImpressora) {
    // Replaces the fixture's 1999999 with 700, so the next number is an ordinary 701.
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 700");
    NotaGerada(4001, 3001, 2);
    AbreNotas();
    // The state joins the note with the last number of the sequence, so the pair must change
    // together, from "4001 G 700" to "701 I 701".
    FalhasDaEntrega({"VELTA_MAT__NOTA_SAIDA_SEQUENCIA", "1 = 1",
                     [this] { return Estado(4001) + " " + UltimoNumero(); }, "4001 G 700",
                     "701 I 701", "701", "notas 701",
                     [this](const std::string& erro) {
                         if (!erro.empty())
                             ui->ExpectMessageContaining(erro);
                         Seleciona({4001});
                         Imprime("ex_impressao_nota_saida_lomberica");
                     }});
}

// The selection is one unit of work here: when it fails, no note of it keeps a number or a mark.
TEST_F(LombericaTest, FalhaNaImpressaoNaoDeixaNotaMarcada) {
    NotaGerada(4001, 3001, 2);
    NotaGerada(4002, 3002, 2);
    AbreNotas();
    Seleciona({4001, 4002});
    // The second note's items cannot be read: the job ends, no note keeps a
    // number.
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET NOTA_SAIDA = SEQUENCIAL_NOTA_SAIDA");
    // With the table renamed, the query that reads from it fails with Oracle's error for a missing
    // table.
    Exec("ALTER TABLE VELTA_VEN.ITEM_GRUPO_ICMS RENAME TO ITEM_GRUPO_ICMS_FORA");
    ui->ExpectMessageContaining("ORA-00942");
    Imprime("ex_impressao_nota_saida_lomberica");
    // Each note's number was set equal to its key, so "4001 G" shows that both number and status
    // are untouched; the sequence has not moved either.
    EXPECT_EQ(Estado(4001), "4001 G");
    EXPECT_EQ(Estado(4002), "4002 G");
    EXPECT_EQ(Sequencia(), 1999999);
    EXPECT_FALSE(Db().InTransaction());
}

}  // namespace

// The wide one-form layouts numbered at print time (Tessadino, Ulmazo,
// Pirvelo): the company's next numbers under the lock or the typed ones, the
// titles renumbered with the mark, the preview that writes nothing, the
// refusal of a note of more than 20 item lines, and each form's positions.

#include <gtest/gtest.h>

#include <string>

#include "NotasFixture.h"
#include "billing/invoiced_notes/U_Numero_Nota.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/nota_saida_camdex/U_ImpressaoNotaSaidaUlmazo.h"
#include "printing/nota_saida_camdex/U_Impressao_Nota_Saida_Pirvelo.h"
#include "printing/nota_saida_camdex/U_Impressao_Nota_Saida_Tessadino.h"

using namespace velta;
using namespace velta::test;

namespace {

// The match is exact: row, column and the whole placed text must agree. A number printed with
// padding, or as part of a longer text, does not count, so expected values have to carry their
// blanks.
bool TemNaPosicao(const textprint::Page& p, int linha, int coluna, const std::string& texto) {
    for (const textprint::PlacedText& t : p.Texts())
        if (t.row == linha && t.column == coluna && t.text == texto)
            return true;
    return false;
}

// The three layouts share one fixture because the screen finds its print routine by the name
// stored in CONFIG_VELTA. SetUp starts on Tessadino with company 1's last number at 1500, so the
// first number a run takes is 1501.
class TessadinoTest : public NotasTest {
protected:
    void SetUp() override {
        NotasTest::SetUp();
        // Elsewhere these tests name the routines only as strings. Taking their addresses makes
        // the test program refer to them, so the linker must bring in the object files that define
        // them.
        for (void* rotina : {reinterpret_cast<void*>(&ex_impressao_nota_saida_tessadino),
                             reinterpret_cast<void*>(&ex_ImpressaoNotaSaidaUlmazo),
                             reinterpret_cast<void*>(&ex_impressao_nota_saida_pirvelo)})
            ASSERT_NE(rotina, nullptr);
        Usa("ex_impressao_nota_saida_tessadino");
        Exec("UPDATE VELTA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = NULL");
        Exec(
            "INSERT INTO VELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES "
            "(1, 1500)");
        // The refusal test needs a note of 21 item lines, one past the limit of 20.
        MaisProdutos(21);
    }
    // Takes effect on the next print even with the screen already open: the Ulmazo and Pirvelo
    // test changes the form between two clicks without reopening anything.
    void Usa(const std::string& rotina) {
        Exec("UPDATE VELTA.CONFIG_VELTA SET IMPRIME_NOTA_SAIDA = '" + rotina + "'");
    }
    // Needs AbreNotas and Seleciona first, as the form pointer is used unchecked. Any dialog the
    // click will raise has to be expected before this call, because the whole run happens inside
    // the click.
    void Imprime() { Click(F_Nota_Faturada->b_imprime_nota); }
    const std::vector<textprint::Page>& Paginas() { return F_Nota_Faturada->RDprint.Pages(); }
};

TEST_F(TessadinoTest, TresNotasTomamOsProximosNumerosComSeusTitulos) {
    NotaGerada(4001, 3001, 2);
    NotaGerada(4002, 3002, 2);
    NotaGerada(4003, 3003, 2);
    AbreNotas();
    Seleciona({4001, 4002, 4003});
    Imprime();
    EXPECT_EQ(registro->impressoes, 3);
    // The bytes of the three jobs pile up in the order they were sent. A missing first or second
    // number gives npos, the largest value, and fails the comparisons below, so only the third
    // needs a check of its own.
    const auto p1 = registro->bytes.find("001501"), p2 = registro->bytes.find("001502"),
               p3 = registro->bytes.find("001503");
    ASSERT_NE(p3, std::string::npos);
    EXPECT_LT(p1, p2);
    EXPECT_LT(p2, p3);
    EXPECT_EQ(Estado(4001), "1501 I");
    EXPECT_EQ(Estado(4003), "1503 I");
    EXPECT_EQ(NumeroTitulo(4001), "1501-1");
    EXPECT_EQ(NumeroTitulo(4003), "1503-1");
    EXPECT_EQ(UltimoNumero(), "1503");
    // Each note is its own job and RDprint keeps the pages of the last one, which is why one page
    // is left and it carries 001503.
    ASSERT_EQ(Paginas().size(), 1u);
    EXPECT_TRUE(TemNaPosicao(Paginas()[0], 4, 106, "001503"));
    EXPECT_TRUE(TemNaPosicao(Paginas()[0], 6, 108, "XX"));
    // The title is right-aligned in 20 characters: 14 blanks and the six of "1503-1". The note
    // number is zero-filled to six digits on the form, but not inside the title.
    EXPECT_TRUE(TemNaPosicao(Paginas()[0], 26, 59, std::string(14, ' ') + "1503-1"));
    ComparaGolden("tessadino.txt", F_Nota_Faturada->RDprint.Text());
    ComparaGolden("tessadino.estilos", EstilosDasPaginas(F_Nota_Faturada->RDprint));
}

TEST_F(TessadinoTest, NumeroDigitadoAvancaUmPorNota) {
    Exec("UPDATE VELTA.CONFIG_VELTA SET CONTROLA_FORMULARIO = 1");
    NotaGerada(4001, 3001, 2);
    NotaGerada(4002, 3002, 2);
    NotaGerada(4003, 3003, 2);
    AbreNotas();
    Seleciona({4001, 4002, 4003});
    // The typed number replaces the company's sequence: 2000 goes to the first note, 2001 and 2002
    // to the next two. The screen is left holding 2003, the number after the last one used.
    ui->ExpectModal("TF_Numero_Nota", [](ui::Form&) {
        F_Numero_Nota->Edit1.SetText("2000");
        F_Numero_Nota->b_ok.Click();
    });
    ui->ExpectMessageContaining("Confirma a Impressão da Nota de número: 2000?").Answer(ui::mrYes);
    Imprime();
    EXPECT_EQ(Estado(4001), "2000 I");
    EXPECT_EQ(Estado(4002), "2001 I");
    EXPECT_EQ(Estado(4003), "2002 I");
    EXPECT_EQ(F_Nota_Faturada->numero_nota_inicial, 2003);
    EXPECT_NE(registro->bytes.find("002002"), std::string::npos);
}

TEST_F(TessadinoTest, PreviewMostraONumeroSemGravarEAImpressaoTomaOMesmo) {
    NotaGerada(4001, 3001, 2);
    AbreNotas();
    Seleciona({4001});
    registro->ligaPreview = true;
    Imprime();
    EXPECT_EQ(registro->previews, 1);
    EXPECT_EQ(registro->impressoes, 0);
    // The print button of the window is off, because the number shown has not been stored:
    // printing from there would put out a form whose note is still "4001 G".
    EXPECT_EQ(F_Nota_Faturada->RDprint.OpcoesPreview.BotaoImprimir,
              textprint::ButtonState::Inativo);
    ASSERT_EQ(registro->paginas.size(), 1u);
    EXPECT_NE(registro->paginas[0].find("001501"), std::string::npos);
    EXPECT_NE(registro->paginas[0].find("1501-1"), std::string::npos);
    // The preview shows 1501 for the note and its title, yet the note, the title and the sequence
    // all keep their old values. The number is not reserved, so the real print below takes 1501
    // again.
    EXPECT_EQ(Estado(4001), "4001 G");
    EXPECT_EQ(NumeroTitulo(4001), "3001-1");
    EXPECT_EQ(UltimoNumero(), "1500");

    registro->ligaPreview = false;
    // The option lives on the screen's RDprint, which serves both runs, so it is cleared together
    // with the register's flag before the second click.
    F_Nota_Faturada->RDprint.OpcoesPreview.Preview = false;
    Imprime();
    EXPECT_EQ(registro->impressoes, 1);
    EXPECT_EQ(Estado(4001), "1501 I");
    EXPECT_EQ(NumeroTitulo(4001), "1501-1");
}

TEST_F(TessadinoTest, MaisDeVinteLinhasRecusaANotaSemGravarNada) {
    NotaGerada(4001, 3001, 15);
    NotaGerada(4002, 3002, 21);
    NotaGerada(4003, 3003, 2);
    AbreNotas();
    Seleciona({4001, 4002, 4003});
    ui->ExpectMessage("A nota possui mais itens que o permitido!").Answer(ui::mrOk);
    Imprime();
    // The run stops at the refused note. The 15-line note before it stays printed and stored as
    // 1501, and the 2-line note after it is not tried, though it would fit. The sequence also
    // stays at 1501: the refused note uses up no number.
    EXPECT_EQ(registro->impressoes, 1);
    EXPECT_EQ(Estado(4001), "1501 I");
    EXPECT_EQ(Estado(4002), "4002 G");
    EXPECT_EQ(Estado(4003), "4003 G");
    EXPECT_EQ(NumeroTitulo(4002), "3002-1");
    EXPECT_EQ(UltimoNumero(), "1501");
    EXPECT_FALSE(F_Nota_Faturada->RDprint.Aberto());
}

TEST_F(TessadinoTest, UlmazoEPirveloEmSuasPosicoes) {
    // The driver is reached from the load through the employee to the entity. Pirvelo prints the
    // name and the document in row 67, with the 11 digits punctuated as a CPF.
    Exec(
        "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, TIPO_ENTIDADE) VALUES "
        "(77, 'JOSE DA SILVA', '12345678909', 'F')");
    Exec(
        "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (77, "
        "'JOSE DA SILVA', 77)");
    Exec("UPDATE VELTA_VEN.ROMANEIO SET CODIGO_MOTORISTA = 77");
    NotaGerada(4001, 3001, 2);
    NotaGerada(4002, 3002, 2);
    AbreNotas();
    Usa("ex_ImpressaoNotaSaidaUlmazo");
    Seleciona({4001});
    Imprime();
    ASSERT_EQ(Paginas().size(), 1u);
    EXPECT_TRUE(TemNaPosicao(Paginas()[0], 1, 127, "001501"));
    // Unlike Tessadino, which places "XX" at row 6, column 108, this form prints no outbound mark
    // at all.
    EXPECT_EQ(F_Nota_Faturada->RDprint.Text().find("XX"), std::string::npos);
    // The blank after the 1 keeps products 10 to 19 from matching.
    EXPECT_NE(Paginas()[0].Row(32).find("CORTE BOVINO 1 "), std::string::npos);
    ComparaGolden("ulmazo.txt", F_Nota_Faturada->RDprint.Text());

    Usa("ex_impressao_nota_saida_pirvelo");
    Seleciona({4002});
    Imprime();
    ASSERT_EQ(Paginas().size(), 1u);
    // Changing the form does not restart the numbering: both draw from the company's sequence, so
    // Pirvelo follows Ulmazo's 1501 with 1502.
    EXPECT_TRUE(TemNaPosicao(Paginas()[0], 7, 106, "001502"));
    EXPECT_TRUE(TemNaPosicao(Paginas()[0], 67, 12, "JOSE DA SILVA"));
    EXPECT_TRUE(TemNaPosicao(Paginas()[0], 67, 133, "123.456.789-09"));
    ComparaGolden("pirvelo.txt", F_Nota_Faturada->RDprint.Text());
    EXPECT_EQ(Estado(4002), "1502 I");
    EXPECT_TRUE(F_Nota_Faturada->RDprint.Overflows().empty());
}

}  // namespace

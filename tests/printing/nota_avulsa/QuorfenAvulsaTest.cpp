// The Quorfen form with its product and service areas, shown in the
// preview and marked only when printed from it; the Tessadino and Ulmazo
// forms, which hand a selection of company 3 to it.

#include <gtest/gtest.h>

#include <string>

#include "nota_avulsa/NotaAvulsaFixture.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "printing/nota_avulsa/U_ImpressaoNotaAvulsaUlmazo.h"
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Quorfen.h"
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Tessadino.h"

namespace velta::test {
namespace {

// Prepares notes whose items are split by `TIPO` into products ('P') and services ('S'), the two
// areas of the Quorfen form, and reads fields back by page, row and column.
class QuorfenAvulsaTest : public NotaAvulsaTest {
protected:
    // The note's items become products; `servicos` services of `valor` with
    // `irrf`% withheld and a description of `tamanho` characters follow.
    void Servicos(int nota, int servicos, double valor, double irrf, int tamanho = 22) {
        // The NULL filter leaves rows that already have a kind untouched. With `servicos` at 0
        // this update is all the call does, which is how tests get a note of products alone.
        Exec("UPDATE VELTA_MAT.ITEM_NOTA_SERVICO SET TIPO = 'P' WHERE SEQUENCIAL_NOTA_SAIDA = " +
             std::to_string(nota) + " AND TIPO IS NULL");
        for (int i = 1; i <= servicos; ++i) {
            // Note 1 gets service ids from 151 and note 2 from 251, so up to 100 services a note
            // cannot collide with those of the next note.
            const int id = nota * 100 + 50 + i;
            std::string descricao = "CONSULTORIA TECNICA " + std::to_string(i) + " ";
            // Short descriptions are padded with X and long ones cut in the insert. At the default
            // of 22, "CONSULTORIA TECNICA 1 " fits exactly and service 14 loses just its trailing
            // space, so the service number stays readable.
            while (static_cast<int>(descricao.size()) < tamanho)
                descricao += "X";
            Exec(
                "INSERT INTO VELTA_MAT.ITEM_NOTA_SERVICO (ID_ITEM_NOTA_SERVICO, "
                "SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, TIPO, DESCRICAO, "
                "CODIGO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, IRRF, ISS) "
                "VALUES (" +
                std::to_string(id) + ", " + std::to_string(50 + i) + ", " + std::to_string(nota) +
                ", 'S', '" + descricao.substr(0, tamanho) + "', 'UN', 1, " + std::to_string(valor) +
                ", " + std::to_string(valor) + ", " + std::to_string(irrf) + ", 5)");
        }
    }
    // Columns count from 1. The long default length compares a field together with whatever
    // follows it on the row, so stray text after it fails the test.
    std::string Em(int pagina, int linha, int coluna, int tamanho = 200) const {
        return rtl::Copy(Linha(pagina, linha), coluna, tamanho);
    }
};

TEST_F(QuorfenAvulsaTest, OnzeProdutosQuebramAposODecimoEMarcamSoImpressosDaVisualizacao) {
    NotaAvulsa(1, 11, 321);
    Servicos(1, 0, 0, 0);
    Seleciona({1});
    // Shown and closed: nothing printed or stored.
    Imprime(ex_impressao_nota_avulsa_quorfen);
    // Closing the preview counts as a preview but not as a print, so the note must stay in state G
    // and can be run again below.
    EXPECT_EQ(registro->previews, 1);
    EXPECT_EQ(registro->impressoes, 0);
    EXPECT_EQ(Estado(1), "321 G");
    EXPECT_EQ(tela.dialogos, 1);
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(rd.Pages()[0].Setup().rows, 100);
    EXPECT_EQ(Em(1, 5, 100, 6), "000321");
    EXPECT_EQ(Em(1, 39, 7, 19), "    210  SERVICO 10");
    // Ten products of 10,00 are carried; the eleventh brings the total on the second page to
    // 110,00, while the first page shows asterisks in its totals.
    EXPECT_EQ(Em(1, 40, 28), "A TRANSPORTAR....    100,00");
    EXPECT_EQ(Em(1, 66, 23, 14), "**************");
    EXPECT_EQ(Em(2, 26, 8), "DE TRANSPORTE ..... 100,00");
    EXPECT_EQ(Em(2, 27, 7, 19), "    211  SERVICO 11");
    EXPECT_EQ(rtl::Trim(Em(2, 66, 141)), "110,00");
    ComparaGolden(VELTA_NOTA_AVULSA_GOLDEN, "quorfen_11_produtos.txt", rd.Text());

    // Printed from the preview window: marked with its stored number.
    ui->ExpectPreview().Answer(ui::mrOk);
    // The same selection runs a second time, now with the preview answered as printed. The mark
    // keeps the stored number 321, and the title becomes "321-1".
    Imprime(ex_impressao_nota_avulsa_quorfen);
    EXPECT_EQ(registro->impressoes, 1);
    EXPECT_EQ(Estado(1), "321 I");
    EXPECT_EQ(NumeroTitulo(1), "321-1");
}

TEST_F(QuorfenAvulsaTest, ServicosComRetencaoSomamOImpostoEImprimemOBlocoDoIss) {
    NotaAvulsa(1, 2, 55);
    // Each description of 200 characters needs three passes, so the two services need six, one
    // more than a form takes; the second service is split across the pages.
    Servicos(1, 2, 100, 1.5, 200);
    Exec(
        "INSERT INTO VELTA_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
        "TIPO_IMPOSTO, VALOR_IMPOSTO) VALUES (1, 1, 11, 10)");
    Seleciona({1});
    ui->ExpectPreview().Answer(ui::mrOk);
    Imprime(ex_impressao_nota_avulsa_quorfen);
    // 200 characters: 80, 80 and the last 40 in the next pass, then the
    // withholding with the sum so far; the fifth pass ends the page.
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Em(1, 52, 20, 22), "CONSULTORIA TECNICA 1 ");
    EXPECT_EQ(Em(1, 53, 20, 80), std::string(80, 'X'));
    EXPECT_EQ(Em(1, 54, 20), std::string(40, 'X'));
    EXPECT_EQ(Em(1, 55, 8), "Imposto de Renda Retido na Fonte 2% : 1,50");
    EXPECT_EQ(Em(1, 56, 20, 22), "CONSULTORIA TECNICA 2 ");
    // The carried 200,00 already counts both services, although the last 40 characters of the
    // second one print on the next page.
    EXPECT_EQ(Em(1, 58, 28), "A TRANSPORTAR....    200,00");
    EXPECT_EQ(Em(1, 56, 144), "**********");
    EXPECT_EQ(Em(2, 52, 2), "DE TRANSPORTE ..... 200,00");
    EXPECT_EQ(Em(2, 53, 20), std::string(40, 'X'));
    // The withholding accumulates over the note: 1,50 from the first service and 1,50 from the
    // second give 3,00. The label writes the rate of 1.5 without decimals, as 2%.
    EXPECT_EQ(Em(2, 54, 8), "Imposto de Renda Retido na Fonte 2% : 3,00");
    EXPECT_EQ(rtl::Trim(Em(2, 56, 144)), "5,0");
    // The 10,00 is the value of the tax row inserted above, and the 200,00 three rows further down
    // is the sum of both services.
    EXPECT_EQ(rtl::Trim(Em(2, 59, 144)), "10,00");
    EXPECT_EQ(rtl::Trim(Em(2, 62, 144)), "200,00");
    EXPECT_EQ(Estado(1), "55 I");
}

// The run keeps its per-note queries from note to note: each note prints
// its own items, services, titles and ISS, none of the note before it.
TEST_F(QuorfenAvulsaTest, CadaNotaDaSelecaoImprimeSoOQueESeu) {
    // The notes have three, one and two products, and one, no and two services, so rows left over
    // from a longer note would show up on the page of a shorter one.
    NotaAvulsa(1, 3, 71);
    Servicos(1, 1, 100, 0);
    NotaAvulsa(2, 1, 72);
    Servicos(2, 0, 0, 0);
    NotaAvulsa(3, 2, 73);
    Servicos(3, 2, 40, 0);
    Exec(
        "INSERT INTO VELTA_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
        "TIPO_IMPOSTO, VALOR_IMPOSTO) VALUES (1, 3, 11, 4)");
    Seleciona({1, 2, 3});
    ui->ExpectPreview().Answer(ui::mrOk);
    Imprime(ex_impressao_nota_avulsa_quorfen);
    ASSERT_EQ(Paginas(), 3);
    for (int p = 1; p <= 3; ++p)
        EXPECT_EQ(Em(p, 5, 100, 6), "00007" + std::to_string(p)) << p;
    EXPECT_EQ(Em(1, 32, 7, 18), "    203  SERVICO 3");
    EXPECT_EQ(Em(2, 30, 7, 18), "    201  SERVICO 1");
    // Note 1 has its second product on this row; note 2 has a single product, so anything here
    // would come from the note before it.
    EXPECT_EQ(rtl::Trim(Em(2, 31, 1)), "");
    EXPECT_EQ(Em(3, 31, 7, 18), "    202  SERVICO 2");
    EXPECT_EQ(rtl::Trim(Em(3, 32, 1)), "");
    // Services: one on the first note, none on the second, two on the third.
    EXPECT_EQ(Em(1, 52, 20, 22), "CONSULTORIA TECNICA 1 ");
    EXPECT_EQ(rtl::Trim(Em(2, 52, 1)), "");
    EXPECT_EQ(Em(3, 52, 20, 22), "CONSULTORIA TECNICA 1 ");
    // A note with a service but no tax row prints 0,00, a note without services leaves the box
    // blank, and note 3 prints the 4 seeded for it.
    EXPECT_EQ(rtl::Trim(Em(1, 59, 144)), "0,00");
    EXPECT_EQ(rtl::Trim(Em(2, 59, 144)), "");
    EXPECT_EQ(rtl::Trim(Em(3, 59, 144)), "4,00");
    for (int p = 1; p <= 3; ++p)
        EXPECT_EQ(rtl::Trim(Em(p, 26, 59, 20)), std::to_string(p) + "-1") << p;
    EXPECT_EQ(Estado(2), "72 I");
}

TEST_F(QuorfenAvulsaTest, ServicosAlemDeCincoPassesSeguemNoFormularioSeguinte) {
    NotaAvulsa(1, 0, 56);
    // Each of these descriptions fits one pass, so services 1 to 5 take rows 52 to 56 and 50,00 is
    // carried. The sixth starts below the carry line of the next form, and the final total is
    // 70,00.
    Servicos(1, 7, 10, 0);
    Seleciona({1});
    Imprime(ex_impressao_nota_avulsa_quorfen);
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Em(1, 56, 20, 21), "CONSULTORIA TECNICA 5");
    EXPECT_EQ(Em(1, 57, 28), "A TRANSPORTAR....    50,00");
    EXPECT_EQ(Em(2, 52, 2), "DE TRANSPORTE ..... 50,00");
    EXPECT_EQ(Em(2, 53, 20, 21), "CONSULTORIA TECNICA 6");
    EXPECT_EQ(rtl::Trim(Em(2, 62, 144)), "70,00");
}

// Many services held the last product back; it prints, and every item
// of the note reaches the forms.
TEST_F(QuorfenAvulsaTest, OUltimoProdutoRetidoImprimeEANotaTermina) {
    NotaAvulsa(1, 1, 57);
    Servicos(1, 14, 10, 0);
    Seleciona({1});
    Imprime(ex_impressao_nota_avulsa_quorfen);
    const std::string texto = rd.Text();
    // The services' descriptions do not contain "SERVICO", so a service row cannot satisfy this
    // check in place of the product.
    EXPECT_NE(texto.find("SERVICO 1"), std::string::npos);
    EXPECT_NE(texto.find("CONSULTORIA TECNICA 14"), std::string::npos);
    // Fourteen services of one pass each, five to a form, take three forms: 5, 5 and 4.
    EXPECT_EQ(Paginas(), 3);
}

TEST_F(QuorfenAvulsaTest, TessadinoEUlmazoEntregamAEmpresa3AoQuorfen) {
    Empresa(3, "Quorfen", "FRIG");
    Empresa(4, "Tessadino", "FRIG");
    struct Caso {
        void (*rotina)(void*, void*);
        int outra;
        bool quorfen;
    };
    // `outra` is the company of the first selected note; the second one belongs to company 3 in
    // each case. Company 1 first means the Quorfen form is expected, company 4 first means
    // Tessadino prints the selection on its own form.
    const Caso casos[] = {{ex_impressao_nota_avulsa_tessadino, 1, true},
                          {ex_ImpressaoNotaAvulsaUlmazo, 1, true},
                          {ex_impressao_nota_avulsa_tessadino, 4, false}};
    int id = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(id);
        // The two declarators are evaluated in order, so the cases use notes 1 and 2, 3 and 4,
        // then 5 and 6, and the number of each note equals its id.
        const int a = ++id, b = ++id;
        NotaAvulsa(a, 1, a, "G", c.outra);
        NotaAvulsa(b, 1, b, "G", 3);
        Seleciona({a, b});
        if (c.quorfen) {
            ui->ExpectPreview().Answer(ui::mrOk);
            // After handing the selection over, the calling routine ends with `EAbort` so that it
            // does not print the notes again. The 100 rows and the number at row 5, column 100
            // identify the Quorfen form.
            EXPECT_THROW(Imprime(c.rotina), rtl::EAbort);
            EXPECT_EQ(rd.Pages()[0].Setup().rows, 100);
            EXPECT_EQ(Em(1, 5, 100, 6), rtl::FormatFloat("000000", a));
        } else {
            // The Quorfen form left the component's preview on.
            rd.OpcoesPreview.Preview = false;
            Imprime(c.rotina);
            EXPECT_EQ(Em(1, 4, 106, 6), rtl::FormatFloat("000000", a));
        }
        // Whichever form prints, both notes must come out and be marked, including the one that is
        // not of company 3.
        EXPECT_EQ(Paginas(), 2);
        EXPECT_EQ(Estado(a), std::to_string(a) + " I");
        EXPECT_EQ(Estado(b), std::to_string(b) + " I");
    }
}

TEST_F(QuorfenAvulsaTest, TessadinoVinteLinhasCabemEAVigesimaPrimeiraRecusa) {
    // 18 items and an observation of 150 characters: 20 lines.
    NotaAvulsa(1, 18, 77);
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = '" + std::string(150, 'O') +
         "', OBSERVACOES_ADICIONAIS = 'ENTREGAR PELA MANHA'");
    Seleciona({1});
    Imprime(ex_impressao_nota_avulsa_tessadino);
    EXPECT_EQ(Estado(1), "77 I");
    EXPECT_EQ(Em(1, 35, 11, 18), "    201  SERVICO 1");
    EXPECT_EQ(Em(1, 53, 20, 5), "OOOOO");
    // The items end on row 52 and the observation takes two rows, 133 characters and then the
    // remaining 17, which makes 18 + 2 = 20 lines. The additional observation has its own place on
    // row 79 and does not count.
    EXPECT_EQ(Em(1, 54, 20), std::string(17, 'O'));
    EXPECT_EQ(Em(1, 79, 12), "ENTREGAR PELA MANHA");
    ComparaGolden(VELTA_NOTA_AVULSA_GOLDEN, "tessadino_20_linhas.txt", rd.Text());

    for (auto rotina : {ex_impressao_nota_avulsa_tessadino, ex_ImpressaoNotaAvulsaUlmazo}) {
        // Nineteen items and the two rows of the observation make 21 lines, one too many for
        // either form. The refusal must come before a job is opened and must leave the note in
        // state G.
        NotaAvulsa(2, 19, 78);
        Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = '" + std::string(150, 'O') +
             "' WHERE SEQUENCIAL_NOTA_SAIDA = 2");
        Seleciona({2});
        ui->ExpectMessage("A nota possui mais itens que o permitido!");
        EXPECT_THROW(Imprime(rotina), rtl::EAbort);
        EXPECT_EQ(Estado(2), "78 G");
        EXPECT_FALSE(rd.Aberto());
        // The second routine seeds note 2 again, so its rows are removed between the passes, the
        // link to the title before the title itself.
        Exec("DELETE FROM VELTA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = 2");
        Exec("DELETE FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 2");
        Exec("DELETE FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 2");
        Exec("DELETE FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 2");
    }
    // The one print counted is that of the accepted note; the two refusals add none.
    EXPECT_EQ(registro->impressoes, 1);
}

TEST_F(QuorfenAvulsaTest, UlmazoImprimeONumeroSozinhoNoAlto) {
    NotaAvulsa(1, 2, 88);
    Seleciona({1});
    Imprime(ex_ImpressaoNotaAvulsaUlmazo);
    EXPECT_EQ(Em(1, 1, 127, 6), "000088");
    // Row 4, where the Tessadino form has its number, stays empty here, since this form prints the
    // number on row 1.
    EXPECT_EQ(Linha(1, 4), "");
    EXPECT_EQ(Em(1, 32, 11, 18), "    201  SERVICO 1");
    EXPECT_EQ(rtl::Trim(Em(1, 61, 141)), "20,00");
    ComparaGolden(VELTA_NOTA_AVULSA_GOLDEN, "ulmazo_2_itens.txt", rd.Text());
    EXPECT_EQ(Estado(1), "88 I");
    EXPECT_EQ(registro->setups, 1);
}

}  // namespace
}  // namespace velta::test

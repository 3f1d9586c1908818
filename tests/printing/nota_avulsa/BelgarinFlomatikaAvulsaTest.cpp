// The Belgarin form (items and ICMS-group texts counted 14 a sheet, every
// note of the job marked with a plain update) and the Flomatika form (the
// discounts, the ISS block, the observation box and the tax observations).

#include <gtest/gtest.h>

#include <string>

#include "nota_avulsa/NotaAvulsaFixture.h"
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Belgarin.h"
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Flomatika.h"

namespace velta::test {
namespace {

class BelgarinFlomatikaTest : public NotaAvulsaTest {
protected:
    // Reads the series back from the database by the note's internal sequence, not by its printed
    // number, so it shows what the run stored rather than what it printed.
    std::string SerieDaNota(int nota) {
        return Scalar("SELECT SERIE FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                      std::to_string(nota))
            .AsString();
    }
};

// Fifteen counted lines break after the fourteenth; the seven-digit number
// prints its last six; a reprint is marked again, its titles untouched, the
// series 'U' only without form control.
TEST_F(BelgarinFlomatikaTest, BelgarinQuebraAposADecimaQuartaLinhaEMarcaCadaNota) {
    struct Caso {
        const char* controla;
        const char* serie;
    };
    for (const Caso& c : {Caso{"0", "U"}, Caso{"1", "1"}}) {
        SCOPED_TRACE(c.controla);
        ControlaFormulario(c.controla);
        // The second pass inserts notes 1 and 2 again under the same sequences, so the rows of the
        // first are removed: items before their notes, title links before the titles.
        Exec("DELETE FROM VELTA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA IN (1, 2)");
        Exec("DELETE FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (1, 2)");
        Exec("DELETE FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER");
        Exec("DELETE FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (1, 2)");
        // Fifteen items of 10,00 each: fourteen fill the first sheet (140,00 carried) and the last
        // brings the total on the second to 150,00.
        NotaAvulsa(1, 15, 1234567);
        NotaAvulsa(2, 1, 88, "I", 1, "S");
        Seleciona({1, 2});
        // The count goes on across both passes, so each one compares with its own starting value.
        const int antes = registro->impressoes;
        Imprime(ex_impressao_nota_avulsa_belgarin);
        EXPECT_EQ(tela.dialogos, 0);
        // Two sheets for note 1 and one for note 2. It is an ASSERT because the next line indexes
        // the first page and must not run on an empty job.
        ASSERT_EQ(Paginas(), 3);
        EXPECT_EQ(rd.Pages()[0].Setup().columns, 140);
        EXPECT_EQ(Colocado(1, 3, 124), "234567");
        EXPECT_EQ(Colocado(1, 34, 10), "SERVICO 14");
        EXPECT_EQ(Colocado(1, 35, 10), "<nada>");
        EXPECT_EQ(Colocado(1, 36, 28), "A TRANSPORTAR....    140,00");
        // Asterisks stand on the sheet that is carried forward; the real total is printed only on
        // the note's last sheet, checked below on page 2.
        EXPECT_EQ(Colocado(1, 42, 14), "******");
        EXPECT_EQ(Colocado(1, 63, 124), "234567");
        EXPECT_EQ(Colocado(2, 20, 10), "DE TRANSPORTE .....  140,00");
        EXPECT_EQ(Colocado(2, 21, 10), "SERVICO 15");
        EXPECT_EQ(Colocado(2, 44, 114), "               150,00");
        EXPECT_EQ(Colocado(1, 17, 2), "1-1");
        EXPECT_EQ(Colocado(3, 3, 124), "88");
        // Both notes go out as one job, so three pages add a single print.
        EXPECT_EQ(registro->impressoes, antes + 1);
        EXPECT_EQ(Estado(1), "1234567 I");
        EXPECT_EQ(Estado(2), "88 I");
        EXPECT_EQ(NumeroTitulo(1), "1-1");
        EXPECT_EQ(SerieDaNota(1), c.serie);
        EXPECT_EQ(SerieDaNota(2), c.serie);
    }
}

// An ICMS-group text of 56 characters: a blank line, 55 and 1 in comp17.
TEST_F(BelgarinFlomatikaTest, BelgarinImprimeOTextoDoGrupoDeIcmsEmDuasLinhas) {
    NotaAvulsa(1, 1, 5);
    // No WHERE is needed: the note above brings the only item this test creates.
    Exec("UPDATE VELTA_MAT.ITEM_NOTA_SERVICO SET CODIGO_PRODUTO = 101");
    // The closing B makes the split visible: if the text broke one character early or late, the B
    // would share its line with an A or the first line would be short.
    const std::string texto = std::string(55, 'A') + "B";
    Exec("UPDATE VELTA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = '" + texto + "'");
    Seleciona({1});
    Imprime(ex_impressao_nota_avulsa_belgarin);
    EXPECT_EQ(Colocado(1, 21, 10), "SERVICO 1");
    EXPECT_EQ(Colocado(1, 23, 7), std::string(55, 'A'));
    EXPECT_EQ(Colocado(1, 24, 7), "B");
    // Each style row reads page, line, column, length, style. The closing line break keeps 128
    // from matching the start of a longer number.
    EXPECT_NE(EstilosDasPaginas(rd).find("1 24 7 1 128\n"), std::string::npos);  // comp17
}

// Products, services and a discount: the discount once, in the service
// area; the ISS block; the box text whole up to 48 characters, else in
// chunks of 45 in comp12; the tax observation after it; the Tag cleared.
TEST_F(BelgarinFlomatikaTest, FlomatikaImprimeODescontoUmaVezEACaixaDeObservacoes) {
    struct Caso {
        int tamanho;
        std::string linha70, linha71;
        int linhaImposto;
    };
    const Caso casos[] = {{48, std::string(48, 'O'), "ISS RETIDO CONFORME LEI MUNICIPAL", 71},
                          {49, std::string(45, 'O'), "OOOO", 72}};
    // Pads to the 38 columns of the description field. The text must not be longer than 38, since
    // the subtraction is unsigned; DESCONTO CONCEDIDO has 18 characters and gets 20 spaces.
    const auto em38 = [](const std::string& t) { return t + std::string(38 - t.size(), ' '); };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tamanho);
        // Every table filled below is emptied first, because each pass inserts the same fixed keys
        // again.
        Exec("DELETE FROM VELTA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = 1");
        Exec("DELETE FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1");
        Exec("DELETE FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER");
        Exec("DELETE FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1");
        Exec("DELETE FROM VELTA_MAT.NOTA_SAIDA_DESCONTO");
        Exec("DELETE FROM VELTA_FIS.TRIBUTACAO_SAIDA");
        Exec("DELETE FROM VELTA_MAT.OBSERVACAO_IMPOSTO");
        Exec("DELETE FROM VELTA_VEN.ITEM_GRUPO_ICMS");
        NotaAvulsa(1, 2, 610);
        // This must run before the next insert: without a WHERE it turns every existing item into
        // a product, and the service added afterwards has to keep its type 'S'.
        Exec("UPDATE VELTA_MAT.ITEM_NOTA_SERVICO SET TIPO = 'P'");
        Exec(
            "INSERT INTO VELTA_MAT.ITEM_NOTA_SERVICO (ID_ITEM_NOTA_SERVICO, "
            "SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, TIPO, DESCRICAO, "
            "CODIGO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) VALUES "
            "(151, 51, 1, 'S', 'ASSESSORIA', 'UN', 1, 100, 100)");
        // The value 6 is 5 percent of 120,00, the two products of 10,00 plus the service of
        // 100,00.
        Exec(
            "INSERT INTO VELTA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, "
            "SEQUENCIAL_NOTA_SAIDA, TIPO, PERCENTUAL, VALOR) VALUES (1, 1, 'CO', 5, 6)");
        Exec(
            "INSERT INTO VELTA_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
            "CODIGO_NATUREZA_OPERACAO, TIPO_IMPOSTO, VALOR_IMPOSTO) VALUES (1, 1, 5101, 11, 5)");
        // Shares 5101 and 11 with the tax row above, which ties this text to the note's tax.
        Exec(
            "INSERT INTO VELTA_MAT.OBSERVACAO_IMPOSTO (ID_OBSERVACAO_IMPOSTO, "
            "SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, OBSERVACAO) VALUES "
            "(1, 5101, 11, 'ISS RETIDO CONFORME LEI MUNICIPAL')");
        Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET OBSERVACOES_ADICIONAIS = '" +
             std::string(c.tamanho, 'O') + "'");
        Seleciona({1});
        // Starts from a nonzero value so that the 0 expected after the run proves the form cleared
        // it.
        rd.Tag = 7;
        ui->ExpectPreview().Answer(ui::mrOk);
        Imprime(ex_impressao_nota_avulsa_flomatika);
        EXPECT_EQ(tela.dialogos > 0, true);
        EXPECT_EQ(rd.Tag, 0);
        ASSERT_EQ(Paginas(), 1);
        EXPECT_EQ(Colocado(1, 3, 86), "000610");
        EXPECT_EQ(Colocado(1, 26, 8), em38("SERVICO 1"));
        EXPECT_EQ(Colocado(1, 28, 8), "<nada>");  // not in the product area
        EXPECT_EQ(Colocado(1, 42, 5), em38("ASSESSORIA"));
        EXPECT_EQ(Colocado(1, 44, 8), em38("DESCONTO CONCEDIDO"));
        EXPECT_EQ(Colocado(1, 44, 65), "     5,00%");
        EXPECT_EQ(Colocado(1, 48, 84), "      5,00");
        EXPECT_EQ(Colocado(1, 53, 84), "    100,00");
        EXPECT_EQ(Colocado(1, 58, 82), "20,00");
        EXPECT_EQ(Colocado(1, 70, 7), c.linha70);
        EXPECT_EQ(Colocado(1, 71, 7), c.linha71);
        EXPECT_EQ(Colocado(1, c.linhaImposto, 7), "ISS RETIDO CONFORME LEI MUNICIPAL");
        EXPECT_EQ(Estado(1), "610 I");
        // Unlike on the Belgarin form, the title is renumbered after the note, from 1-1 to 610-1.
        EXPECT_EQ(NumeroTitulo(1), "610-1");
        EXPECT_EQ(Sequencia(1), "");
    }
    // Placed after the loop, so rd holds the 49-character run, whose first chunk is 45 long; the
    // 48-character run has no such row.
    EXPECT_NE(EstilosDasPaginas(rd).find("1 70 7 45 32\n"), std::string::npos);  // comp12
}

}  // namespace
}  // namespace velta::test

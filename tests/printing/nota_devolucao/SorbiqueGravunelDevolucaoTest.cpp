// The Sorbique and Gravunel forms: rows over counted pages with the total
// carried and the sheet text, products with their own nature of operation,
// discounts and the client's SUFRAMA code as rows, a foreign client's fixed
// texts, the carrier's masked tax number, the ICMS rules' observations
// below the returned invoices (Sorbique), the preview (Gravunel), the mark
// decided on the inbound note's situation.

#include <gtest/gtest.h>

#include <string>

#include "nota_devolucao/DevolucaoFixture.h"
#include "nota_devolucao/Exportadas.h"
#include "platform/textprint/Page.h"

using namespace velta;
using namespace velta::test;

namespace {

class SorbiqueGravunelTest : public DevolucaoTest {
protected:
    void Uma(int id, int itens, const std::string& situacaoNota = "G", int notas = 1) {
        Devolucao d;
        d.id = id;
        d.itens = itens;
        d.notas = notas;
        d.situacaoNota = situacaoNota;
        Cria(d);
        Seleciona({id});
    }
    // Whether the text was placed at the position (also when a later text
    // covers it).
    bool Colocado(int pagina, int linha, int coluna, const std::string& texto) const {
        for (const textprint::PlacedText& t : rd.Pages().at(pagina - 1).Texts())
            if (t.row == linha && t.column == coluna && t.text == texto)
                return true;
        return false;
    }
    // The text placed last at the position, trailing blanks cut ("<nada>":
    // none).
    std::string No(int pagina, int linha, int coluna) const {
        if (pagina > Paginas())
            return "<sem pagina>";
        std::string texto = "<nada>";
        for (const textprint::PlacedText& t : rd.Pages().at(pagina - 1).Texts())
            if (t.row == linha && t.column == coluna)
                texto = t.text;
        texto.erase(texto.find_last_not_of(' ') + 1);
        return texto;
    }
};

TEST_F(SorbiqueGravunelTest, SorbiqueLevaOsItensAsFolhasSeguintesComOTotal) {
    struct Caso {
        int itens, folhas;
    };
    // 11 rows fit a page; 22 fill two (no empty third); 23 break twice.
    for (const Caso c : {Caso{11, 1}, Caso{12, 2}, Caso{22, 2}, Caso{23, 3}}) {
        SCOPED_TRACE(c.itens);
        Uma(c.itens, c.itens);
        Imprime(ex_impressao_nota_devolucao_sorbique);
        ASSERT_EQ(Paginas(), c.folhas);
        EXPECT_EQ(No(1, 25, 2), "  101");
        EXPECT_EQ(No(1, 35, 2), "  111");
        EXPECT_EQ(Estado(c.itens), "I " + std::to_string(1000 + c.itens));
        const std::string ultima = std::to_string(c.folhas);
        EXPECT_EQ(No(c.folhas, 65, 13),
                  c.folhas == 1 ? "<nada>" : "Folha 0" + ultima + " / 0" + ultima);
        if (c.folhas == 1)
            continue;
        EXPECT_EQ(No(1, 36, 8), "A TRANSPORTAR" + std::string(43, '.'));
        EXPECT_EQ(No(1, 36, 66), " 1.375,00");
        EXPECT_EQ(No(1, 37, 8), "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");
        EXPECT_EQ(No(1, 65, 13), "Folha 01 / 0" + ultima + " - Continua...");
        EXPECT_EQ(No(1, 47, 2), "**********");
        EXPECT_EQ(No(1, 56, 71), "**********");
        EXPECT_EQ(No(1, 47, 70), "<nada>");
        EXPECT_EQ(No(1, 69, 24), "70 - ACOUGUE BOM CORTE LTDA");
        EXPECT_EQ(No(1, 69, 71), "00" + std::to_string(1000 + c.itens));
        EXPECT_EQ(No(2, 6, 70), "00" + std::to_string(1000 + c.itens));
        EXPECT_EQ(No(2, 25, 8), "DE TRANSPORTE" + std::string(43, '.'));
        EXPECT_EQ(No(2, 25, 65), "  1.375,00");
        EXPECT_EQ(No(2, 26, 2), "  112");
        if (c.folhas == 3) {
            // A continued page breaking again: its carry line on the line
            // (and at the column) of the authorisation text.
            EXPECT_EQ(No(2, 36, 2), "  122");
            EXPECT_TRUE(Colocado(2, 37, 8, "A TRANSPORTAR" + std::string(43, '.')));
            EXPECT_EQ(No(2, 37, 66), " 2.750,00");
            EXPECT_EQ(No(2, 65, 13), "Folha 02 / 03 - Continua...");
            EXPECT_EQ(No(3, 26, 2), "  123");
        }
    }
}

TEST_F(SorbiqueGravunelTest, SorbiqueLinhasDeProdutoDescontoESuframaEClienteEstrangeiro) {
    Devolucao d;
    d.itens = 2;
    d.desconto = 7.5;
    Cria(d);
    Seleciona({1});
    Exec("UPDATE VELTA_VEN.PRODUTO SET CODIGO_UNIDADE_MEDIDA = 'CX' WHERE SEQUENCIAL_PRODUTO = 2");
    Exec(
        "UPDATE VELTA_MAT.NATUREZA_OPERACAO SET CODIGO_NATUREZA_REVERSA = 1201 "
        "WHERE CODIGO_NATUREZA_OPERACAO = 5101");
    Imprime(ex_impressao_nota_devolucao_sorbique);
    ASSERT_EQ(Paginas(), 1);
    EXPECT_EQ(No(1, 11, 28), "1.202");
    EXPECT_EQ(No(1, 14, 53), "11.222.333/0001-81");
    EXPECT_EQ(No(1, 18, 53), "110042490114");
    // A "KG" item: its description cut to 20 with its pieces, its weight in
    // the quantity column; another unit its quantity.
    EXPECT_EQ(No(1, 25, 8), "CORTE BOVINO 1 RESFR - 002");
    EXPECT_EQ(No(1, 25, 31), " 1201");
    EXPECT_EQ(No(1, 25, 45), "      10,000");
    EXPECT_EQ(No(1, 25, 65), "    125,00");
    EXPECT_EQ(No(1, 25, 76), "12");
    EXPECT_EQ(No(1, 26, 8), "CORTE BOVINO 2 RESFRIADO");
    EXPECT_EQ(No(1, 26, 45), "       2,000");
    EXPECT_EQ(No(1, 26, 65), "     25,00");
    EXPECT_EQ(No(1, 27, 8), "DESCONTO PROMOCIONAL.....:  2.50%");
    EXPECT_EQ(No(1, 27, 65), "      7,50");
    EXPECT_EQ(No(1, 28, 8), "<nada>");
    EXPECT_EQ(No(1, 56, 56), "<nada>");
    EXPECT_EQ(No(1, 52, 65), "44.555.666/0001-81");

    // A client with a valid SUFRAMA code: its row, no rate; a foreign client:
    // fixed tax number and registration, the gross weight; a carrier's "."
    // as stored.
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = 3001");
    Exec("UPDATE VELTA_VEN.CATEGORIA_PEDIDO SET VALIDA_SUFRAMA = 1");
    Exec(
        "UPDATE VELTA_FIN.CLIENTE SET SUFRAMA = '200100300', TIPO_PESSOA = 'E', "
        "DATA_VALIDADE_SUFRAMA = TO_DATE('31/12/2027', 'DD/MM/YYYY')");
    Exec("UPDATE VELTA_VEN.TRANSPORTADORA SET CGC = '.'");
    Exec("UPDATE VELTA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'P'");
    Imprime(ex_impressao_nota_devolucao_sorbique);
    EXPECT_EQ(No(1, 14, 53), "00.000.000/0000-00");
    EXPECT_EQ(No(1, 18, 53), "ISENTO");
    EXPECT_EQ(No(1, 25, 76), "<nada>");
    EXPECT_EQ(No(1, 28, 8), "Cod. Suframa: 200100300");
    EXPECT_EQ(No(1, 28, 65), "<nada>");
    EXPECT_EQ(No(1, 56, 56), "     42,00");
    EXPECT_EQ(No(1, 52, 65), ".");
    // A carrier without a tax number: the box empty.
    Exec("UPDATE VELTA_VEN.TRANSPORTADORA SET CGC = NULL");
    Imprime(ex_impressao_nota_devolucao_sorbique);
    EXPECT_EQ(No(1, 52, 65), "");
}

TEST_F(SorbiqueGravunelTest, SorbiqueObservacoesDasRegrasDeIcmsAbaixoDasNotas) {
    struct Caso {
        int notas, primeira;
    };
    // From the second line below the last invoice listed (three at most).
    const Caso casos[] = {{1, 62}, {4, 64}};
    int id = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.notas);
        Uma(++id, 1, "G", c.notas);
        Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = 3001");
        Exec("UPDATE VELTA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = '" + std::string(70, 'A') +
             std::string(70, 'B') + std::string(70, 'C') + std::string(40, 'D') + "'");
        // The same product total and ICMS base: no observations.
        Imprime(ex_impressao_nota_devolucao_sorbique);
        EXPECT_EQ(No(1, c.primeira, 2), "<nada>");
        Exec("UPDATE VELTA_MAT.TRIBUTACAO_ENTRADA SET BASE_CALCULO = 100");
        Exec("UPDATE VELTA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'P'");
        Imprime(ex_impressao_nota_devolucao_sorbique);
        EXPECT_EQ(No(1, 59, 2), "ENTRADA DEVOLUCAO REFERENTE A:");
        EXPECT_EQ(No(1, 62, 2).substr(0, 16),
                  c.notas == 1 ? "AAAAAAAAAAAAAAAA" : "NOTA FISCAL Nro.");
        EXPECT_EQ(No(1, c.primeira, 2), std::string(70, 'A'));
        EXPECT_EQ(No(1, c.primeira + 1, 2), std::string(70, 'B'));
        EXPECT_EQ(No(1, c.primeira + 2, 2), std::string(70, 'C'));
        EXPECT_EQ(No(1, c.primeira + 3, 2), "<nada>");
        Exec("UPDATE VELTA_MAT.TRIBUTACAO_ENTRADA SET BASE_CALCULO = 125");
    }
}

TEST_F(SorbiqueGravunelTest, SorbiquePedeODialogoENaoGravaNotaCancelada) {
    tela.confirma = false;
    Uma(1, 1);
    const int antes = registro->impressoes;
    Imprime(ex_impressao_nota_devolucao_sorbique);
    EXPECT_EQ(tela.dialogos, 1);
    EXPECT_FALSE(rd.Aberto());
    EXPECT_EQ(registro->impressoes, antes);
    EXPECT_EQ(Estado(1), "P ");
    tela.confirma = true;
    Uma(2, 1, "C");
    Imprime(ex_impressao_nota_devolucao_sorbique);
    EXPECT_EQ(registro->impressoes, antes + 1);
    EXPECT_EQ(Estado(2), "P ");
}

TEST_F(SorbiqueGravunelTest, GravunelAbreNaVisualizacaoEMarcaSoQuandoImpressa) {
    Uma(1, 16);
    ui->ExpectPreview();
    Imprime(ex_impressao_nota_devolucao_gravunel);
    EXPECT_EQ(tela.dialogos, 0);
    EXPECT_EQ(Estado(1), "P ");
    ui->ExpectPreview().Answer(ui::mrOk);
    Imprime(ex_impressao_nota_devolucao_gravunel);
    EXPECT_EQ(Estado(1), "I 1001");
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(No(1, 4, 155), "001001");
    EXPECT_EQ(No(1, 32, 1), "  101");
    EXPECT_EQ(No(1, 32, 69), "      10,000");
    EXPECT_EQ(No(1, 32, 103), "       2,000");
    EXPECT_EQ(No(1, 46, 1), "  115");
    EXPECT_EQ(No(1, 47, 8), "A TRANSPORTAR" + std::string(43, '.'));
    EXPECT_EQ(No(1, 89, 153), "01 / 02");
    EXPECT_EQ(No(1, 60, 145), "**********");
    EXPECT_EQ(No(1, 90, 151), "001001");
    EXPECT_EQ(No(2, 32, 8), "DE TRANSPORTE" + std::string(43, '.'));
    EXPECT_EQ(No(2, 33, 1), "  116");
    EXPECT_EQ(No(2, 89, 153), "02 / 02");
    EXPECT_EQ(No(2, 60, 145), "  2.000,00");
    EXPECT_EQ(No(2, 50, 2), "ENTRADA DEVOLUCAO REFERENTE A:");
}

// Every position of a form lies on its page: nothing is lost on paper.
TEST_F(SorbiqueGravunelTest, OsFormulariosLargosCabemNaPagina) {
    struct Caso {
        const char* nome;
        ExportadaDevolucao exportada;
    };
    const Caso casos[] = {
        {"lomberica", ex_impressao_nota_devolucao_lomberica},
        {"lombericanovo", ex_ImpressaoNotaDevolucaoLombericaNovo},
        {"zandrovi", ex_impressao_nota_devolucao_zandrovi},
        {"sorbique", ex_impressao_nota_devolucao_sorbique},
        {"gravunel", ex_impressao_nota_devolucao_gravunel},
    };
    Devolucao d;
    d.itens = 21;
    d.notas = 3;
    d.desconto = 7.5;
    Cria(d);
    Exec("UPDATE VELTA_VEN.DEVOLUCAO_CLIENTE SET OBSERVACAO = '" + std::string(500, 'O') + "'");
    Seleciona({1});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (std::string(c.nome) == "gravunel")
            ui->ExpectPreview().Answer(ui::mrOk);
        Imprime(c.exportada);
        ASSERT_GE(Paginas(), 2);
        for (const textprint::Overflow& o : rd.Overflows())
            ADD_FAILURE() << "page " << o.page << " line " << o.placed.row << " column "
                          << o.placed.column << ": " << o.placed.text;
        Exec("UPDATE VELTA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'P', NUMERO_NOTA_ENTRADA = NULL");
    }
}

}  // namespace

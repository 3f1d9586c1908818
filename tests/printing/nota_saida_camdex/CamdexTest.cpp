// The Camdex family of continuous invoice forms printed from the
// invoiced-notes screen: the jobs in the order of the notes' numbers and the
// mark of each after its hand-off, the golden pages of a client in the
// country (ICMS summary, fiscal price list), of a client abroad and of the
// Tarsilo notice lines, the carry-forward to a second form, the printer port
// of the billing type and its refusals, and the company hand-off to the
// Camdex_Quimica form.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "NotasFixture.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/nota_saida_camdex/NotaCamdex.h"
#include "printing/nota_saida_camdex/U_Impressao_Nota_Saida_Camdex.h"
#include "printing/nota_saida_camdex/U_Impressao_Nota_Saida_Tarsilo.h"

using namespace velta;
using namespace velta::test;

namespace {

// A match needs the exact row, the exact column and the whole text of one placed piece. Leading
// blanks count, so "    101" at column 16 is not the same as "101" at column 20. For values placed
// side by side, search in Row() instead.
bool Tem(const textprint::Page& p, int linha, int coluna, const std::string& texto) {
    for (const textprint::PlacedText& t : p.Texts())
        if (t.row == linha && t.column == coluna && t.text == texto)
            return true;
    return false;
}

class CamdexTest : public NotasTest {
protected:
    void SetUp() override {
        NotasTest::SetUp();
        // The screen gets the routine as a name stored in CONFIG_VELTA, so the tests that click
        // the button mention no function. Taking both addresses here makes the test program need
        // their definitions at link time.
        for (void* rotina : {reinterpret_cast<void*>(&ex_impressao_nota_saida_camdex),
                             reinterpret_cast<void*>(&ex_impressao_nota_saida_tarsilo)})
            ASSERT_NE(rotina, nullptr);
        // The default for each test; the Tarsilo test calls Usa again before it prints.
        Usa("ex_impressao_nota_saida_camdex");
        // The first test reads this series back behind the status, as "I7".
        Exec("UPDATE VELTA_VEN.PARAMETROS SET SERIE = '7'");
        Exec("UPDATE VELTA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = NULL");
        // One port for each billing type that TipoFaturamentoDaPorta is tested to return: 3, 4 and
        // 5. The port test removes and changes the row of type 3.
        for (const char* linha : {"(3, 'LPT1')", "(4, 'NOTAS_EXPORTACAO')", "(5, 'LPT2')"})
            Exec(
                "INSERT INTO VELTA_VEN.TIPO_FATURAMENTO (ID_TIPO_FATURAMENTO, PORTA_IMPRESSORA) "
                "VALUES " +
                std::string(linha));
        Exec(
            "INSERT INTO VELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, "
            "SERIE, ESPECIE) VALUES (99, 'EXPORTACAO', '1', 'NS')");
        // The largest note below has 27 lines.
        MaisProdutos(27);
        Exec(
            "INSERT INTO VELTA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, "
            "DESCRICAO, CODIGO_CLASSIFICACAO) VALUES (1, '02013000', 'CARNE BOVINA DESOSSADA', "
            "'01')");
        // There is no WHERE, so this has to come after MaisProdutos for the added products to be
        // classified too.
        Exec("UPDATE VELTA_VEN.PRODUTO SET ID_CLASSIFICACAO_FISCAL = 1");
    }
    // The name goes into the SQL text unescaped, so pass a plain routine name.
    void Usa(const std::string& rotina) {
        Exec("UPDATE VELTA.CONFIG_VELTA SET IMPRIME_NOTA_SAIDA = '" + rotina + "'");
    }
    void Imprime() { Click(F_Nota_Faturada->b_imprime_nota); }
    // The first argument is the key of the note, the second the number that is printed and that
    // sets the order of the jobs.
    void Numero(int nota, int numero) {
        Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET NOTA_SAIDA = " + std::to_string(numero) +
             " WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota));
    }
    // Species and category together choose the billing type, and through it the printer port.
    void EspecieCategoria(int nota, const std::string& especie, int categoria) {
        Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET ESPECIE = '" + especie +
             "', SEQUENCIAL_CATEGORIA_PEDIDO = " + std::to_string(categoria) +
             " WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota));
    }
    // Reduces the print date to 'S' or 'N', so a test can check that the order was stamped without
    // knowing the time.
    std::string Impressao(int pedido) {
        return Scalar(
                   "SELECT NVL2(DATA_IMPRESSAO_NOTA, 'S', 'N') FROM VELTA_VEN.PEDIDO WHERE "
                   "SEQUENCIAL_PEDIDO = " +
                   std::to_string(pedido))
            .AsString();
    }
    // These are the pages of the last job alone. A test that prints several notes must look at
    // them between one print and the next.
    const std::vector<textprint::Page>& Paginas() { return F_Nota_Faturada->RDprint.Pages(); }
};

TEST_F(CamdexTest, TresNotasEmOrdemDeNumeroCadaUmaMarcadaAposSuaEntrega) {
    NotaGerada(4001, 3001, 2);
    NotaGerada(4002, 3002, 2);
    NotaGerada(4003, 3003, 2);
    // The numbers run against the keys: the expected order is 4002 (801), 4003 (802), 4001 (803).
    // Printing by key or by order of selection would put 803 first and fail.
    Numero(4001, 803);
    Numero(4002, 801);
    Numero(4003, 802);
    // The fiscal price list: the product's list price makes a difference of
    // 1000,00 over its item, reduced by 10% and taxed at 12%.
    Exec("UPDATE VELTA.CONFIG_VELTA SET TABELA_PAUTA = 9");
    Exec("UPDATE VELTA_VEN.ITEM_GRUPO_ICMS SET ALIQUOTA_REDUCAO = 10, ALIQUOTA_ICMS = 12");
    // The table number 9 must agree with TABELA_PAUTA, set above, for this price to count as the
    // fiscal one.
    Exec(
        "INSERT INTO VELTA_VEN.ITEM_PRECO (SEQUENCIAL_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO, "
        "SEQUENCIAL_PRODUTO, PRECO) VALUES (1, 9, 1, 112.5)");
    AbreNotas();
    Seleciona({4001, 4002, 4003});
    Imprime();
    EXPECT_EQ(registro->impressoes, 3);
    const std::string& bytes = registro->bytes;
    const auto p801 = bytes.find("000801"), p802 = bytes.find("000802"),
               p803 = bytes.find("000803");
    // One check is enough for all three numbers: npos is the largest value, so a missing 801 or
    // 802 would fail the comparisons that follow.
    ASSERT_NE(p803, std::string::npos);
    EXPECT_LT(p801, p802);
    EXPECT_LT(p802, p803);
    for (int nota : {4001, 4002, 4003}) {
        EXPECT_EQ(Scalar("SELECT SITUACAO || SERIE FROM VELTA_MAT.NOTA_SAIDA WHERE "
                         "SEQUENCIAL_NOTA_SAIDA = " +
                         std::to_string(nota))
                      .AsString(),
                  "I7");
    }
    for (int pedido : {3001, 3002, 3003})
        EXPECT_EQ(Impressao(pedido), "S");
    // The last job (number 803) stays on the component.
    ASSERT_EQ(Paginas().size(), 1u);
    const textprint::Page& p = Paginas()[0];
    EXPECT_TRUE(Tem(p, 52, 2, "Pauta Fiscal:   Produto   Base Calculo   ICMS"));
    EXPECT_TRUE(Tem(p, 53, 16, "    101"));
    // 1000,00 less 10% leaves a base of 900,00, and 12% of that is 108,00.
    EXPECT_NE(p.Row(53).find("101           900,00 108,00"), std::string::npos) << p.Row(53);
    // The golden page belongs to note 4001, which prints last because of its number 803.
    ComparaGolden("camdex_nacional.txt", F_Nota_Faturada->RDprint.Text());
    ComparaGolden("camdex_nacional.estilos", EstilosDasPaginas(F_Nota_Faturada->RDprint));
}

TEST_F(CamdexTest, ClienteDoExteriorContratoObservacaoECotacao) {
    // No tax number or state registration is given. The form is expected to fill those places with
    // a zeroed number and "ISENTO".
    Exec(
        "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF, TIPO_PESSOA, ENDERECO, "
        "NUMERO, CIDADE) VALUES (20, 'Meat Importers Ltd', 'EX', 'E', 'Harbour Road', '5', "
        "'Rotterdam')");
    NotaGerada(4001, 3001, 2);
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 20");
    Exec("INSERT INTO VELTA_PCP.CONTRATO (ID_CONTRATO, NUMERO_CONTRATO) VALUES (1, 'CT-2026/15')");
    // 100 characters, with the letter changing where the form breaks the line: 73 fit on row 50
    // and the other 27 go to row 51.
    Exec("UPDATE VELTA_VEN.PEDIDO SET CODIGO_CLIENTE = 20, ID_CONTRATO = 1, OBSERVACAO_NOTA = '" +
         std::string(73, 'A') + std::string(27, 'B') + "' WHERE SEQUENCIAL_PEDIDO = 3001");
    // The quotation line needs a chain of rows: the order's container leads to the invoice, the
    // invoice to the sales order, and that to currency 2, whose description is printed.
    Exec("INSERT INTO VELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (2, 'DOLAR')");
    Exec("INSERT INTO VELTA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, CODIGO_MOEDA) VALUES (1, 2)");
    Exec("INSERT INTO VELTA_VEN.INVOICE (ID_INVOICE, ID_ORDEM_VENDA) VALUES (1, 1)");
    Exec(
        "INSERT INTO VELTA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, ID_INVOICE, "
        "VALOR_TAXA_CAMBIO) VALUES (1, 3001, 1, 5.1234)");
    Exec(
        "INSERT INTO VELTA_VEN.CONTAINER_PRODUTO (ID_CONTAINER_PRODUTO, ID_CONTAINER) VALUES (1, "
        "1)");
    AbreNotas();
    Seleciona({4001});
    Imprime();
    ASSERT_EQ(Paginas().size(), 1u);
    const textprint::Page& p = Paginas()[0];
    EXPECT_TRUE(Tem(p, 12, 104, "00.000.000/0000-00"));
    EXPECT_TRUE(Tem(p, 16, 106, "ISENTO"));
    EXPECT_TRUE(Tem(p, 49, 60, "CT-2026/15"));
    EXPECT_TRUE(Tem(p, 50, 2, std::string(73, 'A')));
    EXPECT_TRUE(Tem(p, 51, 2, std::string(27, 'B')));
    // The rate 5.1234 is printed with three decimals.
    EXPECT_TRUE(Tem(p, 53, 2, "COTACAO DOLAR R$5,123"));
    EXPECT_EQ(F_Nota_Faturada->RDprint.Text().find("Nat. Op."), std::string::npos);
    ComparaGolden("camdex_exterior.txt", F_Nota_Faturada->RDprint.Text());
    EXPECT_EQ(Estado(4001), "4001 I");
}

TEST_F(CamdexTest, TarsiloAvisosDaEspecieNsCategoria99NaFilaDoFaturamento) {
    // The notice lines come from the environment, so they must be set before the print.
    setenv("VELTA_TARSILO_AVISO_1", "NOVA INSCRICAO ESTADUAL: 110.042.490.114", 1);
    setenv("VELTA_TARSILO_AVISO_2", "NOVO ENDERECO: RUA DAS INDUSTRIAS, 500", 1);
    setenv("VELTA_TARSILO_AVISO_3", "DISTRITO INDUSTRIAL - CAMPINAS - SP - 13069-000", 1);
    Usa("ex_impressao_nota_saida_tarsilo");
    NotaGerada(4001, 3001, 2);
    // NS with category 99 gives billing type 4, whose port in SetUp is the queue NOTAS_EXPORTACAO.
    EspecieCategoria(4001, "NS", 99);
    AbreNotas();
    Seleciona({4001});
    Imprime();
    // Cleared before the checks, because a failed ASSERT leaves the test at once and would let the
    // notices reach later tests in the same process.
    unsetenv("VELTA_TARSILO_AVISO_1");
    unsetenv("VELTA_TARSILO_AVISO_2");
    unsetenv("VELTA_TARSILO_AVISO_3");
    EXPECT_EQ(registro->impressoes, 1);
    EXPECT_EQ(registro->fila, "NOTAS_EXPORTACAO");
    ASSERT_EQ(Paginas().size(), 1u);
    const textprint::Page& p = Paginas()[0];
    EXPECT_TRUE(Tem(p, 8, 102, "XX"));
    EXPECT_TRUE(Tem(p, 55, 2, "NOVA INSCRICAO ESTADUAL: 110.042.490.114"));
    EXPECT_TRUE(Tem(p, 57, 2, "DISTRITO INDUSTRIAL - CAMPINAS - SP - 13069-000"));
    EXPECT_TRUE(Tem(p, 63, 115, "Total: 250,00"));
    ComparaGolden("tarsilo_avisos.txt", F_Nota_Faturada->RDprint.Text());
    ComparaGolden("tarsilo_avisos.estilos", EstilosDasPaginas(F_Nota_Faturada->RDprint));
    EXPECT_EQ(Estado(4001), "4001 I");
}

TEST_F(CamdexTest, QuatorzeLinhasNumaFolhaQuinzeTransportamVinteESeteEnchemDuas) {
    struct Caso {
        int linhas;
        std::size_t folhas;
    };
    // The cases sit on the page limits: the first form takes 14 lines, and the second 13 below its
    // carried total, so 14 + 13 = 27 fills both.
    const Caso casos[] = {{14, 1}, {15, 2}, {27, 2}};
    // Keys follow the order of casos; the counter nota in the loop below relies on it.
    for (int i = 0; i < 3; ++i)
        NotaGerada(4001 + i, 3001 + i, casos[i].linhas);
    AbreNotas();
    int nota = 4001;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linhas);
        Seleciona({nota});
        Imprime();
        // Must be an ASSERT, since the second page is indexed further down.
        ASSERT_EQ(Paginas().size(), c.folhas);
        const std::string texto = F_Nota_Faturada->RDprint.Text();
        if (c.folhas == 1) {
            EXPECT_EQ(texto.find("Folha"), std::string::npos);
            // The shortened word catches both "A TRANSPORTAR" and "DE TRANSPORTE".
            EXPECT_EQ(texto.find("TRANSPORT"), std::string::npos);
        } else {
            const textprint::Page& p1 = Paginas()[0];
            const textprint::Page& p2 = Paginas()[1];
            // 14 lines of 125,00 make 1.750,00. The same amount must open the second form.
            EXPECT_TRUE(Tem(p1, 34, 28, "A TRANSPORTAR....    1.750,00"));
            EXPECT_TRUE(Tem(p1, 56, 2, "Folha 01 / 02 - Continua..."));
            EXPECT_TRUE(Tem(p1, 39, 12, "******"));
            EXPECT_TRUE(
                Tem(p1, 36, 12, "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32"));
            EXPECT_TRUE(Tem(p2, 20, 10, "DE TRANSPORTE .....  1.750,00"));
            EXPECT_TRUE(Tem(p2, 56, 2, "Folha 02 / 02"));
            EXPECT_TRUE(
                Tem(p2, 36, 88, "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32"));
            EXPECT_EQ(texto.find("Folha 03"), std::string::npos);
            if (c.linhas == 15)
                ComparaGolden("camdex_2folhas.txt", texto);
            else
                EXPECT_NE(p2.Row(33).find("CORTE BOVINO 27 "), std::string::npos);
        }
        EXPECT_EQ(Estado(nota), std::to_string(nota) + " I");
        ++nota;
    }
    EXPECT_TRUE(F_Nota_Faturada->RDprint.Overflows().empty());
}

TEST_F(CamdexTest, PortaDoTipoDeFaturamentoESuasRecusas) {
    using printing::TipoFaturamentoDaPorta;
    // Neither value decides alone: NS gives 4 with category 99 but 3 with 150, while 150 gives 5
    // with NA.
    EXPECT_EQ(TipoFaturamentoDaPorta("NS", 99), 4);
    EXPECT_EQ(TipoFaturamentoDaPorta("NA", 150), 5);
    EXPECT_EQ(TipoFaturamentoDaPorta("NS", 150), 3);
    EXPECT_EQ(TipoFaturamentoDaPorta("NF", 1), 3);

    NotaGerada(4001, 3001, 1);
    NotaGerada(4002, 3002, 1);
    EspecieCategoria(4001, "NA", 150);
    // Note 4001 now uses type 5, so it still finds a port; 4002 needs type 3 and is refused.
    Exec("DELETE FROM VELTA_VEN.TIPO_FATURAMENTO WHERE ID_TIPO_FATURAMENTO = 3");
    AbreNotas();
    Seleciona({4001, 4002});
    // Expected before the click, because the message appears while Imprime is running.
    ui->ExpectMessage("Não há cadastro de porta para impressão para o tipo de faturamento.")
        .Answer(ui::mrOk);
    Imprime();
    // The first went to LPT2 and stays printed; the second changed nothing.
    EXPECT_EQ(registro->impressoes, 1);
    EXPECT_EQ(F_Nota_Faturada->RDprint.PortaComunicacao, "LPT2");
    EXPECT_EQ(Estado(4001), "4001 I");
    EXPECT_EQ(Estado(4002), "4002 G");
    EXPECT_EQ(Impressao(3002), "N");

    // No series for the company: the note's job discarded, nothing marked.
    Exec(
        "INSERT INTO VELTA_VEN.TIPO_FATURAMENTO (ID_TIPO_FATURAMENTO, PORTA_IMPRESSORA) "
        "VALUES (3, 'LPT1')");
    // The port of type 3 is back, so the job gets past the port check and stops at the missing
    // series of company 7.
    Empresa(7, "Camdex Filial", "FRIG");
    Exec("UPDATE VELTA_VEN.PARAMETROS SET SERIE = NULL WHERE CODIGO_EMPRESA = 7");
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 7 WHERE SEQUENCIAL_NOTA_SAIDA = 4002");
    Seleciona({4002});
    ui->ExpectMessage(
          "É necessário informar a Série no Cadastro de Parâmetros de Vendas, na aba "
          "Faturamento, para a empresa 7.")
        .Answer(ui::mrOk);
    Imprime();
    // Still the one job of note 4001.
    EXPECT_EQ(registro->impressoes, 1);
    EXPECT_FALSE(F_Nota_Faturada->RDprint.Aberto());
    EXPECT_EQ(Estado(4002), "4002 G");

    // A queue name that is no plain name is refused, never passed on.
    Exec(
        "UPDATE VELTA_VEN.TIPO_FATURAMENTO SET PORTA_IMPRESSORA = '-d x' WHERE "
        "ID_TIPO_FATURAMENTO = 3");
    // Back to a company with a series, which leaves the port name as the one reason to refuse.
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 1 WHERE SEQUENCIAL_NOTA_SAIDA = 4002");
    EsperaErro([&] { ex_impressao_nota_saida_camdex(&F_Nota_Faturada); },
               "Porta de impressão inválida para o tipo de faturamento: \"-d x\".");
    EXPECT_EQ(Estado(4002), "4002 G");
}

// The configured routine is still Camdex; the note's company alone sends it to the other form.
TEST_F(CamdexTest, EmpresaSeisVaiParaCamdexQuimicaQuePerguntaAImpressora) {
    Empresa(6, "Camdex Quimica", "FRIG");
    Exec("UPDATE VELTA_VEN.PARAMETROS SET SERIE = '2' WHERE CODIGO_EMPRESA = 6");
    NotaGerada(4001, 3001, 16);
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 6");
    AbreNotas();
    Seleciona({4001});
    // Cancelling must leave the note at G, since the same note is printed again below.
    ui->ExpectPrinterDialog().Cancel();
    Imprime();
    EXPECT_EQ(registro->impressoes, 0);
    EXPECT_EQ(Estado(4001), "4001 G");

    ui->ExpectPrinterDialog().Answer("Epson FX-2190");
    Imprime();
    EXPECT_EQ(registro->impressoes, 1);
    ASSERT_EQ(Paginas().size(), 2u);
    const textprint::Page& p1 = Paginas()[0];
    EXPECT_TRUE(Tem(p1, 4, 108, "XX"));
    // The layout differs from Camdex: the sheet line stands at column 3, then at 45 on the last
    // form, where Camdex has column 2 on both.
    EXPECT_TRUE(Tem(p1, 56, 3, "Folha 01 / 02 - Continua..."));
    EXPECT_EQ(F_Nota_Faturada->RDprint.Text().find("EMISSAO AUTORIZADA"), std::string::npos);
    EXPECT_TRUE(Tem(Paginas()[1], 56, 45, "Folha 02 / 02"));
    EXPECT_EQ(Estado(4001), "4001 I");
}

}  // namespace

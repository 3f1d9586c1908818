// The Velunor family of invoice forms printed from the invoiced-notes screen:
// each form's page against its golden text and styles, the hand-off of
// companies 4 and 5 to their branch forms, the refusal of a note too long
// for a one-page form, the carry-forward of the continuous forms, the
// preview, and the foot blocks' limits.

#include <gtest/gtest.h>

#include <cmath>

#include "NotasFixture.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/nota_saida/U_Impressao_Nota_Saida_Velunor.h"
#include "printing/nota_saida/U_Impressao_Nota_Saida_Velunor_Continuo.h"
#include "printing/nota_saida/U_Impressao_Nota_Saida_Velunor_Crivetta.h"
#include "printing/nota_saida/U_Impressao_Nota_Saida_Velunor_Olvestre.h"
#include "printing/nota_saida/U_Impressao_Nota_Saida_Velunor_Porvenza.h"
#include "printing/nota_saida/U_Impressao_Nota_Saida_Velunor_Sarnelo.h"

using namespace velta;
using namespace velta::test;

namespace {

// The tests print through one shared screen, F_Nota_Faturada. A print leaves the note's SITUACAO
// at 'I', so a test that prints the same note again first sets it back to 'G', closes and opens
// Q_Nota_Fiscal so the screen reads the change, and selects the note anew.
class VelunorTest : public NotasTest {
protected:
    void SetUp() override {
        NotasTest::SetUp();
        // The configuration names these routines only by string. Taking their addresses here makes
        // the test program link the units that define them.
        for (void* rotina : {reinterpret_cast<void*>(&ex_impressao_nota_saida_velunor),
                             reinterpret_cast<void*>(&ex_impressao_nota_saida_velunor_crivetta),
                             reinterpret_cast<void*>(&ex_impressao_nota_saida_velunor_sarnelo),
                             reinterpret_cast<void*>(&ex_impressao_nota_saida_velunor_continuo),
                             reinterpret_cast<void*>(&ex_impressao_nota_saida_porvenza),
                             reinterpret_cast<void*>(&ex_impressao_nota_saida_velunor_olvestre)})
            ASSERT_NE(rotina, nullptr);
        Empresa(4, "Crivetta Alimentos", "FRIG");
        Empresa(5, "Sarnelo Carnes", "FRIG");
        Exec("UPDATE VELTA_FIS.EMPRESA SET SIF = '1234', UF = 'SP'");
        Exec(
            "UPDATE VELTA.CONFIG_VELTA SET IMPRIME_NOTA_SAIDA = 'ex_impressao_nota_saida_velunor'");
        // The table holds the last number used, so the first note printed for company 1 gets 1499
        // + 1 = 1500 and the first for company 4 gets 4500.
        for (int e : {1, 4, 5})
            Exec(
                "INSERT INTO VELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) "
                "VALUES (" +
                std::to_string(e) + ", " + std::to_string(e * 1000 + 499) + ")");
        // Sixty is the largest item count a test here asks for, in the three-page case of the
        // continuous form.
        MaisProdutos(60);
        Exec(
            "INSERT INTO VELTA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, "
            "DESCRICAO, CODIGO_CLASSIFICACAO) VALUES (1, '02013000', 'CARNE BOVINA DESOSSADA', "
            "'01')");
        // All products share one classification by default; the test of the boxes' limits spreads
        // them over nine.
        Exec("UPDATE VELTA_VEN.PRODUTO SET ID_CLASSIFICACAO_FISCAL = 1");
        Exec(
            "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME) VALUES (77, 'JOSE DA "
            "SILVA')");
        Exec("UPDATE VELTA_VEN.ROMANEIO SET CODIGO_MOTORISTA = 77");
        // The hour of the exit prints on the forms.
        const double hoje = std::floor(rtl::Now());
        // Half past two in the afternoon, as a fraction of a day added to today's midnight. The
        // day is captured by value, because the clock is read long after SetUp has returned and
        // must not move during a test.
        Db().SetServerClock([hoje] { return hoje + 14.5 / 24; });
    }
    // The routine is chosen by the name in the configuration at the moment of the click. Expected
    // messages must be registered before this call, since the whole print runs inside it.
    void Imprime(const std::string& rotina) {
        Exec("UPDATE VELTA.CONFIG_VELTA SET IMPRIME_NOTA_SAIDA = '" + rotina + "'");
        Click(F_Nota_Faturada->b_imprime_nota);
    }
    // Only the note changes company. Its order and titles stay as they were created.
    void DaEmpresa(int nota, int empresa) {
        Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = " + std::to_string(empresa) +
             " WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota));
    }
    // Adds titles 2 to quantos to a note that already has its first one, whose key is the note's
    // own. Title t is worth t * 10 and falls due t days after 31/12/2026. With quantos at 1 or
    // less nothing is added.
    void Titulos(int nota, int pedido, int quantos) {
        for (int t = 2; t <= quantos; ++t) {
            // The second title of note 4001 gets key 40012. Keys of neighbouring notes stay apart
            // up to t = 11; at 12, note 4001 would reach 40022, the second title of note 4002.
            const std::string id = std::to_string(nota * 10 + t);
            Exec(
                "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                "NUMERO_TITULO, CODIGO_CLIENTE, DATA_VENCIMENTO, VALOR) VALUES (" +
                id + ", 1, '" + std::to_string(pedido) + "-" + std::to_string(t) +
                "', 10, TO_DATE('31/12/2026', 'DD/MM/YYYY') + " + std::to_string(t) + ", " +
                std::to_string(t * 10) + ")");
            Exec(
                "INSERT INTO VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                "SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (" +
                id + ", " + std::to_string(pedido) + ", " + std::to_string(nota) + ")");
            // The titles still add up to the order's value.
            Exec("UPDATE VELTA_FIN.TITULO_RECEBER SET VALOR = VALOR - " + std::to_string(t * 10) +
                 " WHERE SEQUENCIAL_TITULO_RECEBER = " + std::to_string(nota));
        }
    }
    // Reads the pages of the latest print, so it is called again after each Imprime. A page that
    // does not exist throws instead of reading past the end.
    const textprint::Page& Pagina(std::size_t n) { return F_Nota_Faturada->RDprint.Pages().at(n); }
    // Gives the page as it looks on paper, one line a row. A text overprinted by a later one is
    // partly lost here, which is why some checks go through the placed texts instead.
    static std::string TextoDaPagina(const textprint::Page& p) {
        std::string texto;
        for (const std::string& linha : p.Rows())
            texto += linha + "\n";
        return texto;
    }
    // Matches one placed text by exact row, column and full content, padding included. It finds a
    // text even where another one was later printed over it.
    static bool Colocado(const textprint::Page& p, int linha, int coluna,
                         const std::string& texto) {
        for (const textprint::PlacedText& t : p.Texts())
            if (t.row == linha && t.column == coluna && t.text == texto)
                return true;
        return false;
    }
    // The text of a page's row from a column on (counted from 1).
    static std::string Em(const textprint::Page& p, int linha, int coluna, int tamanho) {
        // Columns count from 1 and the string from 0. A row that ends before the starting column
        // throws, and one that ends inside the range gives a shorter string, so a comparison fails
        // in both cases.
        return p.Row(linha).substr(coluna - 1, tamanho);
    }
};

// Each form of the family with one note of three items, freight, two titles,
// an observation, the SIF line and the driver.
TEST_F(VelunorTest, CadaFormularioDaFamiliaComSeuGolden) {
    // The routine is the name stored in the configuration; golden is the stem shared by two files,
    // .txt for the text and .estilos for the styles. The sizes are those of the page setup.
    struct Caso {
        const char* rotina;
        const char* golden;
        int linhas, colunas;
    };
    const Caso casos[] = {
        // 162 columns, so that a total of 18 characters from column 145 fits.
        {"ex_impressao_nota_saida_velunor", "velunor", 86, 162},
        {"ex_impressao_nota_saida_velunor_crivetta", "velunor_crivetta", 96, 150},
        {"ex_impressao_nota_saida_velunor_sarnelo", "velunor_sarnelo", 96, 150},
        {"ex_impressao_nota_saida_velunor_continuo", "velunor_continuo", 88, 165},
        {"ex_impressao_nota_saida_porvenza", "velunor_porvenza", 88, 165},
        {"ex_impressao_nota_saida_velunor_olvestre", "velunor_olvestre", 88, 165},
    };
    // Three items and a freight of 150. The data is complete before AbreNotas, so the screen opens
    // on it.
    NotaGerada(4001, 3001, 3, 150);
    Titulos(4001, 3001, 2);
    Exec(
        "UPDATE VELTA_MAT.NOTA_SAIDA SET OBSERVACOES = 'PEDIDO DO CLIENTE 778' WHERE "
        "SEQUENCIAL_NOTA_SAIDA = 4001");
    AbreNotas();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotina);
        // The status goes back but the number does not, so every turn draws a new number: the
        // first form prints 1500 and the sixth 1505.
        Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 4001");
        F_Nota_Faturada->Q_Nota_Fiscal.Close();
        F_Nota_Faturada->Q_Nota_Fiscal.Open();
        Seleciona({4001});
        Imprime(c.rotina);
        const textprint::TextPrinter& rd = F_Nota_Faturada->RDprint;
        // Stops the test here if the page count is wrong, because the next lines index page 0
        // without a check.
        ASSERT_EQ(rd.Pages().size(), 1u);
        EXPECT_EQ(rd.Pages()[0].Setup().rows, c.linhas);
        EXPECT_EQ(rd.Pages()[0].Setup().columns, c.colunas);
        // Text and styles are compared apart, so a change of font or emphasis shows up even when
        // the characters are the same.
        ComparaGolden(std::string(c.golden) + ".txt", rd.Text());
        ComparaGolden(std::string(c.golden) + ".estilos", EstilosDasPaginas(rd));
        EXPECT_EQ(Scalar("SELECT SITUACAO FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA "
                         "= 4001")
                      .AsString(),
                  "I");
    }
    // Six marks of company 1: its last number moved on each time.
    EXPECT_EQ(Estado(4001), "1505 I");
    // The titles follow the note: they began under the order's number, as 3001-1, and each print
    // renames them after the number just drawn. The second title is reached through its key 40012.
    EXPECT_EQ(NumeroTitulo(4001), "1505-1");
    EXPECT_EQ(NumeroTitulo(40012), "1505-2");
}

// The client's CNPJ or CPF prints in its normal form whatever its stored
// form, on the forms of both families that print it.
TEST_F(VelunorTest, OCnpjDoClienteSaiNaFormaNormalComoQuerQueEstejaGuardado) {
    struct Caso {
        const char* tipo;
        const char* guardado;
        const char* impresso;
    };
    // Each kind of number is stored both as bare digits and already punctuated. The punctuated
    // ones must come out unchanged, not masked a second time.
    const Caso casos[] = {
        {"J", "11222333000181", "11.222.333/0001-81"},
        {"J", "11.222.333/0001-81", "11.222.333/0001-81"},
        {"J", "60.701.190/0001-04", "60.701.190/0001-04"},
        {"F", "123.456.789-09", "123.456.789-09"},
        {"F", "12345678909", "123.456.789-09"},
    };
    NotaGerada(4001, 3001, 1);
    AbreNotas();
    for (const char* rotina : {"ex_impressao_nota_saida_velunor", "ex_ImpressaoNotaSaidaGalvorim"})
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(rotina) + " " + c.guardado);
            // The person type is set together with the number, since J goes with the 14 digits of
            // a CNPJ and F with the 11 of a CPF.
            Exec(std::string("UPDATE VELTA_FIN.CLIENTE SET TIPO_PESSOA = '") + c.tipo +
                 "', CGC = '" + c.guardado + "' WHERE CODIGO_CLIENTE = 10");
            Exec(
                "UPDATE VELTA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = "
                "4001");
            F_Nota_Faturada->Q_Nota_Fiscal.Close();
            F_Nota_Faturada->Q_Nota_Fiscal.Open();
            Seleciona({4001});
            Imprime(rotina);
            const std::string texto = F_Nota_Faturada->RDprint.Text();
            // Looks for the number anywhere in the printed text, because the two forms need not
            // place it in the same spot. The whole text is shown on failure.
            EXPECT_NE(texto.find(c.impresso), std::string::npos) << texto;
        }
}

// The order of the keys given to Seleciona matters: the list ends up standing on the last one, and
// that note's company picks the form for all the selected notes.
TEST_F(VelunorTest, NotaDaListaDaEmpresa4Ou5PassaTodasAoFormularioDaFilial) {
    NotaGerada(4001, 3001, 2);
    NotaGerada(4002, 3002, 2);
    DaEmpresa(4002, 4);
    AbreNotas();
    // The list stands on the company-4 note: both notes print on the
    // Crivetta form and the action ends without a message.
    Seleciona({4001, 4002});
    Imprime("ex_impressao_nota_saida_velunor");
    // The counter is never reset within a test, so it reads 2, 4 and 6 after three prints of two
    // notes each, one job a note.
    EXPECT_EQ(registro->impressoes, 2);
    // The row count tells the forms apart: 96 for Crivetta's against 86 for the main form.
    EXPECT_EQ(F_Nota_Faturada->RDprint.Pages().at(0).Setup().rows, 96);
    // The form is shared but the numbering is not. Each note draws from its own company's
    // sequence, 1499 + 1 and 4499 + 1.
    EXPECT_EQ(Estado(4001), "1500 I");
    EXPECT_EQ(Estado(4002), "4500 I");

    // On a company-1 note every note prints on the main form, the one of
    // company 4 too; the continuous form hands company 5 to Sarnelo.
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET SITUACAO = 'G'");
    F_Nota_Faturada->Q_Nota_Fiscal.Close();
    F_Nota_Faturada->Q_Nota_Fiscal.Open();
    Seleciona({4002, 4001});
    Imprime("ex_impressao_nota_saida_velunor");
    EXPECT_EQ(registro->impressoes, 4);
    EXPECT_EQ(F_Nota_Faturada->RDprint.Pages().at(0).Setup().rows, 86);

    // The same note moves from company 4 to company 5 and is selected last, so that the list
    // stands on it.
    DaEmpresa(4002, 5);
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET SITUACAO = 'G'");
    F_Nota_Faturada->Q_Nota_Fiscal.Close();
    F_Nota_Faturada->Q_Nota_Fiscal.Open();
    Seleciona({4001, 4002});
    Imprime("ex_impressao_nota_saida_velunor_continuo");
    EXPECT_EQ(registro->impressoes, 6);
    const textprint::Page& p = F_Nota_Faturada->RDprint.Pages().at(0);
    // Ninety-six rows rule out the continuous form's 88. Crivetta's form has 96 too, so the row
    // count alone does not name Sarnelo's.
    EXPECT_EQ(p.Setup().rows, 96);
    EXPECT_EQ(Em(p, 2, 85, 2), "XX");
}

// The notes are handled one after another: the first is printed and stays so, the second is
// refused for its 21 lines, and the refusal ends the action before the third is reached.
TEST_F(VelunorTest, NotaComMaisDeVinteLinhasEncerraSemTocarNelaNemNosTitulos) {
    NotaGerada(4001, 3001, 3);
    NotaGerada(4002, 3002, 21);
    NotaGerada(4003, 3003, 2);
    // Stored numbers of 1, 2 and 3 make it visible that the refused note and the one after it keep
    // what they had, while the first gets 1500.
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET NOTA_SAIDA = SEQUENCIAL_NOTA_SAIDA - 4000");
    AbreNotas();
    Seleciona({4001, 4002, 4003});
    ui->ExpectMessage("A nota possui mais itens que o permitido!");
    Imprime("ex_impressao_nota_saida_velunor");
    EXPECT_EQ(Estado(4001), "1500 I");
    EXPECT_EQ(Estado(4002), "2 G");
    EXPECT_EQ(Estado(4003), "3 G");
    // The title still carries the order's number. It would read as the note's number had the
    // refused note been numbered.
    EXPECT_EQ(NumeroTitulo(4002), "3002-1");
    EXPECT_EQ(registro->impressoes, 1);
    // The refusal must not leave a transaction open behind the message.
    EXPECT_FALSE(Db().InTransaction());
}

TEST_F(VelunorTest, VinteLinhasCabemEAClausulaCifFazAVigesimaPrimeira) {
    // 18 items and an observation of two chunks: 20 lines, no empty row.
    NotaGerada(4001, 3001, 18);
    // An observation of the tax group would add lines to the note and upset the count.
    Exec("UPDATE VELTA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = NULL");
    // The text is one A followed by 149 Bs. The A marks where the first chunk begins, and a row
    // starting with B shows the second.
    Exec(
        "UPDATE VELTA_MAT.NOTA_SAIDA SET OBSERVACOES = RPAD('A', 150, 'B') WHERE "
        "SEQUENCIAL_NOTA_SAIDA = 4001");
    AbreNotas();
    Seleciona({4001});
    Imprime("ex_impressao_nota_saida_velunor");
    EXPECT_EQ(Estado(4001), "1500 I");
    EXPECT_EQ(Em(Pagina(0), 51, 11, 2), "AB");
    EXPECT_EQ(Em(Pagina(0), 52, 11, 7), "BBBBBBB");

    // Any freight adds the CIF clause as a line of its own: 18 items + 2 chunks + 1 clause = 21,
    // one more than the form holds.
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET SITUACAO = 'G', FRETE = 10");
    F_Nota_Faturada->Q_Nota_Fiscal.Close();
    F_Nota_Faturada->Q_Nota_Fiscal.Open();
    Seleciona({4001});
    ui->ExpectMessage("A nota possui mais itens que o permitido!");
    Imprime("ex_impressao_nota_saida_velunor");
    // The number 1500 is left from the first print and the status is still the 'G' set above, so
    // the refused print drew nothing.
    EXPECT_EQ(Estado(4001), "1500 G");
}

// The number is stored before the job goes to the printer: a refused store
// prints nothing, a refused job keeps the note under its number.
TEST_F(VelunorTest, NumeroGuardadoAntesDeIrParaAImpressora) {
    NotaGerada(4001, 3001, 2);
    AbreNotas();
    // The state is one string of note, title and last number drawn, so a single comparison shows
    // whether all three moved together: "4001 G 3001-1 1499" before the store and "1500 I 1500-1
    // 1500" after it.
    FalhasDaEntrega(
        {"VELTA_MAT__NOTA_SAIDA_SEQUENCIA", "1 = 1",
         [this] { return Estado(4001) + " " + NumeroTitulo(4001) + " " + UltimoNumero(); },
         "4001 G 3001-1 1499", "1500 I 1500-1 1500", "001500", "nota 001500",
         [this](const std::string& erro) {
             // An empty text means the attempt is expected to end without a message. Otherwise the
             // expectation has to be in place before the click.
             if (!erro.empty())
                 ui->ExpectMessageContaining(erro);
             Seleciona({4001});
             Imprime("ex_impressao_nota_saida_velunor");
         }});
}

// Neither turn of the loop resets the note or reopens the query. The second routine finds the note
// just as the first did, because a preview writes nothing.
TEST_F(VelunorTest, PreviewMostraONumeroSemMarcarNemConsumir) {
    NotaGerada(4001, 3001, 2);
    AbreNotas();
    registro->ligaPreview = true;
    for (const char* rotina :
         {"ex_impressao_nota_saida_velunor", "ex_impressao_nota_saida_velunor_continuo"}) {
        SCOPED_TRACE(rotina);
        Seleciona({4001});
        Imprime(rotina);
        EXPECT_EQ(registro->impressoes, 0);
        EXPECT_EQ(Estado(4001), "4001 G");
        EXPECT_EQ(NumeroTitulo(4001), "3001-1");
        // The sequence still holds the last number really used, although the page shows the one
        // after it.
        EXPECT_EQ(Scalar("SELECT SEQUENCIA_NOTA FROM VELTA_MAT.NOTA_SAIDA_SEQUENCIA WHERE "
                         "CODIGO_EMPRESA = 1")
                      .AsFloat(),
                  1499);
        // Guards the calls to back() below, which are undefined on an empty list.
        ASSERT_FALSE(registro->paginas.empty());
        EXPECT_NE(registro->paginas.back().find("XX"), std::string::npos);
        // The next number of the sequence, 1499 + 1, padded with zeros to six digits.
        EXPECT_NE(registro->paginas.back().find("001500"), std::string::npos);
        // The would-be number renumbers the titles on the page only.
        EXPECT_NE(registro->paginas.back().find("1500-1"), std::string::npos);
        // The number on the previewed page has not been reserved, so printing from the preview
        // stays disabled.
        EXPECT_EQ(F_Nota_Faturada->RDprint.OpcoesPreview.BotaoImprimir,
                  textprint::ButtonState::Inativo);
        EXPECT_FALSE(Db().InTransaction());
    }
    EXPECT_EQ(registro->previews, 2);
}

// The continuous forms carry the running total: where the break falls and
// how many lines each page takes.
TEST_F(VelunorTest, FormulariosContinuosLevamOTotalAsPaginasSeguintes) {
    struct Caso {
        const char* rotina;
        int itens;
        std::vector<int> linhasPorPagina;  // item rows on each page
        // Both carry rows are 0 in the cases of a single page, where they are not read.
        int linhaATransportar;
        int linhaDeTransporte;
        int primeiraLinhaItem;
    };
    // In the continuous form the first page has items on rows 28 to 52, which is 25, and its carry
    // line on 53. A later page gives row 28 to the sum brought forward and keeps 24. So 60 items
    // split into 25 + 24 + 11, and 26 is the first count that needs a second page.
    const Caso casos[] = {
        {"ex_impressao_nota_saida_velunor_continuo", 25, {25}, 0, 0, 28},
        {"ex_impressao_nota_saida_velunor_continuo", 26, {25, 1}, 53, 28, 28},
        {"ex_impressao_nota_saida_velunor_continuo", 60, {25, 24, 11}, 53, 28, 28},
        {"ex_impressao_nota_saida_porvenza", 24, {24}, 0, 0, 28},
        {"ex_impressao_nota_saida_porvenza", 25, {24, 1}, 52, 28, 28},
        // Olvestre's carry line has row 51 to itself, above the totals row.
        {"ex_impressao_nota_saida_velunor_olvestre", 25, {24, 1}, 51, 27, 27},
    };
    Exec("UPDATE VELTA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = NULL");
    // Raised before use, so the cases print notes 4101 to 4106 in the order of the table.
    int nota = 4100;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.rotina) + " " + std::to_string(c.itens));
        ++nota;
        NotaGerada(nota, 3001, c.itens);
        // The screen is opened once, after the first note exists. The later notes reach it through
        // the reopened query.
        if (nota == 4101)
            AbreNotas();
        F_Nota_Faturada->Q_Nota_Fiscal.Close();
        F_Nota_Faturada->Q_Nota_Fiscal.Open();
        Seleciona({nota});
        Imprime(c.rotina);
        const auto& paginas = F_Nota_Faturada->RDprint.Pages();
        ASSERT_EQ(paginas.size(), c.linhasPorPagina.size());
        // Runs on across the pages, so at the end of a page it is the number of items printed so
        // far.
        int item = 0;
        for (std::size_t p = 0; p < paginas.size(); ++p) {
            // The first page starts at the form's own first row; the others start just below the
            // line that brings the sum forward.
            const int primeira = p == 0 ? c.primeiraLinhaItem : c.linhaDeTransporte + 1;
            for (int i = 0; i < c.linhasPorPagina[p]; ++i) {
                ++item;
                // The blank after the number keeps item 1 from being found in the row of item 10.
                EXPECT_NE(
                    paginas[p].Row(primeira + i).find("CORTE BOVINO " + std::to_string(item) + " "),
                    std::string::npos)
                    << "page " << p + 1 << " item " << item;
            }
            if (p + 1 < paginas.size()) {
                // Each item is worth 125,00, so the sum grows over the pages: 25 items carry
                // 3.125,00, and the second page of the 60-item note carries 49 items, 6.125,00.
                const std::string soma = rtl::FormatFloat("##,###,##0.00", item * 125.0);
                EXPECT_TRUE(Colocado(paginas[p], c.linhaATransportar, 10,
                                     "A TRANSPORTAR....           " + soma));
                EXPECT_NE(TextoDaPagina(paginas[p]).find("********"), std::string::npos);
                // Position 9 of the string is column 10, and 28 is the length of the label with
                // its blanks, so the comparison covers label and sum exactly.
                EXPECT_EQ(paginas[p + 1].Row(c.linhaDeTransporte).substr(9, 28 + soma.size()),
                          "DE TRANSPORTE....           " + soma);
                // The header again, the totals only on the last page.
                EXPECT_NE(TextoDaPagina(paginas[p + 1]).find("XX"), std::string::npos);
                EXPECT_EQ(TextoDaPagina(paginas[p]).find("Pedido No."), std::string::npos);
            }
        }
        EXPECT_NE(TextoDaPagina(paginas.back()).find("Pedido No."), std::string::npos);
        // Note 4102 is the second case, 26 items on the continuous form: the smallest note that
        // shows both carry lines.
        if (nota == 4102) {
            ComparaGolden("velunor_continuo_2paginas.txt", F_Nota_Faturada->RDprint.Text());
            ComparaGolden("velunor_continuo_2paginas.estilos",
                          EstilosDasPaginas(F_Nota_Faturada->RDprint));
        }
    }
}

// The same note is printed under two states. With UF 'SP' the freight line is the CIF clause, and
// with 'MS' it gives the base, rate and tax of the freight.
TEST_F(VelunorTest, FreteDeEmpresaDeMatoGrossoDoSulMostraOIcmsDoFrete) {
    NotaGerada(4001, 3001, 2, 150);
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET ALIQUOTA_ICMS_FRETE = 12");
    Exec("UPDATE VELTA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = NULL");
    AbreNotas();
    Seleciona({4001});
    Imprime("ex_impressao_nota_saida_velunor_continuo");
    // The two items take rows 28 and 29, so the freight line falls on row 30.
    EXPECT_EQ(Em(Pagina(0), 30, 11, 24), "VENDA SOB. CLAUSULA CIF.");

    Exec("UPDATE VELTA_FIS.EMPRESA SET UF = 'MS'");
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET SITUACAO = 'G'");
    F_Nota_Faturada->Q_Nota_Fiscal.Close();
    F_Nota_Faturada->Q_Nota_Fiscal.Open();
    Seleciona({4001});
    Imprime("ex_impressao_nota_saida_velunor_continuo");
    // The texts as placed on row 30 (the value's blanks cover the colon's
    // cell, as the form's columns give it).
    std::vector<std::string> linha30;
    for (const textprint::PlacedText& t : Pagina(0).Texts())
        if (t.row == 30)
            linha30.push_back(std::to_string(t.column) + ":" + t.text);
    // The tax is 12% of 150,00, which is 18,00. "Valor ICMS Frete:" takes columns 42 to 58 and its
    // value is placed from 58, so only the placed texts still show both in full. The comparison
    // also fixes their number and order.
    EXPECT_EQ(linha30, (std::vector<std::string>{"11:Base Cálculo FRETE:", "30:   150,00",
                                                 "42:Valor ICMS Frete:", "58:    18,00",
                                                 "67: Aliq:", "74:12,00"}));

    // Porvenza prints no freight line; Olvestre the CIF clause whatever the state.
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET SITUACAO = 'G'");
    F_Nota_Faturada->Q_Nota_Fiscal.Close();
    F_Nota_Faturada->Q_Nota_Fiscal.Open();
    Seleciona({4001});
    Imprime("ex_impressao_nota_saida_porvenza");
    EXPECT_EQ(TextoDaPagina(Pagina(0)).find("FRETE R$"), std::string::npos);
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET SITUACAO = 'G'");
    F_Nota_Faturada->Q_Nota_Fiscal.Close();
    F_Nota_Faturada->Q_Nota_Fiscal.Open();
    Seleciona({4001});
    Imprime("ex_impressao_nota_saida_velunor_olvestre");
    EXPECT_NE(TextoDaPagina(Pagina(0)).find("FRETE R$ 150,00"), std::string::npos);
}

// What passes each form's boxes is left out: titles past the form's boxes,
// classifications past eight on the one-page forms, price-list products
// past twelve.
TEST_F(VelunorTest, TitulosClassificacoesEPautaAlemDoLimiteFicamDeFora) {
    // Thirteen items, one more than the twelve products the price-list block can hold.
    NotaGerada(4001, 3001, 13);
    Titulos(4001, 3001, 10);
    // Classifications 11 to 19, nine of them, so that the one-page forms have to drop the last.
    for (int k = 1; k <= 9; ++k)
        Exec(
            "INSERT INTO VELTA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, "
            "DESCRICAO, CODIGO_CLASSIFICACAO) VALUES (" +
            std::to_string(10 + k) + ", '0201300" + std::to_string(k) + "', 'CARNE " +
            std::to_string(k) + "', '" + std::to_string(10 + k) + "')");
    // Products 1 to 8 get a classification each and all from the ninth on share number 19, so 13
    // items give exactly nine classifications.
    Exec(
        "UPDATE VELTA_VEN.PRODUTO SET ID_CLASSIFICACAO_FISCAL = 10 + LEAST(SEQUENCIAL_PRODUTO, "
        "9)");
    // Every product's price-list price is above its unit price of 12,50.
    Exec("UPDATE VELTA.CONFIG_VELTA SET TABELA_PAUTA = 7");
    for (int p = 1; p <= 13; ++p)
        Exec(
            "INSERT INTO VELTA_VEN.ITEM_PRECO (SEQUENCIAL_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO, "
            "SEQUENCIAL_PRODUTO, PRECO) VALUES (" +
            std::to_string(p) + ", 7, " + std::to_string(p) + ", 14)");
    Exec("UPDATE VELTA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = NULL");
    AbreNotas();

    struct Caso {
        const char* rotina;
        int titulos;          // titles printed of the ten
        int classificacoes;   // classifications printed of the nine
        // A zero says the form prints no such block, which is checked; -1 skips the check.
        int produtosNaPauta;  // price-list products printed of the thirteen (-1: not checked)
    };
    const Caso casos[] = {
        {"ex_impressao_nota_saida_velunor", 5, 8, 12},
        {"ex_impressao_nota_saida_velunor_crivetta", 5, 8, -1},
        {"ex_impressao_nota_saida_velunor_sarnelo", 4, 8, -1},
        {"ex_impressao_nota_saida_velunor_continuo", 4, 9, 12},
        {"ex_impressao_nota_saida_porvenza", 9, 9, 0},
        {"ex_impressao_nota_saida_velunor_olvestre", 6, 9, 0},
    };
    // Counts how often a piece of text occurs, giving 0 when it is absent.
    auto conta = [](const std::string& texto, const std::string& parte) {
        int n = 0;
        for (auto i = texto.find(parte); i != std::string::npos; i = texto.find(parte, i + 1))
            ++n;
        return n;
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotina);
        Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET SITUACAO = 'G'");
        F_Nota_Faturada->Q_Nota_Fiscal.Close();
        F_Nota_Faturada->Q_Nota_Fiscal.Open();
        Seleciona({4001});
        Imprime(c.rotina);
        ASSERT_EQ(F_Nota_Faturada->RDprint.Pages().size(), 1u);
        const std::string texto = TextoDaPagina(Pagina(0));
        // Title t falls due on 31/12/2026 plus t days.
        EXPECT_NE(texto.find("31/12/2026"), std::string::npos);
        // The second title falls due on 02/01/2027 and the tenth on 10/01/2027, so each has a date
        // of its own to look for.
        for (int t = 2; t <= 10; ++t) {
            const std::string vencimento = (t < 10 ? "0" : "") + std::to_string(t) + "/01/2027";
            // The equality works both ways: a title within the limit must be on the page and one
            // past it must not.
            EXPECT_EQ(texto.find(vencimento) != std::string::npos, t <= c.titulos) << "title " << t;
        }
        // As placed: the unlimited lists run on over what is below them.
        auto colocado = [this](const std::string& parte) {
            for (const textprint::PlacedText& t : Pagina(0).Texts())
                if (t.text.find(parte) != std::string::npos)
                    return true;
            return false;
        };
        for (int k = 1; k <= 9; ++k)
            EXPECT_EQ(colocado(std::to_string(10 + k) + "-0201300" + std::to_string(k)),
                      k <= c.classificacoes)
                << "classification " << k;
        if (c.produtosNaPauta >= 0) {
            // The block's heading appears once, however many products follow, and not at all on a
            // form without the block.
            EXPECT_EQ(conta(texto, "Pauta Fiscal:"), c.produtosNaPauta > 0 ? 1 : 0);
            // Each listed product shows its price of 14,00 once. The count covers the whole page,
            // so no other amount in this note may contain those characters.
            EXPECT_EQ(conta(texto, "14,00"), c.produtosNaPauta);
        }
    }
}

// The main form's amount in words takes three rows of 80 from row 25 at
// most, and the titles start on its last row.
TEST_F(VelunorTest, ExtensoDeTresLinhasNoMaximoEOsTitulosNaUltima) {
    NotaGerada(4001, 3001, 2);
    AbreNotas();
    struct Caso {
        const char* valor;
        int linhas;  // rows of the amount in words
    };
    // The small amount fits on one row; the large one is long enough in words to need all three.
    for (const Caso& c : {Caso{"25", 1}, Caso{"777777777777.77", 3}}) {
        SCOPED_TRACE(c.valor);
        Exec(std::string("UPDATE VELTA_MAT.NOTA_SAIDA SET SITUACAO = 'G', VALOR_TOTAL = ") +
             c.valor);
        Exec(std::string("UPDATE VELTA_FIN.TITULO_RECEBER SET VALOR = ") + c.valor);
        F_Nota_Faturada->Q_Nota_Fiscal.Close();
        F_Nota_Faturada->Q_Nota_Fiscal.Open();
        Seleciona({4001});
        Imprime("ex_impressao_nota_saida_velunor");
        std::vector<int> linhas;
        std::string extenso;
        // The window reaches row 28, one past the three allowed, so that a fourth row of words
        // would be caught.
        for (const textprint::PlacedText& t : Pagina(0).Texts())
            if (t.column == 14 && t.row >= 25 && t.row <= 28) {
                linhas.push_back(t.row);
                extenso += t.text;
            }
        std::vector<int> esperadas;
        for (int l = 0; l < c.linhas; ++l)
            esperadas.push_back(25 + l);
        EXPECT_EQ(linhas, esperadas);
        if (c.linhas == 3) {
            // Two full rows of 80 hold 160 characters, so more than that proves the third row is
            // really used.
            EXPECT_GT(extenso.size(), 160u);
        }
        // The last row of words is 25 for the short amount and 27 for the long one, and the first
        // title's due date moves with it.
        EXPECT_EQ(Em(Pagina(0), 24 + c.linhas, 123, 10), "31/12/2026");
    }
}

// Amounts binary floating point cannot hold carried from the full page to
// the next: each item prints its own cents, the carry lines the exact sum of
// the page (0,10 + 0,20 + 23 x 33,33), the stub the note's total.
TEST_F(VelunorTest, OContinuoTransportaACadaCentavoASomaExataDosItens) {
    Exec("UPDATE VELTA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = NULL");
    // Twenty-six items, so that 25 fill the first page and the last one stands alone on the
    // second.
    NotaGerada(4190, 3001, 26);
    // Each item weighs 10: its total is ten times its unit price.
    Exec(
        "UPDATE VELTA_VEN.ITEM_SAIDA_PRODUTO SET VALOR_UNITARIO = 3.333 WHERE "
        "SEQUENCIAL_NOTA_SAIDA = 4190");
    // An item's key is the note's key times 100 plus its position: 419001 is the first and 419026
    // the last.
    Exec(
        "UPDATE VELTA_VEN.ITEM_SAIDA_PRODUTO SET VALOR_UNITARIO = 0.01 WHERE "
        "SEQUENCIAL_ITEM_SAIDA_PRODUTO = 419001");
    Exec(
        "UPDATE VELTA_VEN.ITEM_SAIDA_PRODUTO SET VALOR_UNITARIO = 0.02 WHERE "
        "SEQUENCIAL_ITEM_SAIDA_PRODUTO = 419002");
    Exec(
        "UPDATE VELTA_VEN.ITEM_SAIDA_PRODUTO SET VALOR_UNITARIO = 100.01 WHERE "
        "SEQUENCIAL_ITEM_SAIDA_PRODUTO = 419026");
    // Runs after the prices have changed and before the title takes its value from the note's
    // VALOR_TOTAL.
    Exec("BEGIN VELTA_VEN.PKG_NOTA_SAIDA.TRIBUTACAO(4190); END;");
    Exec(
        "UPDATE VELTA_FIN.TITULO_RECEBER SET VALOR = (SELECT VALOR_TOTAL FROM "
        "VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 4190) WHERE "
        "SEQUENCIAL_TITULO_RECEBER = 4190");
    AbreNotas();
    Seleciona({4190});
    Imprime("ex_impressao_nota_saida_velunor_continuo");
    const auto& paginas = F_Nota_Faturada->RDprint.Pages();
    ASSERT_EQ(paginas.size(), 2u);
    // Tests the end of a row without its trailing blanks. The length is checked first, because the
    // subtraction would wrap round on a row shorter than the ending.
    const auto termina = [](const std::string& linha, const std::string& fim) {
        const std::string t = rtl::TrimRight(linha);
        return t.size() >= fim.size() && t.compare(t.size() - fim.size(), fim.size(), fim) == 0;
    };
    // The blanks before each amount belong to the search: they keep 0,10 from being found inside a
    // larger figure.
    EXPECT_NE(paginas[0].Row(28).find("      0,10"), std::string::npos) << paginas[0].Row(28);
    EXPECT_NE(paginas[0].Row(29).find("      0,20"), std::string::npos) << paginas[0].Row(29);
    EXPECT_NE(paginas[0].Row(52).find("     33,33"), std::string::npos) << paginas[0].Row(52);
    EXPECT_TRUE(Colocado(paginas[0], 53, 10, "A TRANSPORTAR....           766,89"));
    EXPECT_TRUE(termina(paginas[1].Row(28), "DE TRANSPORTE....           766,89"))
        << paginas[1].Row(28);
    // The last item is worth 10 x 100,01 = 1.000,10, and with the 766,89 brought forward it makes
    // the total of 1.766,99 looked for below.
    EXPECT_NE(paginas[1].Row(29).find("  1.000,10"), std::string::npos) << paginas[1].Row(29);
    EXPECT_NE(TextoDaPagina(paginas[1]).find("1.766,99"), std::string::npos);
}

}  // namespace

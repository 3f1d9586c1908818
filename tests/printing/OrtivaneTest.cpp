// The Ortivane family of invoice forms from the invoiced-notes screen: the
// printer asked first and one job for every note, the number that skips
// six zeros, the body-text row by item count, the set-up of OrtivaneNorte
// cancelled, and the plant lines and due dates chosen by company and
// category from the layout's settings.

#include <gtest/gtest.h>

#include <regex>

#include "NotasFixture.h"
#include "printing/nota_saida/NotaOrtivane.h"
#include "printing/nota_saida/U_Impressao_Nota_Saida_Ortivane.h"
#include "printing/nota_saida/U_Impressao_Nota_Saida_OrtivaneNorte.h"

using namespace velta;
using namespace velta::test;

namespace {

// The page text with the exit time (the server's clock) as "hh:nn".
std::string SemHora(const std::string& texto) {
    // The replacement is as wide as the time, five characters, so the columns of the golden text
    // do not move: "14:05" becomes "hh:nn". The word boundaries keep longer digit groups from
    // being cut into.
    return std::regex_replace(texto, std::regex("\\b[0-2][0-9]:[0-5][0-9]\\b"), "hh:nn");
}

// Each test names its layout in the configuration and prints through the screen's own button, so
// the choice by name is exercised too. The plant lines come from environment variables, which
// belong to the whole process and not to the fixture.
class OrtivaneTest : public NotasTest {
protected:
    void SetUp() override {
        NotasTest::SetUp();
        // Taking the addresses keeps both layouts linked into the test program, since the tests
        // otherwise refer to them only by name in a configuration column.
        ASSERT_NE(reinterpret_cast<void*>(&ex_impressao_nota_saida_ortivane), nullptr);
        ASSERT_NE(reinterpret_cast<void*>(&ex_impressao_nota_saida_ortivanenorte), nullptr);
        for (const char* nome :
             {"ORTIVANENORTE_ABATE_1_EMPRESA=1", "ORTIVANENORTE_ABATE_1_CATEGORIA_ABAIXO=210",
              "ORTIVANENORTE_ABATE_1_LINHA_1=GADO ABATIDO NO FRIGORIFICO ORTIVANE NORTE LTDA",
              "ORTIVANENORTE_ABATE_1_LINHA_2=ARAGUAINA - TO - CNPJ 11.222.333/0001-81",
              "ORTIVANE_ABATE_1_EMPRESA=1", "ORTIVANE_ABATE_1_CATEGORIA_ABAIXO=210",
              "ORTIVANE_ABATE_1_LINHA_1=GADO ABATIDO NO FRIGORIFICO ORTIVANE LTDA",
              "ORTIVANE_ABATE_1_LINHA_2=BARRETOS - SP - CNPJ 22.333.444/0002-62"}) {
            const std::string par(nome);
            // Splits at the first equals sign and adds the prefix: "ORTIVANE_ABATE_1_EMPRESA=1"
            // sets VELTA_ORTIVANE_ABATE_1_EMPRESA to "1". The key is remembered so that TearDown
            // can unset it.
            const auto igual = par.find('=');
            const std::string chave = "VELTA_" + par.substr(0, igual);
            setenv(chave.c_str(), par.substr(igual + 1).c_str(), 1);
            chaves_.push_back(chave);
        }
        Exec(
            "INSERT INTO VELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, "
            "SERIE, ESPECIE) VALUES (209, 'VENDA ABATE', '1', 'NF')");
        Exec(
            "INSERT INTO VELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) "
            "VALUES (2, 'COBRANCA', 'CO')");
    }
    void TearDown() override {
        // Without this the settings would stay in the environment for later tests of the same
        // process.
        for (const std::string& c : chaves_)
            unsetenv(c.c_str());
        NotasTest::TearDown();
    }
    void Layout(const std::string& nome) {
        Exec("UPDATE VELTA.CONFIG_VELTA SET IMPRIME_NOTA_SAIDA = '" + nome + "'");
    }
    void Sequencia(double ultimo) {
        // Inserts the company's sequence row, so a test calls it once. The cast to an integer
        // keeps the decimals of std::to_string out of the SQL.
        Exec(
            "INSERT INTO VELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES "
            "(1, " +
            std::to_string(static_cast<long long>(ultimo)) + ")");
    }
    std::vector<std::string> chaves_;
};

TEST_F(OrtivaneTest, PerguntaAImpressoraEImprimeTodasAsNotasNumTrabalho) {
    Layout("ex_impressao_nota_saida_ortivane");
    Sequencia(999999);
    NotaGerada(4001, 3001, 3, 1234.5);
    NotaGerada(4002, 3002, 2);
    Exec(
        "UPDATE VELTA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'MERCADORIA RESFRIADA "
        "TRANSPORTADA EM CAMINHAO FRIGORIFICO COM TEMPERATURA CONTROLADA ABAIXO DE SETE GRAUS', "
        "SEQUENCIAL_CATEGORIA_PEDIDO = 209 WHERE SEQUENCIAL_NOTA_SAIDA = 4001");
    AbreNotas();
    Seleciona({4001, 4002});
    // This layout asks for the printer in a dialog of its own, which is why the job below counts
    // no set-up.
    ui->ExpectPrinterDialog();
    Click(F_Nota_Faturada->b_imprime_nota);

    // One million ends in six zeros: the note gets one million and one.
    EXPECT_EQ(Estado(4001), "1000001 I");
    EXPECT_EQ(Estado(4002), "1000002 I");
    EXPECT_EQ(registro->impressoes, 1);
    EXPECT_EQ(registro->setups, 0);
    const textprint::TextPrinter& rd = F_Nota_Faturada->RDprint4;
    ASSERT_EQ(rd.Pages().size(), 2u);
    EXPECT_EQ(rd.Pages()[0].Setup().columns, 96);
    const textprint::Page& p = rd.Pages()[0];
    // The form has room for six digits, so 1000001 is printed as 000001, at the top and again at
    // the foot of the page.
    EXPECT_EQ(p.Row(3).substr(85), "000001");
    EXPECT_EQ(p.Row(62).substr(85), "000001");
    // Three items: the body text from row 35.
    EXPECT_EQ(p.Row(35).substr(10, 20), "MERCADORIA RESFRIADA");
    EXPECT_EQ(p.Row(57), "GADO ABATIDO NO FRIGORIFICO ORTIVANE LTDA");
    // The text and the styled runs have separate golden files, so a change of style alone is
    // caught too.
    ComparaGolden("ortivane_nota.txt", SemHora(rd.Text()));
    ComparaGolden("ortivane_nota.estilos", EstilosDasPaginas(rd));
}

// The notes of the job are stored before it goes to the printer.
TEST_F(OrtivaneTest, NumeroGuardadoAntesDeIrParaAImpressora) {
    Layout("ex_impressao_nota_saida_ortivane");
    Sequencia(122);
    NotaGerada(4001, 3001, 1);
    AbreNotas();
    // The condition "1 = 1" matches whichever sequence row is updated. The state joins the note
    // with the company's last number: "4001 G 122" before, "123 I 123" once stored, so both must
    // change together.
    FalhasDaEntrega({"VELTA_MAT__NOTA_SAIDA_SEQUENCIA", "1 = 1",
                     [this] { return Estado(4001) + " " + UltimoNumero(); }, "4001 G 122",
                     "123 I 123", "000123", "notas 000123",
                     [this](const std::string& erro) {
                         // This runs once for each stage of the failure check, so the selection
                         // and the printer dialog are set up anew every time. A message is queued
                         // only when an error is expected, as on the final reprint there is none.
                         Seleciona({4001});
                         ui->ExpectPrinterDialog();
                         if (!erro.empty())
                             ui->ExpectMessageContaining(erro);
                         Click(F_Nota_Faturada->b_imprime_nota);
                     }});
}

TEST_F(OrtivaneTest, ImpressoraCanceladaNaoImprimeNemNumera) {
    Layout("ex_impressao_nota_saida_ortivane");
    Sequencia(122);
    NotaGerada(4001, 3001, 1);
    AbreNotas();
    Seleciona({4001});
    // Cancelling the printer dialog has to end the run before a number is stored or a job is sent.
    ui->ExpectPrinterDialog().Cancel();
    Click(F_Nota_Faturada->b_imprime_nota);
    EXPECT_EQ(Estado(4001), "4001 G");
    EXPECT_EQ(registro->impressoes, 0);
}

TEST_F(OrtivaneTest, LinhaDoCorpoPelaQuantidadeDeItens) {
    Layout("ex_impressao_nota_saida_ortivane");
    struct Caso {
        int itens, linha;
    };
    // The row does not simply grow with the items: 9 items put the text on row 35, 10 move it up
    // to 29, 11 down to 36 and 14 to 37.
    const Caso casos[] = {{9, 35}, {10, 29}, {11, 36}, {14, 37}};
    int id = 4001;
    for (const Caso& c : casos)
        NotaGerada(id++, 3001, c.itens);
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'CORPO'");
    Sequencia(122);
    AbreNotas();
    // Goes back to the first key, so the notes are printed in the order they were created and each
    // meets its own case.
    id = 4001;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.itens);
        Seleciona({id++});
        ui->ExpectPrinterDialog();
        Click(F_Nota_Faturada->b_imprime_nota);
        EXPECT_EQ(F_Nota_Faturada->RDprint4.Pages()[0].Row(c.linha).substr(10), "CORPO");
    }
    // Number 123 on the form.
    EXPECT_EQ(Estado(4001), "123 I");
}

TEST_F(OrtivaneTest, OrtivaneNorteComSetupCanceladoNaoSelecionaNemMarca) {
    Layout("ex_impressao_nota_saida_ortivanenorte");
    Sequencia(122);
    NotaGerada(4001, 3001, 1);
    AbreNotas();
    Seleciona({4001});
    // The refusal comes from the print service's set-up here, not from a printer dialog. The
    // set-up is still counted as asked.
    registro->cancelaSetup = true;
    Click(F_Nota_Faturada->b_imprime_nota);
    EXPECT_EQ(registro->setups, 1);
    EXPECT_EQ(registro->impressoes, 0);
    EXPECT_EQ(Estado(4001), "4001 G");
}

TEST_F(OrtivaneTest, OrtivaneNorteLinhasDoAbateEVencimentos) {
    Layout("ex_impressao_nota_saida_ortivanenorte");
    Sequencia(122);
    NotaGerada(4001, 3001, 2);
    NotaGerada(4002, 3002, 2);
    Exec(
        "UPDATE VELTA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 209 WHERE "
        "SEQUENCIAL_NOTA_SAIDA = 4001");
    Exec(
        "UPDATE VELTA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 1 WHERE "
        "SEQUENCIAL_NOTA_SAIDA = 4002");
    Exec("UPDATE VELTA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 2");
    AbreNotas();
    Seleciona({4001, 4002});
    Click(F_Nota_Faturada->b_imprime_nota);
    EXPECT_EQ(Estado(4001), "123 I");
    EXPECT_EQ(Estado(4002), "124 I");
    // This layout prints on RDprint with 166 columns, while the other one uses RDprint4 with 96.
    const textprint::TextPrinter& rd = F_Nota_Faturada->RDprint;
    ASSERT_EQ(rd.Pages().size(), 2u);
    EXPECT_EQ(rd.Pages()[0].Setup().columns, 166);
    // Company 1, category 209: plant lines on 56-57, the due dates on 55.
    EXPECT_EQ(rd.Pages()[0].Row(55), "Venc. 31/12/2026");
    EXPECT_EQ(rd.Pages()[0].Row(56), "GADO ABATIDO NO FRIGORIFICO ORTIVANE NORTE LTDA");
    ComparaGolden("ortivanenorte_nota.txt", SemHora(rd.Text()));
}

TEST_F(OrtivaneTest, OrtivaneNorteCategoria210SemAbateVencimentosNaLinha57) {
    Layout("ex_impressao_nota_saida_ortivanenorte");
    Sequencia(122);
    Exec(
        "INSERT INTO VELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, "
        "SERIE, ESPECIE) VALUES (210, 'VENDA', '1', 'NF')");
    NotaGerada(4001, 3001, 2);
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 210");
    Exec("UPDATE VELTA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 2");
    AbreNotas();
    Seleciona({4001});
    Click(F_Nota_Faturada->b_imprime_nota);
    // The configured limit of 210 is exclusive: category 209 gets the plant lines, 210 does not.
    // Row 56 then stays empty and the due date stands on row 57 instead of 55.
    const textprint::Page& p = F_Nota_Faturada->RDprint.Pages()[0];
    EXPECT_EQ(p.Row(56), "");
    EXPECT_EQ(p.Row(57), "Venc. 31/12/2026");
}

TEST(QuebraTexto, QuebraEmBrancosETabulacoes) {
    // "AAA BBB" is exactly 7 characters and still fits. A word longer than the width is kept whole
    // on its own line, and a text of blanks gives no line at all.
    EXPECT_EQ(printing::QuebraTexto("AAA BBB\tCCC", 7),
              (std::vector<std::string>{"AAA BBB", "CCC"}));
    EXPECT_EQ(printing::QuebraTexto("PALAVRAGRANDE X", 5),
              (std::vector<std::string>{"PALAVRAGRANDE", "X"}));
    EXPECT_TRUE(printing::QuebraTexto("   ", 5).empty());
}

}  // namespace

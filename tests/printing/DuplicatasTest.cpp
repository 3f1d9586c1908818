// Trade bills from the invoiced-notes screen: the text-file bills (bytes
// against a golden file, titles marked only once the file was spooled), the
// Lomberica bills of key 2 with their special conditions and set-up, the
// Aldroveno bills with their index, and the document masks.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "NotasFixture.h"
#include "framework/global/KeyLists.h"
#include "platform/rtl/SysUtils.h"
#include "printing/duplicata/Duplicatas.h"
#include "printing/duplicata/U_Impressao_Duplicata_Aldroveno.h"
#include "printing/duplicata/U_Impressao_Duplicata_Lomberica.h"
#include "printing/duplicata/U_Impressao_Duplicata_Quessado.h"
#include "printing/duplicata/U_Impressao_Duplicata_Sinclove.h"
#include "printing/duplicata/U_Impressao_Duplicata_Vardomelense.h"

using namespace velta;
using namespace velta::test;

namespace {

class DuplicatasTest : public NotasTest {
protected:
    void SetUp() override {
        NotasTest::SetUp();
        ASSERT_NE(reinterpret_cast<void*>(&ex_impressao_duplicata_quessado), nullptr);
        ASSERT_NE(reinterpret_cast<void*>(&ex_impressao_duplicata_sinclove), nullptr);
        ASSERT_NE(reinterpret_cast<void*>(&ex_impressao_duplicata_vardomelense), nullptr);
        ASSERT_NE(reinterpret_cast<void*>(&ex_impressao_duplicata_lomberica), nullptr);
        ASSERT_NE(reinterpret_cast<void*>(&ex_impressao_duplicata_aldroveno), nullptr);
        // The text file goes to this test's own folder.
        pasta_ = ::testing::TempDir() + "dup-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        std::filesystem::create_directories(pasta_);
        setenv("VELTA_PASTA_DUPLICATAS", pasta_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("VELTA_PASTA_DUPLICATAS");
        std::filesystem::remove_all(pasta_);
        NotasTest::TearDown();
    }
    void Rotina(const std::string& nome) {
        Exec("UPDATE VELTA.CONFIG_VELTA SET IMPRIME_DUPLICATA = '" + nome + "'");
    }
    std::string Situacao(int titulo) {
        return Scalar(
                   "SELECT SITUACAO_DUPLICATA FROM VELTA_FIN.TITULO_RECEBER WHERE "
                   "SEQUENCIAL_TITULO_RECEBER = " +
                   std::to_string(titulo))
            .AsString();
    }
    // Two notes of the load, their titles of 1 234,56 and 98 765,43 (the
    // second already printed).
    void DuasNotas() {
        NotaGerada(4001, 3001, 1);
        NotaGerada(4002, 3002, 1);
        Exec(
            "UPDATE VELTA_FIN.TITULO_RECEBER SET VALOR = 1234.56, DATA_EMISSAO = "
            "TO_DATE('01/12/2026', 'DD/MM/YYYY') WHERE SEQUENCIAL_TITULO_RECEBER = 4001");
        Exec(
            "UPDATE VELTA_FIN.TITULO_RECEBER SET VALOR = 98765.43, SITUACAO_DUPLICATA = 'I', "
            "DATA_EMISSAO = TO_DATE('01/12/2026', 'DD/MM/YYYY') WHERE "
            "SEQUENCIAL_TITULO_RECEBER = 4002");
    }
    std::string pasta_;
};

TEST_F(DuplicatasTest, QuessadoEscreveOArquivoDaImpressoraEMarcaDepoisDoSpool) {
    DuasNotas();
    Rotina("ex_impressao_duplicata_quessado");
    AbreNotas();
    Seleciona({4001, 4002});
    Click(F_Nota_Faturada->b_imprime_duplicata);

    ASSERT_EQ(registro->impressoes, 1);
    const std::string& b = registro->bytes;
    ComparaGolden("quessado_duplicatas.bin", b);
    // ESC SI at each bill, ESC DC2 once after the last, CR LF line ends.
    EXPECT_EQ(b.substr(0, 4), "\x1b\x0f\r\n");
    EXPECT_EQ(b.substr(b.size() - 4), "\x1b\x12\r\n");
    std::vector<std::string> linhas;
    std::size_t inicio = 0;
    for (std::size_t fim; (fim = b.find("\r\n", inicio)) != std::string::npos; inicio = fim + 2)
        linhas.push_back(b.substr(inicio, fim - inicio));
    EXPECT_EQ(inicio, b.size()) << "every line ends in CR LF";
    ASSERT_EQ(linhas.size(), 2u * 36 + 1);
    EXPECT_EQ(linhas[36], "\x1b\x0f");
    EXPECT_EQ(linhas[10].substr(38, 6), "004001");
    EXPECT_NE(linhas[10].find("1.234,56"), std::string::npos);
    EXPECT_EQ(linhas[21].substr(47, 12), "MIL DUZENTOS");
    // The file stays in the configured folder with the same bytes.
    EXPECT_EQ(F_Nota_Faturada->F.rfind(pasta_, 0), 0u);
    EXPECT_EQ(LeArquivo(F_Nota_Faturada->F), b);
    // G becomes I; a title printed before stays I.
    EXPECT_EQ(Situacao(4001), "I");
    EXPECT_EQ(Situacao(4002), "I");
}

// The titles are marked before the file goes to the printer: a spool that
// refuses it leaves them marked, and says so.
TEST_F(DuplicatasTest, UmSpoolRecusadoDeixaOsTitulosMarcadosEDiz) {
    DuasNotas();
    Rotina("ex_impressao_duplicata_quessado");
    AbreNotas();
    Seleciona({4001});
    F_Nota_Faturada->RDPrintDup.SubmitProgram = "/nonexistent/velta-lp";
    ui->ExpectMessageContaining(
        "could not start the print program '/nonexistent/velta-lp': No such file or directory. "
        "Ficaram gravados como impressos, com seus números: duplicatas 3001-1;");
    Click(F_Nota_Faturada->b_imprime_duplicata);
    EXPECT_EQ(Situacao(4001), "I");
}

TEST_F(DuplicatasTest, TitulosMarcadosAntesDeIremParaAImpressora) {
    DuasNotas();
    Rotina("ex_impressao_duplicata_quessado");
    AbreNotas();
    FalhasDaEntrega({"VELTA_FIN__TITULO_RECEBER", "NEW.SITUACAO_DUPLICATA = 'I'",
                     [this] { return Situacao(4001); }, "G", "I", "3001-1", "duplicatas 3001-1",
                     [this](const std::string& erro) {
                         if (!erro.empty())
                             ui->ExpectMessageContaining(erro);
                         Seleciona({4001});
                         Click(F_Nota_Faturada->b_imprime_duplicata);
                     }});
}

TEST_F(DuplicatasTest, SemNotasNaChave0OArquivoSoTemOFimDoCondensadoEVaiAImpressora) {
    AbreNotas();
    LimpaClausulaIn(0);
    ex_impressao_duplicata_quessado(&F_Nota_Faturada);
    EXPECT_EQ(registro->impressoes, 1);
    EXPECT_EQ(registro->bytes, "\x1b\x12\r\n");
}

TEST_F(DuplicatasTest, SincloveEVardomelenseTemSuasLinhasEVardomelenseNaoMarca) {
    DuasNotas();
    AbreNotas();
    LimpaClausulaIn(0);
    InsereClausulaIn(0, rtl::Variant(4001));
    ex_impressao_duplicata_sinclove(&F_Nota_Faturada);
    Exec("UPDATE VELTA_FIN.TITULO_RECEBER SET SITUACAO_DUPLICATA = 'G'");
    Exec("UPDATE VELTA_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 1");
    Exec(
        "INSERT INTO VELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES "
        "(1, 'CARTEIRA', 'CA')");
    ex_impressao_duplicata_vardomelense(&F_Nota_Faturada);
    ASSERT_EQ(registro->impressoes, 2);
    ComparaGolden("sinclove_vardomelense_duplicatas.bin", registro->bytes);
    EXPECT_EQ(Situacao(4001), "G");
}

class DuplicataLombericaTest : public DuplicatasTest {
protected:
    void SetUp() override {
        DuplicatasTest::SetUp();
        DuasNotas();
        Exec(
            "UPDATE VELTA_FIN.TITULO_RECEBER SET SITUACAO_DUPLICATA = 'G', DATA_EMISSAO = "
            "TO_DATE('01/12/2026', 'DD/MM/YYYY')");
        Exec(
            "INSERT INTO VELTA_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, "
            "SEQUENCIAL_TITULO_RECEBER, OBSERVACAO1, OBSERVACAO2, OBSERVACAO3, OBSERVACAO4) "
            "VALUES (1, 4001, 'A', 'LOTE 7', 'X', 12.5)");
        AbreNotas();
        // Key 2 is filled as the outside caller fills it.
        LimpaClausulaIn(2);
        InsereClausulaIn(2, rtl::Variant(4001));
        InsereClausulaIn(2, rtl::Variant(4002));
        F_Nota_Faturada->VerificouCondEspeciais = false;
    }
};

TEST_F(DuplicataLombericaTest, PerguntaAsCondicoesUmaVezEMarcaCadaTituloDepoisDoSetup) {
    ui->ExpectInput("").Answer("5,00%");
    ex_impressao_duplicata_lomberica(&F_Nota_Faturada);
    EXPECT_EQ(registro->setups, 2);
    EXPECT_EQ(registro->impressoes, 2);
    EXPECT_EQ(Situacao(4001), "I");
    EXPECT_EQ(Situacao(4002), "I");
    const textprint::TextPrinter& rd = F_Nota_Faturada->RDPrintDup;
    ASSERT_EQ(rd.Pages().size(), 1u);
    EXPECT_EQ(rd.Pages()[0].Setup().rows, 36);
    // The page of the last bill: the line at column 38 in 17 cpi, whole.
    bool condicoes = false;
    for (const textprint::PlacedText& t : rd.Pages()[0].Texts())
        condicoes |= t.row == 14 && t.column == 38 &&
                     t.text == "APOS VCTO COBRAR COMIS.DE PERMANEN.DE 5,00% AO MES ";
    EXPECT_TRUE(condicoes);
    ComparaGolden("lomberica_duplicata.txt", rd.Text());

    // A second call asks again (the callers clear the flag).
    F_Nota_Faturada->VerificouCondEspeciais = false;
    ui->ExpectInput("").Answer("  ");
    ex_impressao_duplicata_lomberica(&F_Nota_Faturada);
    EXPECT_EQ(rtl::Trim(F_Nota_Faturada->RDPrintDup.Pages()[0].Row(14)), "");
}

TEST_F(DuplicataLombericaTest, UmSetupCanceladoDeixaOTituloGerado) {
    registro->cancelaSetup = true;
    ui->ExpectInput("").Answer("3%");
    ex_impressao_duplicata_lomberica(&F_Nota_Faturada);
    EXPECT_EQ(registro->setups, 2);
    EXPECT_EQ(registro->impressoes, 0);
    EXPECT_EQ(Situacao(4001), "G");
    EXPECT_EQ(F_Nota_Faturada->CondEspeciais, "APOS VCTO COBRAR COMIS.DE PERMANEN.DE 3% AO MES");
}

TEST_F(DuplicataLombericaTest, TituloMarcadoAntesDeIrParaAImpressora) {
    LimpaClausulaIn(2);
    InsereClausulaIn(2, rtl::Variant(4001));
    FalhasDaEntrega({"VELTA_FIN__TITULO_RECEBER", "NEW.SITUACAO_DUPLICATA = 'I'",
                     [this] { return Situacao(4001); }, "G", "I", "3001-1", "duplicatas 3001-1",
                     [this](const std::string& erro) {
                         F_Nota_Faturada->VerificouCondEspeciais = false;
                         ui->ExpectInput("").Answer("5,00%");
                         EsperaErro([this] { ex_impressao_duplicata_lomberica(&F_Nota_Faturada); },
                                    erro);
                     }});
}

TEST_F(DuplicataLombericaTest, UmaVisualizacaoNaoMarca) {
    registro->ligaPreview = true;
    ui->ExpectInput("").Answer("5,00%");
    ex_impressao_duplicata_lomberica(&F_Nota_Faturada);
    EXPECT_EQ(registro->previews, 2);
    EXPECT_EQ(Situacao(4001), "G");
}

TEST_F(DuplicatasTest, AldrovenoMultiplicaPeloIndiceEUsaOFator1SemIndice) {
    NotaGerada(4001, 3001, 1);
    NotaGerada(4002, 3002, 1);
    Exec(
        "UPDATE VELTA_FIN.TITULO_RECEBER SET VALOR = 1000, DATA_EMISSAO = "
        "TO_DATE('01/12/2026', 'DD/MM/YYYY')");
    Exec("INSERT INTO VELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (7, 'DOLAR')");
    Exec(
        "INSERT INTO VELTA_FIN.VALOR_INDICE_DIA (CODIGO_INDICE, DATA, VALOR) VALUES (7, "
        "TO_DATE('01/11/2026', 'DD/MM/YYYY'), 1.5)");
    Exec(
        "UPDATE VELTA_FIN.TITULO_RECEBER SET CODIGO_INDICE = 7 WHERE "
        "SEQUENCIAL_TITULO_RECEBER = 4001");
    AbreNotas();
    LimpaClausulaIn(1);
    InsereClausulaIn(1, rtl::Variant(4001));
    ex_impressao_duplicata_aldroveno(&F_Nota_Faturada);
    const textprint::TextPrinter& rd = F_Nota_Faturada->RDPrintDup;
    ASSERT_EQ(rd.Pages().size(), 1u);
    EXPECT_EQ(rd.Pages()[0].Row(12).substr(29, 10), "  1.500,00");
    EXPECT_NE(rd.Pages()[0].Row(24).find("MIL E QUINHENTOS REAIS"), std::string::npos);
    ComparaGolden("aldroveno_duplicata.txt", rd.Text());

    LimpaClausulaIn(1);
    InsereClausulaIn(1, rtl::Variant(4002));
    ex_impressao_duplicata_aldroveno(&F_Nota_Faturada);
    EXPECT_EQ(F_Nota_Faturada->RDPrintDup.Pages()[0].Row(12).substr(29, 10), "  1.000,00");
    // Nothing is marked.
    EXPECT_EQ(Situacao(4001), "G");
    EXPECT_EQ(registro->impressoes, 2);
}

TEST(MascarasDuplicata, CnpjECpfComZerosAEsquerda) {
    struct Caso {
        const char* texto;
        bool cnpj;
        const char* esperado;
    };
    for (const Caso& c : {Caso{"123.456.789-0", false, "012.345.678-90"},
                          Caso{"1.234.567/0001-9", true, "00.123.456/7000-19"},
                          Caso{"11222333000181", true, "11.222.333/0001-81"},
                          Caso{"ISENTO", true, "ISENTO"}, Caso{"", false, ""}})
        EXPECT_EQ(c.cnpj ? printing::FormataCnpjDuplicata(c.texto)
                         : printing::FormataCpfDuplicata(c.texto),
                  c.esperado)
            << c.texto;
}

// With a folder printer the job's picture is its bills as printed: one
// page a bill, their text readable (pdftotext), not a blank page.
TEST_F(DuplicatasTest, AFolderPrinterPicturesTheBillsAsTheyArePrinted) {
    setenv("VELTA_PRINT_FOLDER", (pasta_ + "impressos").c_str(), 1);
    DuasNotas();
    Rotina("ex_impressao_duplicata_quessado");
    AbreNotas();
    Seleciona({4001, 4002});
    Click(F_Nota_Faturada->b_imprime_duplicata);
    unsetenv("VELTA_PRINT_FOLDER");
    ASSERT_EQ(registro->impressoes, 1);
    const std::string texto = TextoDoPdf(registro->figura);
    EXPECT_EQ(std::count(texto.begin(), texto.end(), '\f'), 2) << texto;
    for (const char* visto : {"004001", "1.234,56", "004002", "98.765,43", "MIL DUZENTOS"})
        EXPECT_NE(texto.find(visto), std::string::npos) << visto << "\n" << texto;
}

}  // namespace

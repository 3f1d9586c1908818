// The web issuer's hand-off (TF_NFe.gerarNFe): the file of kind "F" with its
// name, encoding, line ends, numbering and stored copies; the documents left
// out and their dialog; issuer type 1 with the conference report and the
// offer to open the issuer; an unwritable folder; golden blocks.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "NFeArquivoFixture.h"
#include "database/demo/DemoDatabase.h"
#include "edoc/nfe_file/U_NFe_Arquivo.h"
#include "edoc/nfe_file/U_NFe_Msg.h"
#include "framework/reports/U_Preview.h"
#include "platform/os/Shell.h"
#include "platform/ui/Application.h"
#include "support/db/TestDatabase.h"

namespace nfe_teste {

// Looks only at the top level of the folder and returns subfolders as well as files, in whatever
// order the file system gives. Tests that read nomes[0] therefore check first that there is
// exactly one entry.
std::vector<std::string> NFeArquivoTest::Arquivos() const {
    std::vector<std::string> nomes;
    for (const auto& e : std::filesystem::directory_iterator(pasta.Path()))
        nomes.push_back(e.path().filename().string());
    return nomes;
}

namespace {

using velta::test::Click;

// Value-initialised, so the entries after the given keys stay 0. Nothing checks the length here:
// the list must fit in TNronf, and the number of keys is passed to gerarNFe separately.
TNronf Chaves(std::initializer_list<int> chaves) {
    TNronf n{};
    int i = 0;
    for (int c : chaves)
        n[i++] = c;
    return n;
}

// Works on its own copy and swaps one character for one, so offsets and length stay the same. A CR
// followed by LF would come out as two line ends.
std::string ComoLinhas(std::string texto) {
    for (char& c : texto)
        if (c == '\r')
            c = '\n';
    return texto;
}

// Compares with the golden file (VELTA_UPDATE_GOLDEN=1 writes it); CRs are
// kept as line ends of the golden file.
void ConfereGolden(const std::string& atual, const std::string& nome) {
    // The mere presence of the variable switches to writing, whatever its value. In that mode
    // nothing is compared, so a run that updates the golden files proves nothing about them.
    // Binary mode keeps the line ends as they are on every platform.
    const std::string caminho = std::string(VELTA_NFE_GOLDEN) + "/" + nome;
    if (std::getenv("VELTA_UPDATE_GOLDEN")) {
        std::ofstream(caminho, std::ios::binary) << ComoLinhas(atual);
        return;
    }
    EXPECT_EQ(ComoLinhas(atual), Le(caminho)) << "golden " << nome;
}

TEST(NFeArquivoTexto, FieldRulesOfTheFile) {
    using namespace ::nfe_arquivo;
    // Halves move away from zero on the decimal value as written: 2.675 is stored slightly below
    // itself in binary and must still give 2.68, and -2.675 gives -2.68. A result that rounds to
    // zero loses its minus sign (-0.004 and -0.0 give 0.00), and large values are written out
    // without an exponent (1e14).
    const std::pair<double, const char*> decimais[] = {
        {0, "0.00"},       {2.675, "2.68"},    {-2.675, "-2.68"},
        {1250, "1250.00"}, {0.004, "0.00"},    {-0.004, "0.00"},
        {0.005, "0.01"},   {99.995, "100.00"}, {123456.789, "123456.79"},
        {1e-7, "0.00"},    {0.1, "0.10"},      {-12.5, "-12.50"},
        {-0.0, "0.00"},    {0.07, "0.07"},     {1e14, "100000000000000.00"}};
    for (const auto& [valor, texto] : decimais)
        EXPECT_EQ(Dec(valor, 2), texto) << valor;
    // With no decimals the point goes too, and 2.5 becomes 3, not the even neighbour 2. The bill
    // block further down rounds halves to even instead, so the two rules must not be merged.
    EXPECT_EQ(Dec(2.5, 0), "3");
    EXPECT_EQ(Dec(0.00005, 4), "0.0001");
    EXPECT_EQ(Dec(1800.5, 4), "1800.5000");
    EXPECT_EQ(Dec(-3.0, 0), "-3");
    // A value that is not set gives one blank, which differs from both an empty field and 0.00.
    EXPECT_EQ(Dec(velta::rtl::Variant(), 2), " ");
    // Telephone: padded to 11, the first character dropped, the blanks removed.
    EXPECT_EQ(Fone("(11) 3333-4444"), "1133334444");
    // Eleven digits fill the width, so no blank is added and the dropped character is a real
    // digit: 19998765432 becomes 9998765432. The ten digits of the line above get a blank in
    // front, and only that blank is lost.
    EXPECT_EQ(Fone("19 99876-5432"), "9998765432");
    // Thirteen digits, 0199987654321, are cut to 01999876543 and then lose the leading 0.
    EXPECT_EQ(Fone("0xx19 99876-54321"), "1999876543");  // cut to 11 first
    EXPECT_EQ(Fone(""), "");
    // Accented capitals are lowered too, and short words such as "Dos" get a capital like the
    // others.
    EXPECT_EQ(Capitaliza("SÃO JOSÉ DOS CAMPOS"), "São José Dos Campos");
    EXPECT_EQ(SemCaracteresDeArquivo("a/b:c*d?e<f>g|h\\i\"j"), "abcdefghij");
    // The name is put together from first and last number, user, time stamp and suffix. The user's
    // name is stripped of characters a file name cannot hold, so "us/er:1" becomes "user1".
    EXPECT_EQ(NomeArquivo(500, 502, "us/er:1", "17122026101500", "(Romaneio_7)"),
              "NFe_500-502_user1_17122026101500(Romaneio_7).txt");
    // Accents fall back to the plain letter, the ordinal sign becomes "o" and each quote becomes a
    // blank, hence the double blanks around "otima". The bar and the CR must survive, since they
    // separate the fields and the records of the file.
    EXPECT_EQ(LimpaTexto("Ação \"ótima\" nº 5|x\r"), "Acao  otima  no 5|x\r");
}

// Adds the form under test to the base fixture. The form is created after the base's SetUp and
// freed before its TearDown, so it never outlives the database, folder and scripted dialogs that
// the tests use with it.
class GerarNFeTest : public NFeArquivoTest {
protected:
    void SetUp() override {
        NFeArquivoTest::SetUp();
        nfe = velta::ui::Create<TF_NFe>(&velta::ui::App());
    }
    void TearDown() override {
        velta::ui::Free(nfe);
        NFeArquivoTest::TearDown();
    }
    // Scripts the success message and must be called before each gerarNFe that is expected to
    // write a file. The text includes the temporary folder, so a file saved elsewhere would not
    // match.
    void Sucesso() {
        ui->ExpectMessageContaining("gerado com sucesso!\nSalvo em: " + pasta.Path());
    }
    // The file of note 9001 alone, in a folder emptied first.
    std::string ArquivoDaNota9001() {
        // Each run adds a file under a new name, so without this clearing a second call in the
        // same test would break the count of one below.
        for (const auto& e : std::filesystem::directory_iterator(pasta.Path()))
            std::filesystem::remove(e.path());
        Sucesso();
        nfe->gerarNFe(Chaves({9001}), 1, "F", -1, 1);
        const auto nomes = Arquivos();
        // An EXPECT and not an ASSERT, because ASSERT macros return without a value and cannot be
        // used in a function that returns a string. The check on the next line then keeps nomes[0]
        // from being read in an empty list.
        EXPECT_EQ(nomes.size(), 1u);
        return nomes.empty() ? std::string() : Le(pasta.File(nomes[0]));
    }
    TF_NFe* nfe = nullptr;
};

// The fourth argument, 500, is the first number to give out. In homologation it replaces the
// notes' own numbers 101 to 103, so the three documents become 500, 501 and 502.
TEST_F(GerarNFeTest, HomologationRenumbersThreeInvoicesIntoOneWindows1252FileWithCarriageReturns) {
    Sucesso();
    nfe->gerarNFe(Chaves({9001, 9002, 9003}), 3, "F", 500, 1);

    const auto nomes = Arquivos();
    ASSERT_EQ(nomes.size(), 1u);
    // rfind with position 0 tests only the start of the string, the idiom for "begins with"
    // throughout these tests. The time stamp in the middle of the name changes with each run, so
    // only the start and the end are checked.
    EXPECT_EQ(nomes[0].rfind("NFe_500-502_TESTE_", 0), 0u) << nomes[0];
    EXPECT_NE(nomes[0].find("(Romaneio_700).txt"), std::string::npos) << nomes[0];
    EXPECT_EQ(nfe->ArquivoGerado(), pasta.Path() + "/" + nomes[0]);

    const std::string bytes = Le(pasta.File(nomes[0]));
    // The header record carries the number of documents in the file. Records end in a lone CR: no
    // LF may appear, and the last record is closed as well.
    EXPECT_EQ(bytes.rfind("NOTA FISCAL|3|\r", 0), 0u);
    EXPECT_EQ(bytes.find('\n'), std::string::npos);
    EXPECT_EQ(bytes.back(), '\r');
    // Cleaned of accents and quotes: nothing outside ASCII is left.
    for (unsigned char c : bytes)
        EXPECT_LT(c, 0x80);
    // The double blanks are what the cleaning leaves where the name had quotes.
    EXPECT_NE(bytes.find("|Acougue  Boa Carne  Ltda|"), std::string::npos);
    EXPECT_NE(bytes.find("|Jose da Conceicao|"), std::string::npos);
    EXPECT_NE(bytes.find("CAIXA DE MIUDOS No 2"), std::string::npos);

    // Blocks in note order, numbered from 500 in B and Y02.
    const auto b1 = bytes.find("|500|2026-12-15|");
    const auto b2 = bytes.find("|501|2026-12-15|");
    const auto b3 = bytes.find("|502|2026-12-15|");
    ASSERT_NE(b1, std::string::npos);
    EXPECT_LT(b1, b2);
    EXPECT_LT(b2, b3);
    // Number, gross, discount and net of the bill: 1250.00 - 25.00 = 1225.00. The leading CR makes
    // sure the match starts at a record.
    EXPECT_NE(bytes.find("\rY02|500|1250.00|25.00|1225.00|\r"), std::string::npos);

    // One stored copy per document, one document each; a second run updates them.
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_MAT.ARQUIVO_TEXTO_NFE"), 3);
    // A stored copy is a complete file of its own, so its header says 1 although the shared file
    // says 3.
    const std::string copia =
        Texto("SELECT NFE FROM VELTA_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA = 9002");
    EXPECT_EQ(copia.rfind("NOTA FISCAL|1|\rA|2.00|NFe", 0), 0u);
    // With the header cut off, the copy must appear unchanged inside the shared file, which shows
    // that both carry the same block.
    EXPECT_NE(bytes.find(copia.substr(std::string("NOTA FISCAL|1|\r").size())), std::string::npos);

    std::filesystem::remove(pasta.File(nomes[0]));
    Sucesso();
    // Run again with -1, note 9002 goes back to its own number 102. The count stays at 3 and the
    // copy now holds 102 in place of 501, so the row was replaced and not added to.
    nfe->gerarNFe(Chaves({9002}), 1, "F", -1, 1);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_MAT.ARQUIVO_TEXTO_NFE"), 3);
    EXPECT_NE(
        Texto("SELECT NFE FROM VELTA_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA = 9002")
            .find("|102|2026-12-15|"),
        std::string::npos);
    // The run must leave no rows behind under this key in CLAUSULA_IN.
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA.CLAUSULA_IN WHERE CHAVE = 2"), 0);
}

TEST_F(GerarNFeTest, TheBlocksOfKindFMatchTheirGoldenFile) {
    Sucesso();
    // With -1 as first number the notes keep the numbers they have in the database, 101 to 103, so
    // the golden text does not depend on a chosen start.
    nfe->gerarNFe(Chaves({9001, 9002, 9003}), 3, "F", -1, 1);
    const auto nomes = Arquivos();
    ASSERT_EQ(nomes.size(), 1u);
    EXPECT_EQ(nomes[0].rfind("NFe_101-103_", 0), 0u) << nomes[0];
    ConfereGolden(Le(pasta.File(nomes[0])), "nfe_F.txt");
}

// The products total of an outbound note is the one billing writes
// (TOTAL_PRODUTOS); a note written before it keeps VALOR_PRODUTOS.
TEST_F(GerarNFeTest, TheProductsTotalIsTheOneBillingWrites) {
    // The three notes cover the three cases: 9001 has only TOTAL_PRODUTOS, 9002 has both and the
    // 88 must win over the 90, and 9003 stays as the fixture made it and gives 45.00.
    banco.Db().ExecSQL(
        "UPDATE VELTA_MAT.NOTA_SAIDA SET TOTAL_PRODUTOS = 1240.5, VALOR_PRODUTOS = NULL WHERE "
        "SEQUENCIAL_NOTA_SAIDA = 9001");
    banco.Db().ExecSQL(
        "UPDATE VELTA_MAT.NOTA_SAIDA SET TOTAL_PRODUTOS = 88, VALOR_PRODUTOS = 90 WHERE "
        "SEQUENCIAL_NOTA_SAIDA = 9002");
    Sucesso();
    nfe->gerarNFe(Chaves({9001, 9002, 9003}), 3, "F", -1, 1);
    const auto nomes = Arquivos();
    ASSERT_EQ(nomes.size(), 1u);
    // The fragments below hold no line ends, so the conversion does not affect the match; the
    // total is the last field shown of each W02 record.
    const std::string texto = ComoLinhas(Le(pasta.File(nomes[0])));
    for (const char* total : {"W02|1250.00|150.00|0.00|0.00|1240.50|",
                              "W02|0.00|0.00|0.00|0.00|88.00|", "W02|0.00|0.00|0.00|0.00|45.00|"})
        EXPECT_NE(texto.find(total), std::string::npos) << total;
}

// The invoice's bill block from its titles' exact amounts: their sum and its
// discount each rounded once to the cent with a half to the even neighbour
// (0,50 + 0,75 at 5 % + 5 % is 0,125 off: 0,12), sums binary floating point
// cannot hold, and a third that keeps its cents.
TEST_F(GerarNFeTest, TheBillBlockIsTheExactSumOfTheTitlesAndItsDiscount) {
    // The discount is the sum of the amounts times the sum of the percentages. First case: 1.25 x
    // 10 % = 0.125, to even 0.12, net 1.13. Last case: 100.00 x 1 % = 1.00, where a discount
    // worked out title by title would give 0.33. A discount of zero is written as a blank, not as
    // 0.00. A negative title lowers the sum: 1000.10 - 0.30 = 999.80.
    const struct {
        const char* valores[2];
        const char* percentuais[2];
        const char* y02;
        const char* y07[2];
    } casos[] = {
        {{"0.5", "0.75"},
         {"5", "5"},
         "Y02|101|1.25|0.12|1.13|",
         {"Y07|101/1|2027-01-12|0.50|", "Y07|101/2|2027-02-09|0.75|"}},
        {{"0.1", "0.2"},
         {"0", "0"},
         "Y02|101|0.30| |0.30|",
         {"Y07|101/1|2027-01-12|0.10|", "Y07|101/2|2027-02-09|0.20|"}},
        {{"1000.1", "-0.3"},
         {"0", "0"},
         "Y02|101|999.80| |999.80|",
         {"Y07|101/1|2027-01-12|1000.10|", "Y07|101/2|2027-02-09|-0.30|"}},
        {{"33.33", "66.67"},
         {"1", "0"},
         "Y02|101|100.00|1.00|99.00|",
         {"Y07|101/1|2027-01-12|33.33|", "Y07|101/2|2027-02-09|66.67|"}},
    };
    // The amounts go into the statement as text, so this test never passes them through a double.
    // Titles 1 and 2 are the ones behind 101/1 and 101/2 of note 9001, and each case overwrites
    // the values of the one before.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.y02);
        for (int t = 0; t < 2; ++t)
            banco.Db().ExecSQL(std::string("UPDATE VELTA_FIN.TITULO_RECEBER SET VALOR = ") +
                               c.valores[t] + ", PERCENTUAL_DESCONTO = " + c.percentuais[t] +
                               " WHERE SEQUENCIAL_TITULO_RECEBER = " + std::to_string(t + 1));
        const std::string texto = ComoLinhas(ArquivoDaNota9001());
        // Line ends on both sides force a match on the whole record, so an extra field or a longer
        // number would fail.
        EXPECT_NE(texto.find(std::string("\n") + c.y02 + "\n"), std::string::npos) << texto;
        for (const char* y07 : c.y07)
            EXPECT_NE(texto.find(std::string("\n") + y07 + "\n"), std::string::npos) << y07;
    }
}

TEST_F(GerarNFeTest, AStandaloneInvoiceWithItsReferencesMatchesItsGoldenFile) {
    Executa(banco.Db(), CenarioAvulsa());
    // The UPDATE below does nothing on an empty table, so a row is inserted first if there is
    // none. Together the two statements work whether or not the scenario already brought a
    // configuration row.
    banco.Db().ExecSQL(
        "INSERT INTO VELTA.CONFIG_VELTA (RECUPERA_IPI) SELECT 1 FROM DUAL "
        "WHERE NOT EXISTS (SELECT 1 FROM VELTA.CONFIG_VELTA)");
    banco.Db().ExecSQL("UPDATE VELTA.CONFIG_VELTA SET RECUPERA_IPI = 1");
    Sucesso();
    nfe->gerarNFe(Chaves({9010}), 1, "A", 900, 1);  // nfini counts for kind "F" only
    const auto nomes = Arquivos();
    ASSERT_EQ(nomes.size(), 1u);
    // The note keeps its own number 110 although 900 was passed.
    EXPECT_EQ(nomes[0].rfind("NFe_110-110_TESTE_", 0), 0u) << nomes[0];
    EXPECT_EQ(nomes[0].find("Romaneio"), std::string::npos) << nomes[0];
    const std::string texto = Le(pasta.File(nomes[0]));
    EXPECT_NE(texto.find("\rO08|52|\rQ|\rQ04|07|\rS|"), std::string::npos);
    // The amount follows from the two fields after it: 60.00 at 10.00 % is 6.00.
    EXPECT_NE(texto.find("\rO07|50|6.00|\rO10|60.00|10.00|"), std::string::npos);
    // Without titles the bill records are still written, with empty fields between the bars and
    // not the single blanks seen elsewhere.
    EXPECT_NE(texto.find("\rY|\rY02|||||\rZ|"), std::string::npos);
    ConfereGolden(texto, "nfe_A.txt");
}

// The kind decides where the copy goes: "ES" must add a row to the inbound table and none to the
// outbound one, which is why both are counted.
TEST_F(GerarNFeTest, ASuppliesInboundInvoiceIsStoredAsAnInboundCopyAndMatchesItsGolden) {
    Executa(banco.Db(), CenarioEntradaSuprimento());
    Sucesso();
    nfe->gerarNFe(Chaves({9200}), 1, "ES", -1, 1);
    const auto nomes = Arquivos();
    ASSERT_EQ(nomes.size(), 1u);
    EXPECT_EQ(nomes[0].rfind("NFe_55-55_TESTE_", 0), 0u) << nomes[0];
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA "
                     "WHERE SEQUENCIAL_NOTA_ENTRADA = 9200"),
              1);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_MAT.ARQUIVO_TEXTO_NFE"), 0);
    ConfereGolden(Le(pasta.File(nomes[0])), "nfe_ES.txt");
}

TEST_F(GerarNFeTest, AReturnFromAClientRefersToItsOutboundNoteAndMatchesItsGolden) {
    Executa(banco.Db(), CenarioDevolucaoCliente());
    Sucesso();
    nfe->gerarNFe(Chaves({9300}), 1, "DS", -1, 1);
    const auto nomes = Arquivos();
    ASSERT_EQ(nomes.size(), 1u);
    const std::string texto = Le(pasta.File(nomes[0]));
    // The outbound note without access key: B14 with the client's CNPJ.
    EXPECT_NE(texto.find("\rB14|35|2612|11222333000181|01|1|101|\r"), std::string::npos);
    // A carrier without CNPJ, freight by the company: the company carries.
    EXPECT_NE(texto.find("\rX04|12345678000195|\r"), std::string::npos);
    // Inside this free text the date reads day/month/year, unlike the year-month-day form of the
    // dates in the records.
    EXPECT_NE(texto.find("Avaria na entrega Entrada devolucao referente a: Nota fiscal Nro. 101 "
                         "emitida em: 15/12/2026|"),
              std::string::npos);
    ConfereGolden(texto, "nfe_DS.txt");
}

// The returns to suppliers, cattle purchases and cooperative notes, each
// from its own rows: the block's distinctive records and its golden file.
TEST_F(GerarNFeTest, ReturnsToSuppliersCattlePurchasesAndCooperativeNotesWriteTheirBlocks) {
    // The three scenarios are loaded once and stay in the database together, so each case must
    // pick out its own document by kind and key among the rows of the others.
    Executa(banco.Db(), CenarioDevolucaoFornecedor());
    Executa(banco.Db(), CenarioCompraGado());
    Executa(banco.Db(), CenarioCooperado());
    // One case per document kind. The nome field is only the start of the file name, copia is
    // pasted as it stands after "SELECT COUNT(*) FROM ", and trechos are raw pieces of the file
    // whose CRs tie them to record limits.
    struct Caso {
        const char* tipo;
        int chave;
        const char* nome;
        const char* copia;  // the stored copy's table and key
        const char* golden;
        std::vector<std::string> trechos;
    };
    // The second field after B is the document's key filled to nine digits (9400 gives 000009400),
    // separate from the note number 120. In "FE" the extra cost of 240.00 becomes a third item of
    // one unit, with "CFOP1101" in place of a product code and 12 % of 240.00 = 28.80 as its tax.
    // In "EC" two milk products and two tax rows give four numbered items, and 1800.5 x 2.10 =
    // 3781.05 is repeated for no other product.
    const Caso casos[] = {
        {"DE",
         9400,
         "NFe_120-120_TESTE_",
         "VELTA_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA = 9400",
         "nfe_DE.txt",
         {"\rB|35|000009400|5201|0|55|1|120|2026-12-16|2026-12-16|1|",
          // Note 88 without key, note 89 with its key.
          "\rB14|35|2611|12345678000195|01|1|88|\rB13|35261166777888000181550010000000891000094026|"
          "\r",
          "\rE|Pecuaria Boa Vista|123456789110| |\rE02|66777888000181|\r",
          "\rE05|Estrada do Gado|km 5| |Zona Rural|3509502|Campinas|SP|13010000|1058|BRASIL|"
          "1935556666|\r",
          "\rI|CFOP5201| |BOI GORDO| | | |5201|CB|3.0000|1000.0000|3000.00|",
          "\rI|502| |CORDA DE SISAL| | | |5949|UN|2.0000|15.0000|30.00|", "\rN10|0|090|3| | | | |",
          "\rX|1|\rX03|Transportes Rapidos Ltda| |Rua do Porto 7|SP|Santos|\rX04|22333444000181|\r"
          "X18|DEF4G56|SP| |\rX26|3|CABECAS| | |1500.000|1520.000|\r",
          "\rZ|Devolucao de compra|Devolucao de bois. Conforme acerto.|\r"}},
        {"FE",
         9500,
         "NFe_66-66_TESTE_",
         "VELTA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 9500",
         "nfe_FE.txt",
         {"\rB|35|000009500|1101 COMPRA PARA INDUSTRIALIZACAO|1|55|1|66|2026-12-12|2026-12-12|0|",
          "\rC|Frigorifico Sao Joao Ltda|FRIGOSJ|110042490114| | | |\r",
          "\rE|Joao Pecuarista|0123456| |\rE03|98765432100|\r",
          "\rE05|Estrada Municipal|100| |Bairro Rural|3509502|Campinas|SP|13010000|1058|BRASIL|"
          "1938887777|\r",
          "\rH|1| |\rI|1| |BOI GORDO|02013000| | |1101|CB|10.0000|1000.0000|10000.00|",
          "\rH|2| |\rI|1| |Frete do gado| | | |1101| |2.0000|50.0000|100.00|",
          "\rH|3| |\rI|CFOP1101| |DESPESAS ACESSORIAS-ADICIONAL DE CUSTO| | | |1101|UN|1.0000|"
          "240.0000|240.00| |UN|1.0000|240.0000| | | |\rM|\rN|\rN02|0|00|3|240.00|12.00|28.80|\r"
          "Q|\rQ04|07|\rS|\rS04|07|\rW|",
          "\rX|0|\rX03|Transportes Rapidos Ltda| |Rua do Porto 7|SP|Santos|\rX04|22333444000181|\r"
          "X18|GHI7J89|MS| |\rX26|10|BOVINOS| | |4800.000|5000.000|\r",
          "\rZ|Compra de gado|Desconto: 50,00. FUNRURAL 1,50% : 150,00. ICMS rec. na origem: "
          "240,00. "
          "Adiantamento: 1.000,00. IRRF: 15,00. NFP n. 1501 e 1502 de 11/12/2026 ENTRADA PARCIAL; "
          "Abate em 18/12. ICMS diferido conforme RICMS;  Total NFP.: 10.000,00; Desdobramento "
          "da(s) NPR(s).: Vlr.: 5.000,00 Venc.: 10/01/2027; Vlr.: 5.200,00 Venc.: 10/02/2027;|\r"}},
        {"EC",
         9600,
         "NFe_70-70_TESTE_",
         "VELTA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 9600",
         "nfe_EC.txt",
         {"\rE|Maria Cooperada|ISENTO| |\rE02|77888999000262|\r",
          "\rE05|Sitio Leite Bom|SN| |Rural|3550308|Sao "
          "Paulo|SP|01310100|1058|BRASIL|1144445555|\r",
          // Each milk once per tax row of the note, without tax values.
          "\rH|1| |\rI|1| |LEITE CRU REFRIGERADO| | | |1102|LT|1800.5000|2.1000|3781.05| |LT|"
          "1800.5000|2.1000| | | |\rM|\rN|\rN06|0|40|\rQ|\rQ04|07|\rS|\rS04|07|\r"
          "H|2| |\rI|1| |LEITE CRU REFRIGERADO| | | |1949|LT|1800.5000|",
          "\rH|3| |\rI|2| |GORDURA| | | |1102|LT|30.0000|0.5000|15.00|",
          "\rH|4| |\rI|2| |GORDURA| | | |1949|LT|", "\rZ| |Leite de novembro|\r"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tipo);
        // The folder must be emptied for each case, as the checks below expect one file only.
        for (const auto& e : std::filesystem::directory_iterator(pasta.Path()))
            std::filesystem::remove(e.path());
        Sucesso();
        nfe->gerarNFe(Chaves({caso.chave}), 1, caso.tipo, -1, 1);
        const auto nomes = Arquivos();
        // A failed ASSERT leaves the whole test, so the remaining kinds are not run; the EXPECTs
        // below let the loop go on.
        ASSERT_EQ(nomes.size(), 1u);
        EXPECT_EQ(nomes[0].rfind(caso.nome, 0), 0u) << nomes[0];
        EXPECT_EQ(Numero(std::string("SELECT COUNT(*) FROM ") + caso.copia), 1);
        const std::string texto = Le(pasta.File(nomes[0]));
        // The fragments are checked before the golden file, so a wrong record is reported by
        // itself, next to the full text with readable line ends.
        for (const std::string& trecho : caso.trechos)
            EXPECT_NE(texto.find(trecho), std::string::npos) << ComoLinhas(trecho) << "\n---\n"
                                                             << ComoLinhas(texto);
        ConfereGolden(texto, caso.golden);
    }
}

// The recipient's address from what the invoice names: an agricultural
// company's farm (registration as a legal person, no number, "Sem bairro",
// the farm's city, under the client's name) or, on a standalone invoice, the
// producer's property (its producer registration and address, the client's
// CPF).
TEST_F(GerarNFeTest, AFarmOrAProducerPropertyIsTheRecipientsAddress) {
    // Two tables named PROPRIEDADE_RURAL take part: the one in VELTA_AGR is reached through
    // ID_PROPRIEDADE_AGR of note 9001, the one in VELTA_PEC through ID_PROPRIEDADE_RURAL of note
    // 9010. Their ids differ, 1 and 2, so a lookup in the wrong table finds nothing that fits.
    Executa(banco.Db(), CenarioAvulsa());
    Executa(banco.Db(), R"SQL(
UPDATE VELTA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'AGRI' WHERE CODIGO_EMPRESA = 1;
INSERT INTO VELTA_AGR.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, NOME, INSCRICAO_ESTADUAL, ENDERECO, CEP,
  TELEFONE) VALUES (1, 3, 'Fazenda Modelo', '645.123.456.789', 'Rodovia SP-330 km 90', '01310-100', '(11) 2222-3333');
UPDATE VELTA_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_AGR = 1 WHERE SEQUENCIAL_NOTA_SAIDA = 9001;
INSERT INTO VELTA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, NOME, INSCRICAO_PRODUTOR, ENDERECO,
  NUMERO, BAIRRO, CEP) VALUES (2, 2, 'Sítio do José', 'PR-778899', 'Estrada Velha', '12', 'Bairro dos Pinheiros',
  '13010-000');
UPDATE VELTA_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_RURAL = 2 WHERE SEQUENCIAL_NOTA_SAIDA = 9010;
)SQL");
    const std::tuple<int, const char*, const char*> casos[] = {
        {9001, "F",
         "\rE|Acougue  Boa Carne  Ltda|645123456789| |\rE02|11222333000181|\r"
         "E05|Rodovia SP-330 km 90|SN| |Sem bairro|3550308|Sao Paulo|SP|01310100|8451|URUGUAI|"
         "1122223333|\r"},
        {9010, "A",
         "\rE|Jose da Conceicao|778899| |\rE03|12345678909|\r"
         "E05|Estrada Velha|12| |Bairro dos Pinheiros|3509502|Campinas|SP|13010000|1058|BRASIL|"
         "9998765432|\r"}};
    for (const auto& [chave, tipo, trecho] : casos) {
        SCOPED_TRACE(tipo);
        for (const auto& e : std::filesystem::directory_iterator(pasta.Path()))
            std::filesystem::remove(e.path());
        Sucesso();
        nfe->gerarNFe(Chaves({chave}), 1, tipo, -1, 1);
        const auto nomes = Arquivos();
        ASSERT_EQ(nomes.size(), 1u);
        const std::string texto = Le(pasta.File(nomes[0]));
        // The three records E, E02 or E03, and E05 are matched as one piece, which also fixes
        // their order and that nothing stands between them.
        EXPECT_NE(texto.find(trecho), std::string::npos) << ComoLinhas(texto);
    }
}

// The installation's SIF issuers: a listed company with a SIF number names
// its legal name or the producer name given for it; others name none.
TEST_F(GerarNFeTest, AListedSifIssuerNamesTheProducerAndItsSif) {
    // The SIF number is the same in every case below, so only the configured list changes the
    // outcome.
    banco.Db().ExecSQL("UPDATE VELTA_FIS.EMPRESA SET NUMERO_SIF = '1234' WHERE CODIGO_EMPRESA = 1");
    // Entries are separated by semicolons and compared by their digits, so 12.345.678/0001-95 and
    // 12345678000195 name the same company. A name after "=" replaces the legal name and is
    // cleaned of accents like the rest of the file. The leading bar shows that the text opens its
    // field.
    const std::pair<const char*, const char*> casos[] = {
        {"99.999.999/0001-91;12.345.678/0001-95",
         "|MERCADORIA PRODUZIDA POR Frigorifico Sao Joao Ltda SIF 1234. Romaneio: 700. "},
        {"12345678000195 = Frigorífico Modelo",
         "|MERCADORIA PRODUZIDA POR Frigorifico Modelo SIF 1234. "},
        {"99999999000191", "|Romaneio: 700. "},
        {"", "|Romaneio: 700. "}};
    for (const auto& [configuracao, trecho] : casos) {
        SCOPED_TRACE(configuracao);
        // The form is the same for all cases, so the variable has to be read anew at each
        // hand-off; a value kept from the first run would fail the second case.
        setenv("VELTA_NFE_SIF_EMITENTES", configuracao, 1);
        EXPECT_NE(ArquivoDaNota9001().find(trecho), std::string::npos);
    }
    // The environment belongs to the whole process, so the setting is removed before other tests
    // run.
    unsetenv("VELTA_NFE_SIF_EMITENTES");
}

TEST_F(GerarNFeTest, TheAddedTextIsCutAt4344Characters) {
    // Ties product 90 to group 1; further down, state SP is tied to region 3. The ten observations
    // inserted below carry both values.
    banco.Db().ExecSQL(
        "UPDATE VELTA_VEN.PRODUTO SET ID_GRUPO_ICMS = 1 WHERE SEQUENCIAL_PRODUTO = 90");
    banco.Db().ExecSQL(
        "INSERT INTO VELTA_MAT.ESTADO (UF, NOME) SELECT 'SP', 'SAO PAULO' FROM DUAL "
        "WHERE NOT EXISTS (SELECT 1 FROM VELTA_MAT.ESTADO WHERE UF = 'SP')");
    banco.Db().ExecSQL("UPDATE VELTA_MAT.ESTADO SET CODIGO_REGIAO_UF = 3 WHERE UF = 'SP'");
    // Each observation is one digit and 490 X, 491 characters, so ten of them make 4910 and exceed
    // the limit even before any separator.
    for (int i = 0; i < 10; ++i)
        banco.Db().ExecSQL(
            "INSERT INTO VELTA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, ID_GRUPO_ICMS, "
            "SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_REGIAO_UF, OBSERVACAO) VALUES (" +
            std::to_string(i + 1) + ", 1, 40, 3, '" + std::to_string(i) + std::string(490, 'X') +
            "')");
    Sucesso();
    nfe->gerarNFe(Chaves({9001}), 1, "F", -1, 1);
    const auto nomes = Arquivos();
    ASSERT_EQ(nomes.size(), 1u);
    const std::string texto = Le(pasta.File(nomes[0]));
    const std::string fixo = "Entregar ate 10h. ";
    const auto inicio = texto.find(fixo);
    ASSERT_NE(inicio, std::string::npos);
    const auto fim = texto.find("|\r", inicio);
    // Only what follows the fixed sentence counts towards the 4344 characters; the sentence itself
    // comes on top.
    EXPECT_EQ(fim - (inicio + fixo.size()), 4344u);
    // The cut falls inside an observation: eight of them take 3928 characters, so the ninth is
    // broken off and not left out whole.
    EXPECT_EQ(texto.substr(fim - 3, 3), "XXX");
}

// Three notes are requested and one is held back, so this run needs both the success message for
// 101 and 102 and the dialog for 103.
TEST_F(GerarNFeTest, InProductionANoteWithoutFiscalValidityIsListedAndNfiniIgnored) {
    banco.Db().ExecSQL("UPDATE VELTA_VEN.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 1");
    Sucesso();
    std::vector<std::string> linhas;
    ui->ExpectModal("TF_NFe_Msg", [&linhas](velta::ui::Form& form) {
        // The cast to a reference throws if another form is shown, so a wrong dialog cannot pass
        // unnoticed.
        auto& msg = dynamic_cast<TF_NFe_Msg&>(form);
        EXPECT_EQ(msg.lblMensagem.Caption(),
                  "Não foi gerado arquivo NF-e para a(s) nota(s) abaixo:");
        // The labels are part of the field values themselves, so the dataset rows are compared as
        // the user reads them.
        for (msg.CDS.First(); !msg.CDS.Eof(); msg.CDS.Next())
            linhas.push_back(msg.CDS.FieldByName("Numero").AsString() + "|" +
                             msg.CDS.FieldByName("Serie").AsString() + "|" +
                             msg.CDS.FieldByName("Destinatario").AsString());
        // The hint starts hidden; the button shows it and changes its own caption to "Dica <<".
        EXPECT_FALSE(msg.gbDica.Visible());
        Click(msg.btnDica);
        EXPECT_TRUE(msg.gbDica.Visible());
        EXPECT_EQ(msg.btnDica.Caption(), "Dica <<");
        // The handler has to close the form, since gerarNFe goes on only after the modal dialog
        // ends.
        Click(msg.btnOK);
    });
    nfe->gerarNFe(Chaves({9001, 9002, 9003}), 3, "F", 500, 1);
    EXPECT_EQ(linhas, (std::vector<std::string>{
                          "Nota: 000000103|Série: 001|Destinatário: 12 - Carnes del Sur SA"}));
    const auto nomes = Arquivos();
    ASSERT_EQ(nomes.size(), 1u);
    EXPECT_EQ(nomes[0].rfind("NFe_101-102_", 0), 0u) << nomes[0];
    // A note that is left out gets no stored copy either.
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_MAT.ARQUIVO_TEXTO_NFE"), 2);
}

TEST_F(GerarNFeTest, WithNothingWrittenEveryLookedUpDocumentIsListedAndNoFileMade) {
    // Without outbound tax rows none of the requested notes can be written, so no success message
    // is scripted here.
    banco.Db().ExecSQL("DELETE FROM VELTA_FIS.TRIBUTACAO_SAIDA");
    int linhas = 0;
    ui->ExpectModal("TF_NFe_Msg", [&linhas](velta::ui::Form& form) {
        linhas = dynamic_cast<TF_NFe_Msg&>(form).CDS.RecordCount();
        form.SetModalResult(velta::ui::mrOk);
    });
    nfe->gerarNFe(Chaves({9001, 4242, 9002}), 3, "F", -1, 1);
    // Three keys are passed but two rows are listed: 4242 matches no note, and a document that was
    // not found is not reported.
    EXPECT_EQ(linhas, 2);
    EXPECT_TRUE(Arquivos().empty());

    // Nothing requested: nothing looked up, nothing shown.
    nfe->gerarNFe(Chaves({}), 0, "F", -1, 1);
    EXPECT_TRUE(Arquivos().empty());
}

TEST_F(GerarNFeTest, AnUnwritableFolderRaisesAndKeepsTheStoredCopies) {
    // The folder is only named and never created, which makes the save fail without changing any
    // permissions.
    const std::string faltando = pasta.File("nao-existe");
    banco.Db().ExecSQL("UPDATE VELTA_VEN.PARAMETROS SET PASTA_DESTINO_NFE = '" + faltando + "'");
    try {
        nfe->gerarNFe(Chaves({9001}), 1, "F", -1, 1);
        // Reached only if no exception came; FAIL records the failure and leaves the test.
        FAIL() << "no error";
    } catch (const std::exception& e) {
        const std::string texto = e.what();
        // The message gives the file name, then the folder to check, so both parts must stay in
        // the text.
        EXPECT_EQ(texto.rfind(" - Erro ao salvar o arquivo: NFe_101-101_TESTE_", 0), 0u) << texto;
        EXPECT_NE(texto.find("\nVerifique se o caminho " + faltando + " está acessível.\n"),
                  std::string::npos)
            << texto;
    }
    // The copy of the note remains although the file could not be saved.
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_MAT.ARQUIVO_TEXTO_NFE"), 1);
}

// A stand-in for the desktop's opener on $PATH, recording its arguments.
class IssuerTypeOneTest : public GerarNFeTest {
protected:
    void SetUp() override {
        GerarNFeTest::SetUp();
        const std::string bin = pasta.File("bin");
        std::filesystem::create_directory(bin);
        const std::string programa = bin + "/" + velta::os::kOpenProgram;
        // The script writes to "aberto.part" and then renames it, so "aberto" appears only once it
        // is complete and a waiting reader never sees half of it. printf adds no line end, which
        // lets the argument be compared exactly.
        std::ofstream(programa) << "#!/bin/sh\nprintf '%s' \"$1\" > \"" << pasta.File("aberto.part")
                                << "\"\nexec /bin/mv \"" << pasta.File("aberto.part") << "\" \""
                                << pasta.File("aberto") << "\"\n";
        // A file written through a stream is not executable, and PATH lookup would pass over it
        // without this.
        chmod(programa.c_str(), 0755);
        const char* path = std::getenv("PATH");
        // Copied into a string at once, because the pointer from getenv may no longer hold after
        // the setenv below.
        caminhoAnterior = path ? path : "";
        setenv("PATH", (bin + ":" + caminhoAnterior).c_str(), 1);
        banco.Db().ExecSQL(
            "UPDATE VELTA_VEN.PARAMETROS SET TIPO_EMISSOR = 1, IMPRIME_DANFE_CONFERENCIA = 1");
    }
    void TearDown() override {
        // PATH must be put back, as later tests in the same process would otherwise search a
        // folder that belonged to this one.
        setenv("PATH", caminhoAnterior.c_str(), 1);
        GerarNFeTest::TearDown();
    }
    // The opener runs as a separate process, so its result may come after gerarNFe has returned.
    // Waits in steps of 20 ms, at most 250 times, about five seconds, and then reads the file in
    // either case.
    std::string Aberto() {
        for (int i = 0; i < 250 && !std::filesystem::exists(pasta.File("aberto")); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return Le(pasta.File("aberto"));
    }
    std::string caminhoAnterior;
};

TEST_F(IssuerTypeOneTest, PreviewsTheConferenceReportAndOpensTheIssuerOnYes) {
    int paginas = 0;
    ui->ExpectModal("TF_Preview", [&paginas](velta::ui::Form& form) {
        auto& preview = dynamic_cast<TF_Preview&>(form);
        // The pages are generated here before they are counted, and the handler then cancels the
        // preview.
        preview.ppViewer1.GeneratePages();
        paginas = preview.ppViewer1.PageCount();
        form.SetModalResult(velta::ui::mrCancel);
    });
    // The question is expected although the preview was cancelled: closing the report does not
    // stop the hand-off. Only the answer Yes given here leads to the opener.
    ui->ExpectMessage("NF-e(s) gerada(s) com sucesso!\nDeseja transmití-la(s)?")
        .Answer(velta::ui::mrYes);
    nfe->gerarNFe(Chaves({9001, 9002}), 2, "F", -1, 1);
    EXPECT_EQ(paginas, 2);  // one group per invoice
    EXPECT_EQ(Aberto(), "http://127.0.0.1:8085/velta-nfe/");
    // The opener's own files and folder aside, the conference path writes no file.
    std::vector<std::string> escritos;
    // The fixture puts its own helper entries in the same folder, so they are filtered out before
    // checking that nothing else was written.
    for (const auto& nome : Arquivos())
        if (nome != "bin" && nome != "aberto" && nome != "aberto.part")
            escritos.push_back(nome);
    EXPECT_TRUE(escritos.empty()) << ::testing::PrintToString(escritos);
    // Unlike the runs that write a file, this path stores no copies.
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_MAT.ARQUIVO_TEXTO_NFE"), 0);
}

// The demo's company on the web issuer writes its three billed invoices.
TEST(DemoNFeArquivo, TheWebIssuerCompanyHandsOffItsBilledInvoices) {
    velta::test::ScriptedUi ui;
    velta::testing::TempDir pasta;
    const std::string caminho = pasta.File("demo.db");
    velta::database::demo::CreateDemoDatabase(caminho, "TESTE", velta::testing::SchemaTemplate());
    velta::db::Database database("Data_Base");
    database.Params().Add("SERVER NAME=" + caminho);
    database.Open();
    // Chooses company 4300 for this connection before anything is read or handed off.
    database.ExecSQL("BEGIN VELTA.PKG_VELTA.SET_EMPRESA(4300); END;");
    // The WHERE clause also checks the demo's settings, NF-e in use and issuer type 2: if no row
    // fits, the value stays unset and the comparison with the folder fails. The value is taken out
    // before the statement is reset.
    EXPECT_EQ(velta::rtl::VarToStr([&] {
                  velta::db::Statement s = database.Prepare(
                      "SELECT PASTA_DESTINO_NFE FROM VELTA_VEN.PARAMETROS WHERE "
                      "CODIGO_EMPRESA = 4300 AND UTILIZA_NFE = 1 AND TIPO_EMISSOR = 2");
                  s.Bind(velta::db::Params());
                  velta::rtl::Variant v = s.Step() ? s.Value(0) : velta::rtl::Variant();
                  s.Reset();
                  return v;
              }()),
              "build/demo/nfe");
    // The demo's own folder is a relative path that depends on where the test is started, so the
    // output is sent to the temporary folder. The conference report is turned off, so no preview
    // has to be scripted.
    const std::string saida = pasta.File("nfe");
    std::filesystem::create_directory(saida);
    database.ExecSQL("UPDATE VELTA_VEN.PARAMETROS SET PASTA_DESTINO_NFE = '" + saida +
                     "', IMPRIME_DANFE_CONFERENCIA = 0 WHERE CODIGO_EMPRESA = 4300");
    ui->ExpectMessageContaining("gerado com sucesso!");
    TF_NFe* nfe = velta::ui::Create<TF_NFe>(&velta::ui::App());
    nfe->gerarNFe(Chaves({4300, 4301, 4302}), 3, "F", -1, 1);
    velta::ui::Free(nfe);
    int arquivos = 0;
    // Every file found is checked and counted, and the count after the loop is what catches an
    // empty folder, for which the loop would check nothing.
    for (const auto& e : std::filesystem::directory_iterator(saida)) {
        ++arquivos;
        EXPECT_EQ(e.path().filename().string().rfind("NFe_301-303_", 0), 0u);
        EXPECT_EQ(Le(e.path().string()).rfind("NOTA FISCAL|3|\r", 0), 0u);
    }
    EXPECT_EQ(arquivos, 1);
    // The scripted dialogs are local to this test, so the final check on them is called here.
    ui.Verify();
}

}  // namespace
}  // namespace nfe_teste

// Remittance and return files: CNAB 400 of banks 341 and 653, CNAB 240 and
// CNAB 400 of bank 104, the batch operations and the batch report.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TituloFixture.h"
#include "boleto/engine/qzCob104.h"
#include "boleto/engine/qzRegistroBancos.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

using velta::rtl::EncodeDate;
using velta::rtl::EncodeDateTime;

namespace {

// Reads the file in binary mode so the CR LF pairs reach the assertions unchanged. A file that
// cannot be opened gives an empty string, so a missing golden shows up as a mismatch against empty
// text, not as an error of its own.
std::string Ler(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Splits on CR LF pairs only; a lone LF stays inside its line. A terminator at the very end adds
// no empty last element, so a remittance of three terminated records gives exactly 3 lines, which
// is what the record counts in the tests rely on.
std::vector<std::string> Linhas(const std::string& texto) {
    std::vector<std::string> linhas;
    std::size_t pos = 0;
    while (pos < texto.size()) {
        const std::size_t fim = texto.find("\r\n", pos);
        // When no further CR LF exists, fim is npos and fim - pos is a huge count; substr clamps
        // it to the rest of the text, so an unterminated last line is kept.
        linhas.push_back(texto.substr(pos, fim - pos));
        pos = fim == std::string::npos ? texto.size() : fim + 2;
    }
    return linhas;
}

// A fixed-width line of `n` blanks with texts put at 1-based positions.
struct Linha {
    explicit Linha(std::size_t n) : texto(n, ' ') {}
    // Turns the layout's 1-based position into a string offset: Em(47, x) writes from offset 46.
    // It overwrites as many characters as the value has, so the record keeps its width while start
    // and value stay inside it; a value running past the end would lengthen the line. Later calls
    // win where ranges overlap, and returning the line itself lets a record be written as one
    // chain.
    Linha& Em(std::size_t inicio, const std::string& valor) {
        texto.replace(inicio - 1, valor.size(), valor);
        return *this;
    }
    std::string texto;
};

// Gives each test its own temporary folder and its own set of titles, so generated files cannot
// leak from one test into another and directory contents can be counted.
class ArquivosTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the template has to be a writable array
        // and not a pointer to a literal. The slash added to the result lets tests form a path as
        // pasta + name.
        char modelo[] = "/tmp/velta-cnab-XXXXXX";
        pasta = std::string(mkdtemp(modelo)) + "/";
    }
    // Runs also when an ASSERT ends the test early, so the folder goes with whatever files the
    // failed test had left.
    void TearDown() override { std::filesystem::remove_all(pasta); }

    // Builds a complete title for the given bank, owned by the fixture until the test ends. Each
    // title is a separate heap object, so references returned earlier stay valid when later calls
    // make the vector grow; several tests hold two or three of them at once. The nosso número also
    // makes the other identifiers: "1234" gives SeuNumero "SN1234" and NumeroDocumento "NF1234",
    // which lets a message or record be traced to its title.
    TqzTitulo& Titulo(const std::string& banco, const std::string& nn) {
        titulos.push_back(std::make_unique<TqzTitulo>());
        TqzTitulo& t = *titulos.back();
        // Has to come before the assignments below: it also sets the beneficiary code, nosso
        // número and due date, and for bank 104 it would put back the six-digit code 654321.
        PreencherTitulo(t, banco);
        t.Cedente.CodigoCedente = "7654321";  // the files hold it in 16 positions
        t.NossoNumero = nn;
        t.SeuNumero = "SN" + nn;
        t.NumeroDocumento = "NF" + nn;
        t.DataDocumento = EncodeDate(2024, 4, 10);
        t.DataVencimento = EncodeDate(2024, 5, 10);
        t.Cedente.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
        t.Cedente.NumeroCPFCGC = "12345678000195";
        t.Sacado.TipoInscricao = TTipoInscricao::tiPessoaFisica;
        t.Sacado.NumeroCPFCGC = "12345678909";
        t.Sacado.Nome = "José da Silva";
        t.Sacado.Endereco.Rua = "Rua das Flores";
        t.Sacado.Endereco.Numero = "100";
        t.Sacado.Endereco.Complemento = "sala 2";
        t.Sacado.Endereco.Bairro = "Centro";
        t.Sacado.Endereco.Cidade = "Goiânia";
        t.Sacado.Endereco.Estado = "GO";
        // Five digits on purpose: the remittance has eight positions for the postcode, and the 341
        // test expects this value to come out as 74000000, zero-filled on the right.
        t.Sacado.Endereco.CEP = "74000";
        return t;
    }
    // Compares a generated text byte for byte with the stored file of that name in the
    // VELTA_BOLETO_GOLDEN folder.
    void Golden(const std::string& nome, const std::string& atual) {
        const std::string caminho = std::string(VELTA_BOLETO_GOLDEN) + "/" + nome;
        // With the variable set, to whatever value, the stored file is overwritten and nothing is
        // compared, so this check cannot fail in such a run. The explicit field assertions in the
        // tests still apply, so a wrong layout is not accepted just by regenerating the goldens.
        if (getenv("VELTA_UPDATE_GOLDEN")) {
            std::ofstream(caminho, std::ios::binary) << atual;
            return;
        }
        EXPECT_EQ(atual, Ler(caminho)) << "golden " << nome;
    }
    // Writes a return file from ready-made records, replacing what the path held before. The
    // terminator follows each record, the last included; passing "\n" tests a file with bare line
    // feeds. Record widths are not checked here, which lets tests write records that are too
    // short.
    void Gravar(const std::string& caminho, const std::vector<std::string>& linhas,
                const char* fim = "\r\n") {
        std::ofstream out(caminho, std::ios::binary);
        for (const auto& l : linhas)
            out << l << fim;
    }

    std::string pasta;
    // Held by pointer so that growing the vector moves the pointers and not the titles that tests
    // refer to.
    std::vector<std::unique_ptr<TqzTitulo>> titulos;
};

// One title must give three records of 400 characters: header, detail and trailer. The layout is
// not set here because a new TqzCobranca starts as CNAB 400, as the report test shows.
TEST_F(ArquivosTest, Remessa341DeUmTitulo) {
    TqzCobranca c;
    c.NomeArquivo = pasta + "CB1004.REM";
    c.DataArquivo = EncodeDate(2024, 4, 15);
    c.Titulos().Add(Titulo("341", "1234"));
    ASSERT_TRUE(c.GerarRemessa());
    // A new object starts as a return (tmRetorno), so this shows that generating the file switched
    // the movement type.
    EXPECT_EQ(c.TipoMovimento, TTipoMovimento::tmRemessa);
    const std::string texto = Ler(c.NomeArquivo);
    Golden("remessa341.txt", texto);
    const auto linhas = Linhas(texto);
    ASSERT_EQ(linhas.size(), 3u);
    for (const auto& l : linhas)
        EXPECT_EQ(l.size(), 400u);
    // Positions 77 to 94: the bank code followed by its name. The registered name is "Banco Itaú
    // S.A.", so the writer has to drop the accent and use capitals.
    EXPECT_EQ(linhas[0].substr(76, 18), "341BANCO ITAU S.A.");
    // The last six positions number the records from 1 through the whole file, header included, so
    // the only detail is 2 and the trailer 3.
    EXPECT_EQ(linhas[1].substr(394), "000002");
    EXPECT_EQ(linhas[1].substr(173, 6), "000000");
    EXPECT_EQ(linhas[1].substr(234, 30), "JOSE DA SILVA                 ");
    EXPECT_EQ(linhas[1].substr(326, 8), "74000000");
    EXPECT_EQ(linhas[2].substr(394), "000003");
}

// A refused batch must leave the disk as it was. The cases are a title of another bank, an
// occurrence not accepted in a remittance, an empty collection, and banks for which no file is
// generated.
TEST_F(ArquivosTest, Remessa341RecusaSemTocarNoArquivo) {
    TqzCobranca c;
    c.NomeArquivo = pasta + "CB.REM";
    // The unnamed stream is closed at the end of this statement, so the old content is on disk
    // before the remittance is attempted.
    std::ofstream(c.NomeArquivo) << "anterior";
    c.Titulos().Add(Titulo("341", "1"));
    // The second title belongs to another bank. The message names 341, the bank of the first
    // title, as the one the batch is held to.
    c.Titulos().Add(Titulo("237", "2"));
    EXPECT_EQ(Mensagem([&] { c.GerarRemessa(); }),
              "Titulo não pertence ao banco 341 - Banco Itaú S.A.");
    EXPECT_EQ(Ler(c.NomeArquivo), "anterior");
    // Exactly one directory entry means that the refused run left no partial or temporary file
    // beside the old one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pasta), {}), 1);

    TqzCobranca desconto;
    desconto.NomeArquivo = pasta + "D.REM";
    TqzTitulo& t = Titulo("341", "55");
    t.TipoOcorrencia = TTipoOcorrencia::toRemessaConcederDesconto;
    desconto.Titulos().Add(t);
    EXPECT_EQ(Mensagem([&] { desconto.GerarRemessa(); }),
              "Ocorrência inválida em remessa - Nosso número: 55 / Seu número: SN55");
    EXPECT_FALSE(std::filesystem::exists(desconto.NomeArquivo));

    TqzCobranca vazia;
    EXPECT_EQ(Mensagem([&] { vazia.GerarRemessa(); }),
              "Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia");
    TqzCobranca bradesco;
    bradesco.NomeArquivo = pasta + "B.REM";
    bradesco.Titulos().Add(Titulo("237", "1"));
    // Two different outcomes for banks without a remittance: 237 returns false with no exception,
    // while 001 below fails with a message. Callers have to handle both.
    EXPECT_FALSE(bradesco.GerarRemessa());
    EXPECT_FALSE(std::filesystem::exists(bradesco.NomeArquivo));
    TqzCobranca bb;
    bb.Titulos().Add(Titulo("001", "1"));
    EXPECT_EQ(
        Mensagem([&] { bb.GerarRemessa(); }),
        "Geração de arquivo remessa não está disponível para o banco 001 - Banco do Brasil SA");
}

// Three titles give ten records: file header, lot header, a P and Q pair for each title, lot
// trailer and file trailer. The P segments are therefore at indexes 2, 4 and 6. Each title sets
// different optional fields, so filled and unfilled forms of the same positions are checked in one
// file.
TEST_F(ArquivosTest, Remessa104Cnab240) {
    TqzCobranca c;
    c.NomeArquivo = pasta + "CX.REM";
    c.LayoutArquivo = TLayoutArquivo::laCNAB240;
    c.TipoMovimento = TTipoMovimento::tmRemessaTeste;
    c.NumeroArquivo = 17;
    c.DataArquivo = EncodeDateTime(2024, 4, 15, 9, 30, 5, 0);
    TqzTitulo& a = Titulo("104", "11");
    // Dates count in days, so adding 10 and 120 to the due date sets the intervals that the P
    // segment must show as day counts.
    a.DataProtesto = a.DataVencimento + 10;
    a.DataBaixa = a.DataVencimento + 120;
    a.EmissaoBoleto = TEmissaoBoleto::ebBancoReemite;
    TqzTitulo& b = Titulo("104", "12");
    b.ValorMoraJuros = Currency::FromCents(33);
    TqzTitulo& d = Titulo("104", "13");
    d.ValorDesconto = Currency::FromCents(500);
    d.DataDesconto = EncodeDate(2024, 5, 1);
    for (TqzTitulo* t : {&a, &b, &d})
        c.Titulos().Add(*t);
    ASSERT_TRUE(c.GerarRemessa());
    const std::string texto = Ler(c.NomeArquivo);
    Golden("remessa104_240.txt", texto);
    const auto l = Linhas(texto);
    ASSERT_EQ(l.size(), 10u);
    for (const auto& x : l)
        EXPECT_EQ(x.size(), 240u);
    EXPECT_EQ(l[0].substr(191, 20), "REMESSA-TESTE       ");
    // The test mark belongs in the file header alone, so the remaining nine records are searched
    // for it.
    for (std::size_t i = 1; i < l.size(); ++i)
        EXPECT_EQ(l[i].find("REMESSA-TESTE"), std::string::npos);
    // Positions 9 to 14 are a five-digit sequence within the lot plus the segment letter. P and Q
    // both consume a number, so the third title begins at 5 and not at 3.
    EXPECT_EQ(l[2].substr(8, 6), "00001P");
    EXPECT_EQ(l[3].substr(8, 6), "00002Q");
    EXPECT_EQ(l[6].substr(8, 6), "00005P");
    EXPECT_EQ(l[2].substr(60, 2), "41");
    // Interest fills positions 118 to 141 as a one-digit code, an eight-digit date and a
    // fifteen-digit amount in cents. Without interest the code is 4 and the rest zeros; the second
    // title, with 33 cents, has code 1, a zero date and ...033.
    EXPECT_EQ(l[2].substr(117, 24), "4" + std::string(23, '0'));
    // A code digit followed by the days after the due date: 1 and 10 for protest, then 1 and 120
    // for DataBaixa. The second title sets neither date and gets 3 with 00 and 2 with 000, read
    // together below as 3002000.
    EXPECT_EQ(l[2].substr(220, 3), "110");
    EXPECT_EQ(l[2].substr(223, 4), "1120");
    EXPECT_EQ(l[4].substr(117, 24), "1" + std::string(8, '0') + "000000000000033");
    EXPECT_EQ(l[4].substr(220, 7), "3002000");
    // Code 1, the discount date 01052024 and 500 cents in fifteen digits, 24 characters in all.
    EXPECT_EQ(l[6].substr(141, 24), "101052024000000000000500");
    // The lot trailer counts the records of its lot, both ends included: lot header, six segments
    // and trailer make 8. The file trailer adds the two file records and gives 10.
    EXPECT_EQ(l[8].substr(17, 6), "000008");
    EXPECT_EQ(l[9].substr(23, 6), "000010");

    // Generating again over the same path must replace the earlier file; anything left of the
    // first run would still contain the test mark.
    c.TipoMovimento = TTipoMovimento::tmRemessa;
    ASSERT_TRUE(c.GerarRemessa());
    EXPECT_EQ(Ler(c.NomeArquivo).find("REMESSA-TESTE"), std::string::npos);
}

// In this layout only registration is accepted: a request to write off is refused, and interest
// set on the title does not reach positions 161 to 173.
TEST_F(ArquivosTest, Remessa104Cnab400SoRegistra) {
    TqzCobranca c;
    c.NomeArquivo = pasta + "CX4.REM";
    c.DataArquivo = EncodeDate(2024, 4, 15);
    TqzTitulo& t = Titulo("104", "21");
    t.Instrucoes.Add("Protestar após 5 dias");
    t.Instrucoes.Add("Multa de 2%");
    t.ValorMoraJuros = Currency::FromCents(100);
    c.Titulos().Add(t);
    ASSERT_TRUE(c.GerarRemessa());
    const std::string texto = Ler(c.NomeArquivo);
    Golden("remessa104_400.txt", texto);
    const auto l = Linhas(texto);
    ASSERT_EQ(l.size(), 3u);
    // The instructions are joined with a space, put in capitals without accents and cut at 30
    // characters, so the final " 2%" of the second one is lost.
    EXPECT_EQ(l[1].substr(76, 30), "PROTESTAR APOS 5 DIAS MULTA DE");
    EXPECT_EQ(l[1].substr(108, 2), "01");
    EXPECT_EQ(l[1].substr(147, 3), "02N");  // duplicata mercantil, not accepted
    EXPECT_EQ(l[1].substr(160, 13), std::string(13, '0'));

    TqzTitulo& baixa = Titulo("104", "22");
    baixa.TipoOcorrencia = TTipoOcorrencia::toRemessaBaixar;
    // The batch now holds the valid title and the refused one. The comparison after the failure
    // shows that the file of the first run was not rewritten with the valid title alone.
    c.Titulos().Add(baixa);
    EXPECT_EQ(Mensagem([&] { c.GerarRemessa(); }),
              "Ocorrência inválida em remessa - Nosso número: 22 / Seu número: SN22");
    EXPECT_EQ(Ler(c.NomeArquivo), texto);

    // Species and acceptance come from the title, coded as in CNAB 240.
    TqzCobranca aceita;
    aceita.NomeArquivo = pasta + "CX4A.REM";
    TqzTitulo& np = Titulo("104", "23");
    np.EspecieDocumento = TEspecieDocumento::edNotaPromissoria;
    np.AceiteDocumento = TAceiteDocumento::adSim;
    aceita.Titulos().Add(np);
    ASSERT_TRUE(aceita.GerarRemessa());
    // Code 12 for the promissory note and A for accepted, against 02 and N for the title above.
    EXPECT_EQ(Linhas(Ler(aceita.NomeArquivo))[1].substr(147, 3), "12A");
}

// The numeric fields of every writer: the payer's postcode keeps its digits
// only, zero-filled; the positions a layout marks as numbers and the system
// does not fill carry zeros.
TEST_F(ArquivosTest, CepECamposNumericosDasRemessas) {
    // The record index counts from 0 at the file header. In CNAB 400 the postcode is in the
    // detail, index 1; in CNAB 240 it is in segment Q, index 3, after the file header, lot header
    // and segment P.
    const struct {
        const char* banco;
        TLayoutArquivo layout;
        std::size_t linha;  // of the first title's record with the postcode
        std::size_t cep;    // 1-based
    } casos[] = {{"341", TLayoutArquivo::laCNAB400, 1, 327},
                 {"653", TLayoutArquivo::laCNAB400, 1, 327},
                 {"104", TLayoutArquivo::laCNAB400, 1, 327},
                 {"104", TLayoutArquivo::laCNAB240, 3, 129}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.banco) +
                     (caso.layout == TLayoutArquivo::laCNAB240 ? " 240" : " 400"));
        TqzCobranca c;
        c.NomeArquivo = pasta + "CEP.REM";
        c.LayoutArquivo = caso.layout;
        TqzTitulo& t = Titulo(caso.banco, "31");
        t.Sacado.Endereco.CEP = "12245-000";
        c.Titulos().Add(t);
        ASSERT_TRUE(c.GerarRemessa());
        const auto l = Linhas(Ler(c.NomeArquivo));
        EXPECT_EQ(l[caso.linha].substr(caso.cep - 1, 8), "12245000");
        // Bank 104 is left out: these positions are asserted for the 341 and 653 layouts only.
        if (caso.layout == TLayoutArquivo::laCNAB400 && std::string(caso.banco) != "104") {
            EXPECT_EQ(l[1].substr(385, 9), "00000000 ");  // 386-391, 392-393, 394
        }
        // With a single title the records are file header 0, lot header 1, P 2, Q 3 and lot
        // trailer 4, which is why fixed indexes are enough here.
        if (caso.layout == TLayoutArquivo::laCNAB240) {
            EXPECT_EQ(l[1].substr(199, 8), "00000000");          // lot header 200-207
            EXPECT_EQ(l[2].substr(227, 13), "090000000000 ");    // P 228-229, 230-239, 240
            EXPECT_EQ(l[4].substr(46, 6), std::string(6, ' '));  // lot trailer 47-52
            EXPECT_EQ(l[4].substr(52, 17), std::string(17, '0'));
            EXPECT_EQ(l[4].substr(92, 23), std::string(23, '0'));
            EXPECT_EQ(l[4].substr(115), std::string(125, ' '));
        }

        // The valid file must go first, or the check below could not tell a refused run from a
        // file left by the successful one.
        std::filesystem::remove(c.NomeArquivo);
        // Without the hyphen this has nine digits, one more than the slot. The writer must refuse
        // it and not cut it, and the message quotes the value as typed, hyphen included.
        c.Titulos()[0].Sacado.Endereco.CEP = "12245-0001";
        EXPECT_EQ(Mensagem([&] { c.GerarRemessa(); }),
                  "O campo CEP do sacado (12245-0001) não cabe em 8 posições");
        EXPECT_FALSE(std::filesystem::exists(c.NomeArquivo));
    }
}

// A number longer than its slot in a remittance record refuses the file.
TEST_F(ArquivosTest, RemessaRecusaCampoQueNaoCabe) {
    using Ajuste = void (*)(TqzTitulo&);
    // Each case changes one field of an otherwise valid title so that it exceeds its slot. The
    // adjustments capture nothing, so the lambdas convert to plain function pointers. Not all the
    // values are typed in: a protest date 120 days after the due date becomes the day count 120,
    // too wide for two positions.
    const struct {
        const char* banco;
        TLayoutArquivo layout;
        Ajuste ajuste;
        const char* mensagem;
    } casos[] = {
        {"341", TLayoutArquivo::laCNAB400, [](TqzTitulo& t) { t.NossoNumero = "912345678"; },
         "O campo nosso número (912345678) não cabe em 8 posições"},
        {"341", TLayoutArquivo::laCNAB400,
         [](TqzTitulo& t) { t.Cedente.ContaBancaria.NumeroConta = "123456"; },
         "O campo conta (123456) não cabe em 5 posições"},
        {"653", TLayoutArquivo::laCNAB400, [](TqzTitulo& t) { t.Carteira = "1234"; },
         "O campo carteira (1234) não cabe em 3 posições"},
        {"104", TLayoutArquivo::laCNAB240, [](TqzTitulo& t) { t.NossoNumero = "123456789012"; },
         "O campo nosso número (123456789012) não cabe em 11 posições"},
        {"104", TLayoutArquivo::laCNAB240,
         [](TqzTitulo& t) { t.DataProtesto = t.DataVencimento + 120; },
         "O campo dias para protesto (120) não cabe em 2 posições"},
        {"104", TLayoutArquivo::laCNAB400,
         [](TqzTitulo& t) { t.Cedente.ContaBancaria.NumeroConta = "123456789012"; },
         "O campo conta (123456789012) não cabe em 11 posições"},
        {"104", TLayoutArquivo::laCNAB400,
         [](TqzTitulo& t) { t.Sacado.NumeroCPFCGC = "123456789012345"; },
         "O campo CPF/CNPJ do sacado (123456789012345) não cabe em 14 posições"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.mensagem);
        TqzCobranca c;
        c.NomeArquivo = pasta + "NAOCABE.REM";
        c.LayoutArquivo = caso.layout;
        // A valid title goes first and the oversized one second, so the test also shows that a
        // good record ahead of the bad one does not leave a partial file.
        c.Titulos().Add(Titulo(caso.banco, "41"));
        TqzTitulo& t = Titulo(caso.banco, "42");
        caso.ajuste(t);
        c.Titulos().Add(t);
        EXPECT_EQ(Mensagem([&] { c.GerarRemessa(); }), caso.mensagem);
        EXPECT_FALSE(std::filesystem::exists(c.NomeArquivo));
    }
}

// The year is passed as two digits, so "69" makes the date 150469 in day, month, year order at
// positions 95 to 100. The bank can be changed to build a header whose bank is not read. The file
// number, 42, is at positions 109 to 113, unlike the bank 104 header.
std::string Header341(const std::string& ano, const std::string& banco = "341") {
    return Linha(400)
        .Em(1, "02RETORNO01COBRANCA")
        .Em(47, "FRIGORIFICO VELTA")
        .Em(77, banco)
        .Em(95, "1504" + ano)
        .Em(109, "00042")
        .texto;
}

// A bank 341 detail with the parts that vary between tests as parameters. Amounts are thirteen
// digits in cents, so "0000000100000" means 1,000.00, and the credit date has a two-digit year. A
// shorter nosso número leaves blanks after it, which the reader trims. The unused amounts are
// written as zeros because a blank is not the same as zero to the reader: a blank ValorDocumento
// makes the record invalid.
std::string Detalhe341(const std::string& nn, const std::string& ocorrencia,
                       const std::string& especie, const std::string& valor) {
    return Linha(400)
        .Em(1, "102")
        .Em(4, "12345678000195")
        .Em(18, "1234")
        .Em(24, "67890")
        .Em(29, "1")
        .Em(38, "SN" + nn)
        .Em(63, nn)
        .Em(83, "109")
        .Em(109, ocorrencia)
        .Em(153, valor)
        .Em(174, especie)
        .Em(176, "0000000000250")
        .Em(215, std::string(13, '0'))
        .Em(228, std::string(13, '0'))
        .Em(241, std::string(13, '0'))
        .Em(267, "0000000001000")
        .Em(280, "0000000000000")
        .Em(296, "200424")
        .Em(325, "JOSE DA SILVA")
        .texto;
}

// Reads a file with bare line feeds and no trailer, then a second one with the same object. The
// three details cover different occurrence and species codes.
TEST_F(ArquivosTest, Retorno341) {
    TqzCobranca c;
    c.NomeArquivo = pasta + "RET341.RET";
    Gravar(c.NomeArquivo,
           {Header341("69"), Detalhe341("00001234", "06", "  ", "0000000100000"),
            Detalhe341("00001235", "08", "01", "0000000050000"),
            Detalhe341("00001236", "27", "13", "0000000020000")},
           "\n");  // no trailer: the last detail still counts
    ASSERT_TRUE(c.LerRetorno());
    EXPECT_EQ(c.LayoutArquivo, TLayoutArquivo::laCNAB400);
    EXPECT_EQ(c.TipoMovimento, TTipoMovimento::tmRetorno);
    // Two-digit years are split between 69 and 70: 69 is read as 2069 here, and 70 as 1970 in the
    // second file.
    EXPECT_EQ(c.DataArquivo, EncodeDate(2069, 4, 15));
    EXPECT_EQ(c.NumeroArquivo, 42);
    ASSERT_EQ(c.Titulos().Count(), 3);
    const TqzTitulo& a = c.Titulos()[0];
    // Codes 06 and 08 both mean settled, as the second title shows. Blank species becomes edOutros
    // and does not make the record invalid.
    EXPECT_EQ(a.TipoOcorrencia, TTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(a.EspecieDocumento, TEspecieDocumento::edOutros);
    EXPECT_EQ(a.ValorDocumento, Currency::FromCents(100000));
    EXPECT_EQ(a.ValorDespesaCobranca, Currency::FromCents(250));
    EXPECT_EQ(a.DataCredito, EncodeDate(2024, 4, 20));
    EXPECT_EQ(a.Cedente.Nome, "FRIGORIFICO VELTA");
    EXPECT_EQ(a.Cedente.ContaBancaria.Banco.Codigo(), "341");
    // The 341 detail has no separate beneficiary code, so the account number stands in for it.
    EXPECT_EQ(a.Cedente.CodigoCedente, "67890");
    EXPECT_EQ(a.NossoNumero, "00001234");
    EXPECT_EQ(a.SeuNumero, "SN00001234");  // trailing blanks trimmed
    EXPECT_EQ(a.Sacado.Nome, "JOSE DA SILVA");
    EXPECT_EQ(c.Titulos()[1].TipoOcorrencia, TTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(c.Titulos()[1].EspecieDocumento, TEspecieDocumento::edDuplicataMercantil);
    EXPECT_EQ(c.Titulos()[2].TipoOcorrencia, TTipoOcorrencia::toRetornoDebitoTarifas);
    EXPECT_EQ(c.Titulos()[2].EspecieDocumento, TEspecieDocumento::edNotaDebito);

    Gravar(c.NomeArquivo, {Header341("70"), Detalhe341("1", "02", "01", "0000000000100"),
                           Linha(400).Em(1, "9").texto});
    ASSERT_TRUE(c.LerRetorno());
    EXPECT_EQ(c.DataArquivo, EncodeDate(1970, 4, 15));
    // One title and not four: a new read replaces the titles of the previous one.
    EXPECT_EQ(c.Titulos().Count(), 1);
    EXPECT_EQ(c.Titulos()[0].TipoOcorrencia, TTipoOcorrencia::toRetornoRegistroConfirmado);
}

// Separates files that fail with a message from those that just return false. Callers cannot rely
// on an exception alone to learn that nothing was read.
TEST_F(ArquivosTest, RetornoRecusadoOuSemDados) {
    TqzCobranca c;
    c.NomeArquivo = pasta + "nao-existe.ret";
    EXPECT_EQ(Mensagem([&] { c.LerRetorno(); }),
              "O arquivo " + c.NomeArquivo + " não foi localizado");
    c.NomeArquivo = pasta + "curto.ret";
    // Two records are too few to be processed: the call returns false and leaves the collection
    // empty.
    Gravar(c.NomeArquivo, {Header341("24"), Detalhe341("1", "06", "01", "0000000000100")});
    EXPECT_FALSE(c.LerRetorno());
    EXPECT_EQ(c.Titulos().Count(), 0);
    c.NomeArquivo = pasta + "bradesco.ret";
    // Well formed and long enough, but the header names bank 237, for which the result is false
    // and no message.
    Gravar(c.NomeArquivo, {Header341("24", "237"), Detalhe341("1", "06", "01", "0000000000100"),
                           Linha(400).Em(1, "9").texto});
    EXPECT_FALSE(c.LerRetorno());
    c.NomeArquivo = pasta + "errado.ret";
    // Records of 399 characters match neither layout, so the message offers both and the layout is
    // set to laOutro.
    Gravar(c.NomeArquivo, {std::string(399, '0'), std::string(399, '0'), std::string(399, '0')});
    EXPECT_EQ(
        Mensagem([&] { c.LerRetorno(); }),
        c.NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400");
    EXPECT_EQ(c.LayoutArquivo, TLayoutArquivo::laOutro);
    c.NomeArquivo = pasta + "remessa.ret";
    // The width is right but the header announces a remittance. Since the width has already
    // settled the layout, the message mentions CNAB400 only.
    Gravar(c.NomeArquivo,
           {Linha(400).Em(1, "01REMESSA01").texto, Linha(400).texto, Linha(400).texto});
    EXPECT_EQ(Mensagem([&] { c.LerRetorno(); }),
              c.NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB400");

    // The rule set itself names the record size.
    velta::rtl::TStringList linhas;
    linhas.Add(std::string(399, ' '));
    // Called directly, without the file checks of TqzCobranca, the rule set makes its own: it
    // reports the record size it found, and treats an empty list as an error where a short file
    // above gave false.
    TqzBanco104 caixa;
    EXPECT_EQ(Mensagem([&] { caixa.LerRetorno(c, linhas); }), "Tamanho de registro inválido: 399");
    EXPECT_EQ(c.LayoutArquivo, TLayoutArquivo::laOutro);
    linhas.Clear();
    EXPECT_EQ(Mensagem([&] { caixa.LerRetorno(c, linhas); }),
              "O retorno está vazio. Não há dados para processar");
}

// The sequence is built as four zeros plus n, which fills its five positions only for n from 1 to
// 9. Amounts take fifteen digits and dates have four-digit years, unlike CNAB 400. The first eight
// characters end in 3 for details, against 0 in the file header and 1 in the lot header.
std::string SegmentoT(int n, const std::string& ocorrencia, const std::string& nn) {
    return Linha(240)
        .Em(1, "10400013")
        .Em(9, "0000" + std::to_string(n))
        .Em(14, "T")
        .Em(16, ocorrencia)
        .Em(47, nn)
        .Em(59, "SN" + nn)
        .Em(74, "10052024")
        .Em(82, "000000000150000")
        .Em(133, "2")
        .Em(134, "011222333000181")
        .Em(149, "ACOUGUE SAO JORGE")
        .Em(199, "000000000000250")
        .Em(214, "0000000000")
        .texto;
}

// Carries the amounts and the credit date, at 146 to 153, for the title opened by the segment T
// before it. The same limit of 1 to 9 applies to n.
std::string SegmentoU(int n, const std::string& juros) {
    return Linha(240)
        .Em(1, "10400013")
        .Em(9, "0000" + std::to_string(n))
        .Em(14, "U")
        .Em(18, juros)
        .Em(33, std::string(15, '0'))
        .Em(48, std::string(15, '0'))
        .Em(63, std::string(15, '0'))
        .Em(108, std::string(15, '0'))
        .Em(123, std::string(15, '0'))
        .Em(146, "20052024")
        .texto;
}

// Each segment T opens a title and a following U completes it, so five details with three T
// segments give three titles.
TEST_F(ArquivosTest, Retorno104Cnab240TituloNovoPorDetalhe) {
    TqzCobranca c;
    c.NomeArquivo = pasta + "CX.RET";
    const std::string header = Linha(240)
                                   .Em(1, "10400000")
                                   .Em(18, "2")
                                   .Em(19, "12345678000195")
                                   .Em(33, "0000000007654321")
                                   .Em(53, "01234")
                                   .Em(58, "5")
                                   .Em(59, "000000067890")
                                   .Em(71, "1")
                                   .Em(73, "FRIGORIFICO VELTA")
                                   .Em(143, "2")
                                   .texto;
    // The file number and date are read from the lot header, positions 184 to 191 and 192 to 199;
    // the file header above carries neither.
    const std::string lote =
        Linha(240).Em(1, "10400011T01").Em(184, "00000042").Em(192, "15042024").texto;
    Gravar(c.NomeArquivo,
           {header, lote, SegmentoT(1, "06", "0000000011"), SegmentoU(2, "000000000001000"),
            SegmentoT(3, "02", "0000000012"), SegmentoT(4, "30", "0000000013"),
            SegmentoU(5, "000000000000500")});  // no trailers: every detail is read
    ASSERT_TRUE(c.LerRetorno());
    EXPECT_EQ(c.LayoutArquivo, TLayoutArquivo::laCNAB240);
    EXPECT_EQ(c.NumeroArquivo, 42);
    EXPECT_EQ(c.DataArquivo, EncodeDate(2024, 4, 15));
    ASSERT_EQ(c.Titulos().Count(), 3);
    const TqzTitulo& a = c.Titulos()[0];
    EXPECT_EQ(a.TipoOcorrencia, TTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(a.ValorMoraJuros, Currency::FromCents(1000));
    EXPECT_EQ(a.DataCredito, EncodeDate(2024, 5, 20));
    EXPECT_EQ(a.Cedente.Nome, "FRIGORIFICO VELTA");
    EXPECT_EQ(a.Cedente.ContaBancaria.Banco.Codigo(), "104");
    EXPECT_EQ(a.Sacado.Nome, "ACOUGUE SAO JORGE");
    // A segment T without its U carries no amounts of the title before it.
    const TqzTitulo& b = c.Titulos()[1];
    EXPECT_EQ(b.TipoOcorrencia, TTipoOcorrencia::toRetornoRegistroConfirmado);
    EXPECT_EQ(b.ValorMoraJuros, Currency());
    EXPECT_EQ(b.DataCredito, 0);
    EXPECT_EQ(c.Titulos()[2].TipoOcorrencia, TTipoOcorrencia::toRetornoRegistroRecusado);
    EXPECT_EQ(c.Titulos()[2].ValorMoraJuros, Currency::FromCents(500));

    // A title whose segment T or U cannot be read is left out, with its line.
    std::string semOcorrencia = SegmentoT(3, "  ", "0000000012");
    std::string lotSemNumero = lote;
    Gravar(c.NomeArquivo,
           {header, lote, SegmentoT(1, "06", "0000000011"), SegmentoU(2, "000000000001000"),
            semOcorrencia, SegmentoU(4, "000000000001000"), SegmentoT(5, "06", "0000000013"),
            SegmentoU(6, "000000000000500").substr(0, 150)});
    EXPECT_EQ(Mensagem([&] { c.LerRetorno(); }),
              "O retorno " + c.NomeArquivo +
                  " tem registros que não puderam ser lidos (os demais foram lidos):\r\n"
                  "Linha 5: campo TipoOcorrencia (posições 16 a 17) inválido: '  '\r\n"
                  "Linha 8: registro incompleto: 150 de 240 caracteres");
    ASSERT_EQ(c.Titulos().Count(), 1);
    EXPECT_EQ(c.Titulos()[0].NossoNumero, "0000000011");
    // Blanks the file number at positions 184 to 191. A bad lot header refuses the whole file,
    // with a message different from the one that lists skipped details.
    lotSemNumero.replace(183, 8, "        ");
    Gravar(c.NomeArquivo, {header, lotSemNumero, SegmentoT(1, "06", "0000000011")});
    EXPECT_EQ(Mensagem([&] { c.LerRetorno(); }),
              "O retorno " + c.NomeArquivo +
                  " não pôde ser lido. Linha 2: campo NumeroArquivo (posições 184 a 191) "
                  "inválido: '        '");
}

// Same marks as the 341 header, but the file number is at positions 390 to 394.
std::string Header104Cnab400() {
    return Linha(400)
        .Em(1, "02RETORNO01COBRANCA")
        .Em(47, "FRIGORIFICO VELTA")
        .Em(77, "104")
        .Em(95, "150424")
        .Em(390, "00042")
        .texto;
}

// Starts from the 341 detail, whose shared fields sit in the same places, with its occurrence and
// species left blank. It then puts the three-digit occurrence at positions 80 to 82 and the credit
// date at 294 to 299, two positions earlier than in 341. The replacements have equal length, so
// the record keeps its 400 characters.
std::string Detalhe104Cnab400(const std::string& ocorrencia) {
    std::string d = Detalhe341("0000000021", "  ", "  ", "0000000100000");
    d.replace(79, 3, ocorrencia);
    d.replace(293, 6, "200424");
    return d;
}

TEST_F(ArquivosTest, Retorno104Cnab400) {
    TqzCobranca c;
    c.NomeArquivo = pasta + "CX4.RET";
    std::string d = Detalhe104Cnab400("007");
    d.replace(106, 2, "14");
    Gravar(c.NomeArquivo, {Header104Cnab400(), d, Linha(400).Em(1, "9").texto});
    ASSERT_TRUE(c.LerRetorno());
    ASSERT_EQ(c.Titulos().Count(), 1);
    // The single code 007 fills two fields: it is translated into the occurrence type and kept as
    // text in MotivoRejeicaoComando.
    EXPECT_EQ(c.Titulos()[0].TipoOcorrencia, TTipoOcorrencia::toRetornoDadosAlterados);
    EXPECT_EQ(c.Titulos()[0].MotivoRejeicaoComando, "007");
    // Read from positions 107 and 108, not from position 83, where the borrowed 341 detail still
    // holds 109.
    EXPECT_EQ(c.Titulos()[0].Carteira, "14");
    EXPECT_EQ(c.NumeroArquivo, 42);
    EXPECT_EQ(c.DataArquivo, EncodeDate(2024, 4, 15));
    // The fields every bank keeps in the same place.
    const TqzTitulo& t = c.Titulos()[0];
    EXPECT_EQ(t.Cedente.Nome, "FRIGORIFICO VELTA");
    EXPECT_EQ(t.Cedente.NumeroCPFCGC, "12345678000195");
    EXPECT_EQ(t.Cedente.ContaBancaria.CodigoAgencia, "1234");
    EXPECT_EQ(t.SeuNumero, "SN0000000021");
    EXPECT_EQ(t.ValorDocumento, Currency::FromCents(100000));
    EXPECT_EQ(t.ValorDespesaCobranca, Currency::FromCents(250));
    EXPECT_EQ(t.ValorMoraJuros, Currency::FromCents(1000));
    EXPECT_EQ(t.Sacado.Nome, "JOSE DA SILVA");
}

// A bad record is left out and named with its line, field and positions; a
// line shorter than its record (a file cut in transfer) is named too; the
// good records are kept.
TEST_F(ArquivosTest, RetornoComRegistroRuim) {
    // Blanks the whole amount, positions 153 to 165, while the record keeps its length, so the
    // error is about the field and not the size.
    std::string semValor = Detalhe341("00000002", "06", "01", "0000000000100");
    semValor.replace(152, 13, std::string(13, ' '));
    std::string dataRuim = Detalhe341("00000004", "06", "01", "0000000000100");
    // Six digits, but there is no month 13, so checking for digits alone would let it through.
    dataRuim.replace(295, 6, "311324");
    TqzCobranca c;
    c.NomeArquivo = pasta + "RUIM.RET";
    Gravar(c.NomeArquivo, {Header341("24"), Detalhe341("00000001", "06", "01", "0000000000100"),
                           semValor, Detalhe341("00000003", "06", "01", "0000000000100"), dataRuim,
                           Detalhe341("00000005", "06", "01", "0000000000100").substr(0, 300)});
    EXPECT_EQ(Mensagem([&] { c.LerRetorno(); }),
              "O retorno " + c.NomeArquivo +
                  " tem registros que não puderam ser lidos (os demais foram lidos):\r\n"
                  "Linha 3: campo ValorDocumento (posições 153 a 165) inválido: '             '\r\n"
                  "Linha 5: campo DataCredito (posições 296 a 301) inválido: '311324'\r\n"
                  "Linha 6: registro incompleto: 300 de 400 caracteres");
    ASSERT_EQ(c.Titulos().Count(), 2);
    EXPECT_EQ(c.Titulos()[0].NossoNumero, "00000001");
    EXPECT_EQ(c.Titulos()[1].NossoNumero, "00000003");

    // A header that cannot be read refuses the file.
    std::string header = Header341("24");
    header.replace(108, 5, "ABCDE");
    Gravar(c.NomeArquivo, {header, Detalhe341("00000001", "06", "01", "0000000000100"),
                           Linha(400).Em(1, "9").texto});
    EXPECT_EQ(Mensagem([&] { c.LerRetorno(); }),
              "O retorno " + c.NomeArquivo +
                  " não pôde ser lido. Linha 1: campo NumeroArquivo (posições 109 a 113) "
                  "inválido: 'ABCDE'");
    // The two titles kept from the previous read are gone as well, so a refused file does not
    // leave old data behind.
    EXPECT_EQ(c.Titulos().Count(), 0);

    // Bank 104, CNAB 400: a cut last detail is not read with a wrong credit date.
    const std::string d = Detalhe104Cnab400("021");
    // The credit date ends at position 299, so a record cut at 298 has lost one digit of it. The
    // length must be checked before the fields for this to be reported as an incomplete record.
    Gravar(c.NomeArquivo, {Header104Cnab400(), d, d.substr(0, 298)});
    EXPECT_EQ(Mensagem([&] { c.LerRetorno(); }),
              "O retorno " + c.NomeArquivo +
                  " tem registros que não puderam ser lidos (os demais foram lidos):\r\n"
                  "Linha 3: registro incompleto: 298 de 400 caracteres");
    ASSERT_EQ(c.Titulos().Count(), 1);
    EXPECT_EQ(c.Titulos()[0].DataCredito, EncodeDate(2024, 4, 20));
}

// The report is built from the object alone: the named file does not exist and its name is just
// printed. An empty batch gives the nine heading lines and shows the defaults of a new object,
// CNAB400 and Retorno.
TEST_F(ArquivosTest, RelatorioDoLote) {
    TqzCobranca c;
    c.NomeArquivo = "retorno.ret";
    const velta::rtl::TStringList vazio = c.GerarRelatorio();
    ASSERT_EQ(vazio.Count(), 9);
    EXPECT_EQ(vazio[0], std::string(80, '='));
    EXPECT_EQ(vazio[2], "Nome do arquivo  : retorno.ret");
    EXPECT_EQ(vazio[5], "Layout do arquivo: CNAB400");
    EXPECT_EQ(vazio[6], "Tipo de movimento: Retorno");

    TqzTitulo& t = Titulo("341", "1234");
    t.TipoOcorrencia = TTipoOcorrencia::toRetornoLiquidado;
    t.ValorDocumento = Currency::FromCents(100000);
    t.ValorDespesaCobranca = Currency::FromCents(250);
    t.ValorMoraJuros = Currency::FromCents(1000);
    t.DataCredito = EncodeDate(2024, 4, 20);
    c.Titulos().Add(t);
    // The opposite of the first title: blank identifiers, zero dates and a default address, so the
    // golden also fixes how missing data is printed.
    TqzTitulo& p = Titulo("341", "");
    p.TipoOcorrencia = TTipoOcorrencia::toRetornoLiquidadoParcialmente;
    p.Carteira.clear();
    p.NumeroDocumento.clear();
    p.SeuNumero.clear();
    p.DataDocumento = p.DataVencimento = 0;
    p.Sacado.Endereco = TqzEndereco();
    p.Sacado.ContaBancaria.Banco.SetCodigo("");
    c.Titulos().Add(p);
    const velta::rtl::TStringList r = c.GerarRelatorio();
    std::string texto;
    for (int i = 0; i < r.Count(); ++i)
        texto += r[i] + "\n";
    Golden("relatorio.txt", texto);
    // Credit is the document value plus interest less the collection fee: 1000.00 + 10.00 - 2.50 =
    // 1007.50, printed with a point for thousands and a comma for decimals.
    EXPECT_NE(texto.find("Valor do crédito : 1.007,50\n"), std::string::npos);
    EXPECT_NE(texto.find("Tipo ocorrência  : Outra ocorrência não identificada\n"),
              std::string::npos);
}

}  // namespace

// The 29 bank rule sets: nosso-número digit, free field and the five
// display texts of one account, then the branches each bank takes.

#include <gtest/gtest.h>

#include "TituloFixture.h"
#include "boleto/engine/qzRegistroBancos.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

namespace {

// Runs each registered bank's rule set on one common account and compares the nosso-número digit,
// the free field and five display texts with a table, then sets single fields to reach the
// branches the table does not take. The free field and the texts are asked of the rule set
// directly, through CriarBanco, while the digit and the whole barcode go through the title, so
// both routes are held to the same values. FormatarBoleto changes texts it is given, so Formatar
// first builds the starting texts. The Bradesco test also moves the shared clock and must put it
// back.
struct Caso {
    // The rows of the table are filled by position, so a change in the order of these members
    // silently shifts the values under other names.
    const char* banco;
    const char* digito;
    // 25 digits for every bank, whatever the bank puts in them; the barcode takes them as its last
    // part.
    const char* campoLivre;
    // The five texts are compared, in this order, with AgenciaCodigoCedente, NossoNumero,
    // Carteira, EspecieDocumento and UsoBanco.
    const char* a;
    const char* n;
    const char* c;
    const char* e;
    const char* u;
};

// Every bank with the account of PreencherTitulo (agency 1234-5, account
// 67890-1, beneficiary 7654321-8, agreement 1234567, nosso número 12345678,
// wallet 09, due 2025-03-10, registered, no correspondent; narrower numbers
// where the bank's slots are: nosso número 2345678 for 004, 453 and 756,
// beneficiary 654321 for 104 and 756 and 54321 for 748, agency 0234 for 453).
const Caso kCasos[] = {
    {"001", "9", "0000000000000001234567809", "1234-5/07654321-8", "00000000012345678", "09", "DM",
     ""},
    {"004", "7", "1234006789012345678709000", "1234-5/7654321-8", "2345678-7", "09", "DM", ""},
    {"021", "90", "1234567800000678901402181", "1234/00007654321-8", "12345678-90", "09", "DM", ""},
    {"033", "9", "9765432100001234567890009", "1234/7654321", "000012345678-9", "009", "DM", ""},
    {"094", "6", "0000076543210012345678093", "1234-5/7654321-8", "0012345678-6", "09", "DM", ""},
    {"104", "9", "6543218000000000123456787", "1234/654321-8", "00000000012345678-9", "09", "DM",
     ""},
    {"212", "9", "1234009123456700123456789", "01234/076543218", "12345/009/0012345678-9", "009",
     "DM", ""},
    {"224", "9", "1234009123456700123456789", "1234/0076543218", "1234/009/0012345678-9", "009",
     "DM", ""},
    {"237", "8", "1234090001234567800678900", "1234-5/7654321-8", "09/00012345678-8", "09", "DM",
     ""},
    {"246", "9", "1234009123456700123456789", "01234/076543218", "12345/009/0012345678-9", "009",
     "DM", ""},
    {"274", "8", "1234090001234567800678900", "1234-5/7654321-8", "09/00012345678-8", "09", "DM",
     ""},
    {"275", "6", "1234006789010000012345678", "1234/0067890-1", "000000012345678-6", "9", "", ""},
    {"329", "8", "1234090001234567800678900", "1234/7654321-8", "00012345678-8", "009", "DM", ""},
    {"341", "9", "0091234567891234678900000", "1234/54321-8", "009/12345678-9", "009", "DM", ""},
    {"347", "6", "1234765432160000012345678", "1234.7654321.6", "0000012345678", "09", "01", ""},
    {"356", "6", "1234006789060000012345678", "1234/0067890-8", "2345678", "09", "DM", ""},
    {"399", "5", "0012345678512346789001001", "1234/67890-01", "0012345678-5", "09", "", ""},
    {"409", "9", "0425031012345001234567892", "1234-5/654321-8", "1/00123456789/2", "09 ", "DM",
     ""},
    {"422", "9", "7012340006789081234567892", "01234/07654321-8", "12345678-9", "09", "DM", ""},
    {"453", "3", "0234123456789023456783000", "0234 01.0067890-1", "2345678-3", "CV", "DM",
     "0000000000"},
    {"457", "8", "1234090001234567800678900", "1234-5/7654321-8", "09/00012345678-8", "09", "DM",
     ""},
    {"479", "9", "0076543210000001234567898", "1234/7654321", "      12345678-9", "09 ", "DM", ""},
    {"604", "9", "1234009123456700123456789", "12345/076543218", "12345/009/0012345678-9", "009",
     "DM", ""},
    {"643", "9", "1234009123456700123456789", "1234/7654321", "1234/009/00123456789", "009", "DM",
     ""},
    {"653", "2", "3000012345678876543210000", "1234/007654321-8", "12345678", "009", "DM", ""},
    {"707", "9", "1234009123456700123456789", "1234-5/7654321-8", "12345/009/0012345678-9", "009",
     "DM", ""},
    {"745", "9", "3009001234567000123456789", "1234/001234567", "0012345678-9", "09", "DM", ""},
    {"748", "5", "1912345678512340254321103", "1234.02.54321", "12/345678-5", "009", "DM", ""},
    {"756", "7", "9123409654321823456787100", "1234/6543218", "2345678", "9", "DM", ""},
};

// The texts as the layout hands them to the bank before formatting.
TqzTextosBoleto TextosIniciais(const TqzTitulo& t) {
    TqzTextosBoleto x;
    const auto& conta = t.Cedente.ContaBancaria;
    // Bank 399 starts from the beneficiary code alone, every other bank from agency and code with
    // a slash between them.
    x.AgenciaCodigoCedente = conta.Banco.Codigo() == "399"
                                 ? t.Cedente.CodigoCedente
                                 : conta.CodigoAgencia + "/" + t.Cedente.CodigoCedente;
    x.NossoNumero = t.NossoNumero;
    // The digit joins the number only when the account asks for it. Otherwise the rule set
    // receives the bare number and adds a digit itself where its format has one.
    if (conta.ImprimirDigitoBoleto == 1)
        x.NossoNumero += "-" + t.CalcularDigitoNossoNumero();
    x.Carteira = t.Carteira;
    return x;
}

TqzTextosBoleto Formatar(const TqzTitulo& t) {
    TqzTextosBoleto x = TextosIniciais(t);
    // The result of CriarBanco is used without a null test, so these helpers work only for
    // registered banks. The texts are passed by reference and come back changed in x.
    CriarBanco(NomeClasseBanco(t.Cedente.ContaBancaria.Banco.Codigo()))->FormatarBoleto(t, x);
    return x;
}

std::string CampoLivre(const TqzTitulo& t) {
    return CriarBanco(NomeClasseBanco(t.Cedente.ContaBancaria.Banco.Codigo()))
        ->GetCampoLivreCodigoBarra(t);
}

TEST(RegrasBancos, TabelaDosVinteENoveBancos) {
    // A table that is a row short or long stops the test here, so a bank cannot drop out
    // unnoticed.
    ASSERT_EQ(std::size(kCasos), 29u);
    for (const Caso& caso : kCasos) {
        SCOPED_TRACE(caso.banco);
        // A new title for each row, so nothing one bank's calculation stores in it reaches the
        // next.
        TqzTitulo t;
        PreencherTitulo(t, caso.banco);
        // For 237 the digit runs over wallet and number with weights 2 to 7 from the right: 138
        // from 12345678 and 9 x 7 = 63 from wallet 09 make 201, remainder 3, and 11 - 3 = 8.
        EXPECT_EQ(t.CalcularDigitoNossoNumero(), caso.digito);
        // For 341 the 25 positions read as wallet 009, number 12345678, its digit 9, agency 1234,
        // account 67890 and then zeros.
        EXPECT_EQ(CampoLivre(t), caso.campoLivre);
        const TqzTextosBoleto x = Formatar(t);
        EXPECT_EQ(x.AgenciaCodigoCedente, caso.a);
        EXPECT_EQ(x.NossoNumero, caso.n);
        EXPECT_EQ(x.Carteira, caso.c);
        EXPECT_EQ(x.EspecieDocumento, caso.e);
        EXPECT_EQ(x.UsoBanco, caso.u);
        // The barcode carries the free field after the amount.
        EXPECT_EQ(t.CodigoBarra()->Codigo.substr(19), caso.campoLivre);
    }
}

// A number longer than its slot in the free field is refused, never cut;
// leading zeros beyond the slot are no digits of the number.
TEST(RegrasBancos, CampoQueNaoCabeNoCampoLivre) {
    using Ajuste = void (*)(TqzTitulo&);
    // Each case makes one field too wide for its bank. The limits belong to the bank and not to
    // the field: a nosso número of eight digits fits bank 341 and is refused by 756. The message
    // gives the field, its value and the width, with the singular for a width of one.
    const struct {
        const char* banco;
        Ajuste ajuste;
        const char* mensagem;
    } casos[] = {
        {"341", [](TqzTitulo& t) { t.NossoNumero = "912345678"; },
         "O campo nosso número (912345678) não cabe em 8 posições"},
        {"341", [](TqzTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = "12345"; },
         "O campo agência (12345) não cabe em 4 posições"},
        {"341", [](TqzTitulo& t) { t.Carteira = "1090"; },
         "O campo carteira (1090) não cabe em 3 posições"},
        {"237", [](TqzTitulo& t) { t.Cedente.ContaBancaria.NumeroConta = "98765432"; },
         "O campo conta (98765432) não cabe em 7 posições"},
        {"756", [](TqzTitulo& t) { t.NossoNumero = "12345678"; },
         "O campo nosso número (12345678) não cabe em 7 posições"},
        {"756", [](TqzTitulo& t) { t.Cedente.CodigoCedente = "7654321"; },
         "O campo código do cedente (7654321) não cabe em 6 posições"},
        {"033", [](TqzTitulo& t) { t.Cedente.CodigoCedente = "12345678"; },
         "O campo código do cedente (12345678) não cabe em 7 posições"},
        {"033", [](TqzTitulo& t) { t.NossoNumero = "1234567890123"; },
         "O campo nosso número (1234567890123) não cabe em 12 posições"},
        {"707", [](TqzTitulo& t) { t.Cedente.CodigoConvenio = "12345678"; },
         "O campo convênio (12345678) não cabe em 7 posições"},
        {"104", [](TqzTitulo& t) { t.Cedente.CodigoCedente = "7654321"; },
         "O campo código do cedente (7654321) não cabe em 6 posições"},
        {"004", [](TqzTitulo& t) { t.Cedente.ContaBancaria.DigitoConta = "12"; },
         "O campo dígito da conta (12) não cabe em 1 posição"},
        {"756", [](TqzTitulo& t) { t.Parcela = "1234"; },
         "O campo parcela (1234) não cabe em 3 posições"},
    };
    for (const auto& caso : casos) {
        TqzTitulo t;
        PreencherTitulo(t, caso.banco);
        caso.ajuste(t);
        SCOPED_TRACE(caso.banco);
        // The rule set and the title are both asked, because CodigoBarra has to pass the refusal
        // on unchanged and not wrap it or build a shortened code.
        EXPECT_EQ(Mensagem([&] { CampoLivre(t); }), caso.mensagem);
        EXPECT_EQ(Mensagem([&] { t.CodigoBarra(); }), caso.mensagem);
    }
    // Leading zeros: the same number, the same barcode.
    TqzTitulo a, b;
    PreencherTitulo(a, "341");
    PreencherTitulo(b, "341");
    // Ten characters for a slot of eight, yet accepted, since the width is measured after the
    // leading zeros are gone. The agency below also has a space in front.
    b.NossoNumero = "0012345678";
    b.Cedente.ContaBancaria.CodigoAgencia = " 01234";
    EXPECT_EQ(a.CodigoBarra()->Codigo, b.CodigoBarra()->Codigo);
}

TEST(RegrasBancos, Bradesco) {
    TqzTitulo t;
    PreencherTitulo(t, "237");
    t.Carteira = "9";
    t.NossoNumero = "12345678901";
    // This switches the display to another format: the wallet widened to three digits, then the
    // first four digits of the number, then the other seven and the digit.
    t.Cedente.ContaBancaria.NossoNumeroRegraPadrao = 1;
    // Taken from the title, so the test checks where the digit is placed in the text; its value is
    // checked by the cases below.
    const std::string dv = t.CalcularDigitoNossoNumero();
    TqzTextosBoleto x = Formatar(t);
    EXPECT_EQ(x.NossoNumero, "009/1234/5678901-" + dv);
    EXPECT_EQ(x.Carteira, "009");
    EXPECT_EQ(x.UsoBanco, "");
    // Remainders 1 and 0 of modulo 11 base 7 give P and 0.
    t.Carteira = "00";
    t.NossoNumero = "00000000006";  // 6 x 2 = 12: remainder 1
    // 11 - 1 is 10, which has no single digit, so the letter P stands for it. Code that handles
    // this digit must accept a letter.
    EXPECT_EQ(t.CalcularDigitoNossoNumero(), "P");
    t.NossoNumero = "0";
    EXPECT_EQ(t.CalcularDigitoNossoNumero(), "0");
    // Correspondents 229 and 707 put the beneficiary code in the free field.
    PreencherTitulo(t, "237");
    t.Cedente.ContaBancaria.BancoCorrespondente = "707";
    // Without a correspondent these seven positions, after agency, wallet and eleven digits of
    // number, hold the account 0067890.
    EXPECT_EQ(CampoLivre(t).substr(17, 7), "7654321");
    // Correspondent 422: the current year enters digit and free field.
    velta::rtl::SetClockOverride(velta::rtl::EncodeDate(2026, 12, 17));
    // The clock is fixed first because this branch reads the current year and not a date of the
    // title; the expected 26 comes from 2026.
    t.Cedente.ContaBancaria.BancoCorrespondente = "422";
    t.Cedente.ContaBancaria.UsoBanco = "";
    const std::string m = Modulo11Alternativo("12345678", 9);
    // The parts are agency and wallet, year 26, the eight-digit number, its digit, the account in
    // seven positions and a final 0: 6 + 2 + 8 + 1 + 7 + 1 = 25. The year and the digit take the
    // place of three leading digits of the number.
    EXPECT_EQ(CampoLivre(t),
              "12340926"
              "12345678" +
                  m +
                  "0067890"
                  "0");
    x = Formatar(t);
    // Only the first 14 characters are compared: wallet, slash, year, number and the digit m. What
    // follows them is left open.
    EXPECT_EQ(x.NossoNumero.substr(0, 14), "09/2612345678" + m);
    EXPECT_EQ(x.UsoBanco, "CIP130");
    // The override outlives the test, so without this line later tests would read 2026 as the
    // current year.
    velta::rtl::ClearClockOverride();
}

TEST(RegrasBancos, CamposLivresDeCadaRamo) {
    TqzTitulo t;
    // 756: a one-character instalment fills with zeros on the right.
    PreencherTitulo(t, "756");
    EXPECT_EQ(CampoLivre(t).substr(22), "100");
    // 399 unregistered: the first 13 of a 16-digit nosso número, the julian date.
    PreencherTitulo(t, "399");
    t.CobrancaRegistrada = 0;
    t.NossoNumero = "1234567890123456";
    // Beneficiary 7, number 13, date 4 and a closing 2 fill the 25 positions. The last three
    // digits of the number do not reach the barcode.
    EXPECT_EQ(CampoLivre(t),
              "7654321"
              "1234567890123"
              "0525"
              "2");
    TqzTextosBoleto x = Formatar(t);
    EXPECT_EQ(x.AgenciaCodigoCedente, "7654321");
    EXPECT_EQ(x.EspecieDocumento, "");
    // 001 with a 6-character agreement uses 11 digits in digit and free field.
    PreencherTitulo(t, "001");
    t.Cedente.CodigoConvenio = "123456";
    EXPECT_EQ(t.CalcularDigitoNossoNumero(), Modulo11("00012345678", 9));
    // 11 of number, 4 of agency, 8 of account and 2 of wallet make 25. With the seven-character
    // agreement of the table the layout is six zeros, 17 digits of number and the wallet.
    EXPECT_EQ(CampoLivre(t),
              "00012345678"
              "1234"
              "07654321"
              "09");
    // 033 with an 8-digit nosso número: 12 digits, no "00000"; a long code widens A.
    PreencherTitulo(t, "033");
    t.Cedente.CodigoCedente = "123456789";
    // The display accepts nine digits, but the free field would refuse them, which is why the code
    // is shortened again before CampoLivre is called.
    EXPECT_EQ(Formatar(t).AgenciaCodigoCedente, "1234/123456789");
    t.Cedente.CodigoCedente = "7654321";  // the free field holds 7 positions
    t.NossoNumero = "1234567";
    // The number begins after a leading 9 and the seven digits of the code, at index 8. Seven
    // digits are filled with five zeros to make 12.
    EXPECT_EQ(CampoLivre(t).substr(8, 12), "000001234567");
    // 748 with beneficiary 00000 uses the account.
    PreencherTitulo(t, "748");
    t.Cedente.CodigoCedente = "00000";
    EXPECT_EQ(t.CalcularDigitoNossoNumero(), Modulo11("1234"
                                                      "02"
                                                      "67890"
                                                      "12345678",
                                                      9));
    // 104 with a 7-position beneficiary takes no beneficiary digit.
    PreencherTitulo(t, "104");
    t.Cedente.CodigoCedente = "7654321";
    // The flag widens the beneficiary slot from six to seven. Without it the same code is refused,
    // as in the table of fields that do not fit.
    t.Cedente.Cedente7posicoes = true;
    EXPECT_EQ(CampoLivre(t).substr(0, 7), "7654321");
    // The display keeps the beneficiary digit even though the free field has no room for it.
    EXPECT_EQ(Formatar(t).AgenciaCodigoCedente, "1234/7654321-8");
    // 453: remainder 3 gives 7.
    PreencherTitulo(t, "453");
    // Agency, contract type, number and digit are zeroed so that they add nothing: the sum is 1 x
    // 3 = 3, and the remainder is exactly the special one.
    t.Cedente.ContaBancaria.CodigoAgencia = "0000";
    t.Cedente.ContaBancaria.TipoContrato = "00";
    t.Cedente.ContaBancaria.NumeroContrato = "0000000";
    t.Cedente.ContaBancaria.DigitoContrato = "0";
    t.NossoNumero = "0000001";  // its last digit weighs 3
    EXPECT_EQ(t.CalcularDigitoNossoNumero(), "7");
    // 021: two digits, ASBACE key of 25 digits.
    PreencherTitulo(t, "021");
    EXPECT_EQ(t.CalcularDigitoNossoNumero().size(), 2u);
    // 745 keeps the layout's wallet and leaves other species empty.
    PreencherTitulo(t, "745");
    // The table shows this bank printing DM for the usual species; a receipt has no short form
    // here and gives an empty text.
    t.EspecieDocumento = TEspecieDocumento::edRecibo;
    x = Formatar(t);
    EXPECT_EQ(x.Carteira, "09");
    EXPECT_EQ(x.EspecieDocumento, "");
}

TEST(RegrasBancos, ArquivosNaoDisponiveis) {
    // No titles are added: both refusals come from the bank alone, before any title matters.
    TqzCobranca cobranca;
    velta::rtl::TStringList linhas;
    auto bb = CriarBanco("TqzBanco001");
    try {
        bb->GerarRemessa(cobranca, linhas);
        // FAIL leaves the test by returning, not by throwing, so the catch below does not swallow
        // it.
        FAIL();
    } catch (const velta::rtl::Exception& e) {
        EXPECT_STREQ(
            e.what(),
            "Geração de arquivo remessa não está disponível para o banco 001 - Banco do Brasil SA");
    }
    try {
        bb->LerRetorno(cobranca, linhas);
        FAIL();
    } catch (const velta::rtl::Exception& e) {
        EXPECT_STREQ(e.what(),
                     "Processamento de arquivo retorno não está disponível para o banco 001 - "
                     "Banco do Brasil SA");
    }
    // These banks answer false here and do not throw as 001 does, so a caller has to look at the
    // result as well as catch exceptions.
    for (const char* codigo : {"094", "224", "237", "274", "329", "457", "707", "748", "756"}) {
        EXPECT_FALSE(CriarBanco(NomeClasseBanco(codigo))->GerarRemessa(cobranca, linhas)) << codigo;
        EXPECT_FALSE(CriarBanco(NomeClasseBanco(codigo))->LerRetorno(cobranca, linhas)) << codigo;
    }
}

}  // namespace

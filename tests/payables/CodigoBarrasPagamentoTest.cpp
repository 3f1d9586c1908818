// The FEBRABAN codes of a payment without a screen: the bank slip's barcode
// and typed line, the utility and tax barcode, and the split of a slip code
// by a barcode type's layout into a modality row with its field grid.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LinhasBancos.h"
#include "framework/global/CheckDigits.h"
#include "framework/global/CodigoBarrasFebraban.h"
#include "payables/LeiauteBoleto.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

using namespace velta;
using namespace velta::payables;
using velta::test::kLinhasBancos;

namespace {

// A Banco do Brasil slip of 123.45 and its typed line.
const std::string kCodigoBB = "00192100000000123450000002000000000000001817";
// The line rearranges the barcode into three fields that each end in a modulus 10 digit, followed
// by the general digit, the factor and the amount: 0019 00000 9, 0200000000 6, 0000001817 6, 2,
// 1000 0000012345. In the first field the weights 2 and 1, taken from the right, give 9 + 2 = 11,
// so its digit is 20 - 11 = 9.
const std::string kLinhaBB = "00190000090200000000600000018176210000000012345";

// Both directions are compared with fixed texts and not only with each other, so a mistake made
// the same way in both conversions cannot cancel out.
TEST(CodigoBarrasPagamentoTest, SlipBarcodeAndTypedLineShareOneLayout) {
    EXPECT_TRUE(ValidaCodigoBarras(kCodigoBB));
    EXPECT_EQ(CodBarParaLinhaDigitavel(kCodigoBB), kLinhaBB);
    EXPECT_TRUE(ValidaLinhaDigitavel(kLinhaBB));
    EXPECT_EQ(LinhaDigitavelParaCodBarra(kLinhaBB), kCodigoBB);
    // Index 4 is position 5, the general digit. It goes from 2 to 3 while the other 43 digits
    // stay, so only the recomputed digit can refuse the code.
    std::string errado = kCodigoBB;
    errado[4] = '3';
    EXPECT_FALSE(ValidaCodigoBarras(errado));
    EXPECT_THROW(CodBarParaLinhaDigitavel("123"), rtl::EConvertError);
}

// Every accepted row goes through the whole chain: modulus, split, typed line, due date and block
// digit. A code without a usable due date is still a valid code, so those rows expect 0 for the
// date and a complete typed line.
TEST(CodigoBarrasPagamentoTest, UtilityAndTaxCodes) {
    const rtl::TDateTime emissao = rtl::EncodeDate(2027, 1, 1);
    struct Caso {
        const char* nome;
        const char* codigo;
        // A date found in the code counts only if it is not before this one: 31/12/2027 is kept
        // for an issue on 01/01/2027 and dropped for one on 01/01/2028.
        rtl::TDateTime emissao;
        // Chosen by the third digit of the code: 6 gives 10 and 8 gives 11 in these rows.
        int modulo;
        rtl::TDateTime vencimento;
        const char* linha;  // nullptr: refused
        // Read only on the rows whose linha is nullptr.
        const char* recusa;
    };
    // In 8162 00000012345 0001 20271231 the amount takes positions 5 to 15 and the company the
    // next four, so the date starts at 20. Segment 6, the second digit, has eight company digits,
    // 12345678, which moves the date to 24. The month 13 row carries 20271331, which is no date,
    // with a general digit that matches those digits.
    const Caso casos[] = {
        {"modulus 10, due date at 20", "81620000001234500012027123112345678901234567", emissao, 10,
         rtl::EncodeDate(2027, 12, 31), "816200000015234500012021712311234561789012345672",
         nullptr},
        {"modulus 11", "81830000001234500012027123112345678901234567", emissao, 11,
         rtl::EncodeDate(2027, 12, 31), "818300000018234500012021712311234567789012345675",
         nullptr},
        {"segment 6, due date at 24", "86630000005432112345678202701151234567890123", emissao, 10,
         rtl::EncodeDate(2027, 1, 15), "866300000050432112345678820270115125345678901231", nullptr},
        {"before the issue date", "81620000001234500012027123112345678901234567",
         rtl::EncodeDate(2028, 1, 1), 10, 0, "816200000015234500012021712311234561789012345672",
         nullptr},
        {"month 13", "81610000001234500012027133112345678901234567", emissao, 10, 0,
         "816100000016234500012021713311234569789012345672", nullptr},
        {"wrong general digit", "81650000001234500012027123112345678901234567", emissao, 10, 0,
         nullptr, "Atenção! Dígito Verificador não confere!"},
        {"45 digits", "816200000012345000120271231123456789012345670", emissao, 10, 0, nullptr,
         "Atenção! Quantidade de dígitos do Código de Barra Incorreta!\nO código de barras tem "
         "44 dígitos; o informado tem 45 dígitos."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The modulus is read without validating the code: the rows with a wrong general digit and
        // with 45 digits still answer 10, their third digit being 6.
        EXPECT_EQ(ModuloArrecadacao(c.codigo), c.modulo);
        if (c.linha == nullptr) {
            try {
                DecompoeCodBarFEBRABAN(c.codigo, c.emissao);
                // ADD_FAILURE records the failure without leaving the test, so the remaining rows
                // still run when a bad code is accepted.
                ADD_FAILURE() << "accepted";
            } catch (const ERecusaCodBarFEBRABAN& e) {
                EXPECT_EQ(e.Message(), c.recusa);
            }
            continue;
        }
        const TCodBarFEBRABAN r = DecompoeCodBarFEBRABAN(c.codigo, c.emissao);
        EXPECT_EQ(r.LinhaDigitavel(), c.linha);
        EXPECT_EQ(r.DataVencimento, c.vencimento);
        // The quick question and the full split must agree on each accepted row, including those
        // where the date is 0.
        EXPECT_EQ(CodBarTemVencimento(c.codigo, c.emissao), c.vencimento > 0);
        // A block does not say which modulus its digit uses; that comes from the third digit of
        // the whole code and has to be passed in.
        EXPECT_TRUE(BlocoArrecadacaoConfere(r.linhaDigitavelBloco2, c.modulo));
    }
    const TCodBarFEBRABAN r = DecompoeCodBarFEBRABAN(casos[0].codigo, emissao);
    // The eleven amount digits, 00000012345, are cents: 123.45.
    EXPECT_EQ(r.Valor, rtl::Currency::FromCents(12345));
    // The right digit of this block is 5: over 81620000001 the weights 2 and 1 from the right give
    // 2 + 2 + 3 + 1 + 7 = 15, with 12 counted as 1 + 2 and 16 as 1 + 6, and 20 - 15 = 5. Ending in
    // 6, it must fail.
    EXPECT_FALSE(BlocoArrecadacaoConfere("816200000016", 10));
}

// The message of the refusal of `texto`, or "" when it is accepted.
std::string Recusa(const std::string& texto, EntradaCodigoPagamento entrada, bool linha) {
    // ConfereCodigoPagamento reports a refusal by throwing; here that becomes a text to compare.
    // The barcode it returns is dropped, so a test that needs it calls the function itself.
    try {
        ConfereCodigoPagamento(texto, entrada, linha);
        return "";
    } catch (const rtl::Exception& e) {
        return e.Message();
    }
}

// The 1-based positions of the one-digit errors of `texto` that pass.
std::vector<std::size_t> ErrosAceitos(const std::string& texto, EntradaCodigoPagamento entrada,
                                      bool linha) {
    // A position is listed once for each wrong digit that passes, so it can appear up to nine
    // times. A barcode of 44 digits takes 44 x 9 = 396 tries.
    std::vector<std::size_t> aceitos;
    for (std::size_t i = 0; i < texto.size(); ++i)
        for (char d = '0'; d <= '9'; ++d) {
            if (d == texto[i])
                continue;
            // A fresh copy for each try keeps the error single; changing one string in place would
            // pile up errors from position to position.
            std::string errado = texto;
            errado[i] = d;
            if (Recusa(errado, entrada, linha).empty())
                aceitos.push_back(i + 1);
        }
    return aceitos;
}

// Every position of every bank's typed line and barcode with each wrong
// digit. The published general digit is 1 for the remainders 0, 1 and 10
// alike: on a slip whose digit is 1, an error that moves the remainder
// among those three passes every check digit the standard has (Itaú's and
// HSBC's slips here); on a typed line only the factor and the amount lack
// a field digit. Any other error is refused.
TEST(CodigoBarrasPagamentoTest, EveryOneDigitErrorOfEveryBanksLineIsRefused) {
    using E = EntradaCodigoPagamento;
    for (const auto& b : kLinhasBancos) {
        SCOPED_TRACE(b.linha);
        const std::string codigo = b.codigo;
        // ASSERT leaves the test here, because counting accepted errors means nothing if the
        // untouched text is already refused. Both entries return the same 44-digit barcode.
        ASSERT_EQ(ConfereCodigoPagamento(b.linha, E::Boleto, true), codigo);
        ASSERT_EQ(ConfereCodigoPagamento(codigo, E::Boleto, false), codigo);
        // Positions 6 to 9 are the factor and 10 to 19 the amount in cents, compared with the
        // table's own figures and not just through the check digits.
        EXPECT_EQ(codigo.substr(5, 4), b.fator);
        EXPECT_EQ(std::stoll(codigo.substr(9, 10)), b.centavos);
        const auto naLinha = ErrosAceitos(b.linha, E::Boleto, true);
        const auto naBarra = ErrosAceitos(codigo, E::Boleto, false);
        // The modulus 11 weights run from 2 to 9 and 11 is prime, so one wrong digit always moves
        // the remainder. A general digit from 2 to 9 stands for a single remainder, and the move
        // is then always noticed.
        if (codigo[4] != '1') {
            EXPECT_TRUE(naLinha.empty()) << naLinha.size();
            EXPECT_TRUE(naBarra.empty()) << naBarra.size();
            continue;
        }
        // Positions 1 to 32 fall under the three field digits and 33 is the general digit itself,
        // which leaves only what follows for an error that passes.
        for (std::size_t posicao : naLinha)
            EXPECT_GE(posicao, 34u);  // factor and amount only
        // A barcode has that one digit only.
        for (std::size_t posicao : naBarra)
            EXPECT_NE(posicao, 5u);
    }
}

// The messages are compared whole because they also tell the user which page or entry to use. The
// same text can be right in one entry and refused in another: the 47-digit line is refused when
// entered as a barcode.
TEST(CodigoBarrasPagamentoTest, EachRefusalSaysWhichCheckFailed) {
    const std::string linha = kLinhasBancos[5].linha;  // Bradesco, 8 280,00
    const std::string codigo = kLinhasBancos[5].codigo;
    std::string campo = linha, geral = linha, valor = linha;
    // Index 9 closes the first field with its check digit, and index 32 is the general digit.
    // Choosing 0 or 1 by the present value makes sure the digit really changes, whatever the table
    // holds.
    campo[9] = campo[9] == '0' ? '1' : '0';
    geral[32] = geral[32] == '0' ? '1' : '0';
    // The amount has no field digit, so the three fields still match and the general digit is what
    // reports this change. That is why this row expects the message of geral and not that of
    // campo.
    valor[37] = '1';  // 108 280,00
    const std::string utilidade = "81620000001234500012027123112345678901234567";
    const std::string linhaUtilidade = "816200000015234500012021712311234561789012345672";
    using E = EntradaCodigoPagamento;
    struct Caso {
        std::string texto;
        E entrada;
        // True reads texto as a typed line and false as a barcode, which decides the length
        // required: 47 or 48 digits against 44.
        bool linha;
        const char* recusa;  // "" accepted
    } casos[] = {
        {campo, E::Boleto, true,
         "Atenção! Linha Digitável Incorreta!\nDac´s da Linha Digitável não conferem!"},
        {geral, E::Boleto, true,
         "Atenção! Linha Digitável Incorreta!\nO dígito verificador geral (posição 33) não "
         "confere!"},
        {valor, E::Boleto, true,
         "Atenção! Linha Digitável Incorreta!\nO dígito verificador geral (posição 33) não "
         "confere!"},
        {linha.substr(0, 46), E::Boleto, true,
         "Atenção! Quantidade de dígitos da Linha Digitável Incorreta!\nA linha digitável de "
         "um boleto tem 47 dígitos; a informada tem 46 dígitos."},
        {linha + "0", E::Boleto, true,
         "Atenção! Quantidade de dígitos da Linha Digitável Incorreta!\nA linha digitável de "
         "um boleto tem 47 dígitos; a informada tem 48 dígitos."},
        {linha, E::Boleto, false,
         "Atenção! Quantidade de dígitos do Código de Barra Incorreta!\nO código de barras tem "
         "44 dígitos; o informado tem 47 dígitos. Para a linha digitável, escolha a entrada "
         "\"Linha Digitável\"."},
        {codigo.substr(0, 40), E::Boleto, false,
         "Atenção! Quantidade de dígitos do Código de Barra Incorreta!\nO código de barras tem "
         "44 dígitos; o informado tem 40 dígitos."},
        {utilidade, E::Boleto, false,
         "Atenção! Este código começa com 8: é de uma conta de consumo ou tributo, não de um "
         "boleto bancário!\nInforme-o na página \"Contas e Tributos com Código de Barras\"."},
        {codigo, E::ContaTributo, false,
         "Atenção! Este código não começa com 8: é de um boleto bancário, não de uma conta de "
         "consumo ou tributo!\nInforme-o na página do boleto do banco."},
        {linhaUtilidade.substr(0, 47), E::ContaTributo, true,
         "Atenção! Quantidade de dígitos da Linha Digitável Incorreta!\nA linha digitável de "
         "uma conta ou tributo tem 48 dígitos (quatro blocos de 12); a informada tem 47 "
         "dígitos."},
        {"81520000001234500012027123112345678901234567", E::ContaTributo, false,
         "Atenção! Identificador de valor inválido!\nO terceiro dígito de uma conta ou tributo "
         "é 6 ou 7 (módulo 10), 8 ou 9 (módulo 11)."},
        {linha, E::Qualquer, false,
         "Atenção! Quantidade de dígitos do Código de Barra Incorreta!\nO código de barras tem "
         "44 dígitos; o informado tem 47 dígitos, o de uma linha digitável: informe-a na página "
         "do banco, com a entrada \"Linha Digitável\"."},
        {codigo, E::Qualquer, false, ""},
        {utilidade, E::Qualquer, false, ""},
        {linhaUtilidade, E::ContaTributo, true, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Recusa(c.texto, c.entrada, c.linha), c.recusa) << c.texto;
    // The barcode comes back by dropping the last digit of each block of twelve and joining the
    // rest: 816200000015 gives 81620000001.
    EXPECT_EQ(ConfereCodigoPagamento(linhaUtilidade, E::ContaTributo, true), utilidade);
    // A character that is not a digit raises the conversion error, so this one is checked by type.
    EXPECT_THROW(ConfereCodigoPagamento("0019.", E::Boleto, true), rtl::EConvertError);
    // A slip's barcode on the utility page is no payment of 448 690 000,82.
    EXPECT_THROW(DecompoeCodBarFEBRABAN(codigo, 0), ERecusaCodBarFEBRABAN);
}

// Each of the 48 digits of a utility line, each wrong digit: refused.
TEST(CodigoBarrasPagamentoTest, EveryOneDigitErrorOfAUtilityLineIsRefused) {
    // One line has the four-digit company and the other the eight-digit one. The block digits are
    // changed too, 48 x 9 = 432 tries for each line.
    for (const std::string linha : {"816200000015234500012021712311234561789012345672",
                                    "866300000050432112345678820270115125345678901231"})
        EXPECT_TRUE(ErrosAceitos(linha, EntradaCodigoPagamento::ContaTributo, true).empty())
            << linha;
}

// gtest builds a new fixture for each test, so what one test writes into linha does not reach the
// next.
class LeiauteBoletoTest : public ::testing::Test {
protected:
    LeiauteBoletoTest() {
        linha.AddFieldDef("VALOR_DOCUMENTO", db::FieldType::Float);
        linha.AddFieldDef("NOSSO_NUMERO", db::FieldType::String, 20);
        linha.AddFieldDef("FATOR_VENCIMENTO", db::FieldType::String, 4);
        linha.AddFieldDef("CARTEIRA", db::FieldType::String, 3);
        linha.CreateDataSet();
        // The row is left in insertion, with a value in NOSSO_NUMERO only. The text "antes" shows
        // later whether a refused split touched the row, and the null columns serve the grid test.
        linha.Append();
        linha.FieldByName("NOSSO_NUMERO").SetAsString("antes");
    }
    db::MemTable linha;
    // Each entry gives the column, its caption, the first position counted from 1 and the length.
    // The closing number is the last position used: 42 + 3 - 1 = 44. NOSSO_NUMERO is listed twice
    // because its digits lie in two separate pieces.
    LeiauteBoleto leiaute{{{"FATOR_VENCIMENTO", "Fator", 6, 4},
                           {"VALOR_DOCUMENTO", "Valor", 10, 10},
                           {"NOSSO_NUMERO", "Nosso Número", 20, 5},
                           {"NOSSO_NUMERO", "Nosso Número", 30, 4},
                           {"CARTEIRA", "Carteira", 42, 3}},
                          44};
};

TEST_F(LeiauteBoletoTest, ACodeSplitsIntoTheLayoutsColumns) {
    // The pieces are 1000, 0000012345, 00000, 0000 and 817. Pieces of the same column are joined
    // in layout order, hence nine zeros, and the amount column takes its digits as cents.
    DivideCodigoBoleto(leiaute, kCodigoBB, linha);
    EXPECT_EQ(linha.FieldByName("FATOR_VENCIMENTO").AsString(), "1000");
    EXPECT_DOUBLE_EQ(linha.FieldByName("VALOR_DOCUMENTO").AsFloat(), 123.45);
    EXPECT_EQ(linha.FieldByName("NOSSO_NUMERO").AsString(), "000000000");
    EXPECT_EQ(linha.FieldByName("CARTEIRA").AsString(), "817");
}

TEST_F(LeiauteBoletoTest, RefusalsLeaveTheRowAsItWas) {
    try {
        DivideCodigoBoleto(leiaute, kCodigoBB.substr(0, 40), linha);
        ADD_FAILURE() << "accepted";
    } catch (const ERecusaLeiauteBoleto& e) {
        EXPECT_EQ(e.Message(),
                  "Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a "
                  "parametrização desse banco!\nExistem campos parametrizados que vão até a "
                  "posição 44 e o código de barras informado possui apenas 40 posições.");
    }
    EXPECT_EQ(linha.FieldByName("NOSSO_NUMERO").AsString(), "antes");
    // A column the row lacks, or a piece that is no number: the error, nothing changed.
    LeiauteBoleto semColuna{{{"NOSSO_NUMERO", "N", 20, 5}, {"MOEDA", "Moeda", 4, 1}}, 24};
    // NOSSO_NUMERO comes first and is valid; MOEDA fails after it. In this order, a split that
    // wrote each piece as it went would already have replaced "antes".
    EXPECT_THROW(DivideCodigoBoleto(semColuna, kCodigoBB, linha), rtl::Exception);
    LeiauteBoleto letras{{{"NOSSO_NUMERO", "N", 20, 5}, {"VALOR_DOCUMENTO", "V", 1, 3}}, 24};
    // The 26 letters reach past position 24, so the length is accepted. NOSSO_NUMERO would take
    // TUVWX, but ABC cannot become an amount.
    EXPECT_THROW(DivideCodigoBoleto(letras, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", linha), rtl::Exception);
    EXPECT_EQ(linha.FieldByName("NOSSO_NUMERO").AsString(), "antes");
    EXPECT_TRUE(linha.FieldByName("VALOR_DOCUMENTO").IsNull());
}

TEST_F(LeiauteBoletoTest, TheFieldGridShowsAndTakesBackTheColumns) {
    // The apostrophe has to survive both the way into the grid and the way back.
    linha.FieldByName("NOSSO_NUMERO").SetAsString("O'Neil");
    db::MemTable grade;
    const std::vector<CampoGradeBoleto> campos = {
        {"Nosso Número", "NOSSO_NUMERO"}, {"Valor", "VALOR_DOCUMENTO"}, {"Carteira", "CARTEIRA"}};
    payables::MontaGradeBoleto(grade, campos, linha);
    ASSERT_EQ(grade.RecordCount(), 3);
    EXPECT_EQ(grade.FieldByName("VALOR_CAMPO").AsString(), "O'Neil");
    grade.Next();
    // VALOR_DOCUMENTO is null in the row. A null number is shown as 0, and a null text, CARTEIRA
    // on the next grid row, as a single blank.
    EXPECT_EQ(grade.FieldByName("VALOR_CAMPO").AsString(), "0");
    grade.Next();
    EXPECT_EQ(grade.FieldByName("VALOR_CAMPO").AsString(), " ");
    grade.Edit();
    grade.FieldByName("VALOR_CAMPO").SetAsString("109");
    grade.Post();
    GravaGradeBoleto(grade, linha, true);
    EXPECT_EQ(linha.FieldByName("CARTEIRA").AsString(), "109");
    // Columns whose grid rows were not edited must read as before: 0 here and O'Neil below.
    EXPECT_DOUBLE_EQ(linha.FieldByName("VALOR_DOCUMENTO").AsFloat(), 0);
    EXPECT_EQ(linha.FieldByName("NOSSO_NUMERO").AsString(), "O'Neil");
    // A grid naming a column the row lacks: the error, the grid closed.
    EXPECT_THROW(payables::MontaGradeBoleto(grade, {{"Moeda", "MOEDA"}}, linha), rtl::Exception);
    EXPECT_FALSE(grade.Active());
}

}  // namespace

// The FEBRABAN codes of a payment without a screen: the bank slip's barcode
// and typed line, the utility and tax barcode, and the split of a slip code
// by a barcode type's layout into a modality row with its field grid.

#include <gtest/gtest.h>

#include <string>

#include "framework/global/CheckDigits.h"
#include "framework/global/CodigoBarrasFebraban.h"
#include "payables/LeiauteBoleto.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

using namespace velta;
using namespace velta::payables;

namespace {

// A Banco do Brasil slip of 123.45 and its typed line.
const std::string kCodigoBB = "00192100000000123450000002000000000000001817";
const std::string kLinhaBB = "00190000090200000000600000018176210000000012345";

TEST(CodigoBarrasPagamentoTest, SlipBarcodeAndTypedLineShareOneLayout) {
    EXPECT_TRUE(ValidaCodigoBarras(kCodigoBB));
    EXPECT_EQ(CodBarParaLinhaDigitavel(kCodigoBB), kLinhaBB);
    EXPECT_TRUE(ValidaLinhaDigitavel(kLinhaBB));
    EXPECT_EQ(LinhaDigitavelParaCodBarra(kLinhaBB), kCodigoBB);
    std::string errado = kCodigoBB;
    errado[4] = '3';
    EXPECT_FALSE(ValidaCodigoBarras(errado));
    EXPECT_THROW(CodBarParaLinhaDigitavel("123"), rtl::EConvertError);
}

TEST(CodigoBarrasPagamentoTest, UtilityAndTaxCodes) {
    const rtl::TDateTime emissao = rtl::EncodeDate(2027, 1, 1);
    struct Caso {
        const char* nome;
        const char* codigo;
        rtl::TDateTime emissao;
        int modulo;
        rtl::TDateTime vencimento;
        const char* linha;  // nullptr: refused
        const char* recusa;
    };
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
         "Atenção! Quantidade de dígitos do Código de Barra Incorreta!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(ModuloArrecadacao(c.codigo), c.modulo);
        if (c.linha == nullptr) {
            try {
                DecompoeCodBarFEBRABAN(c.codigo, c.emissao);
                ADD_FAILURE() << "accepted";
            } catch (const ERecusaCodBarFEBRABAN& e) {
                EXPECT_EQ(e.Message(), c.recusa);
            }
            continue;
        }
        const TCodBarFEBRABAN r = DecompoeCodBarFEBRABAN(c.codigo, c.emissao);
        EXPECT_EQ(r.LinhaDigitavel(), c.linha);
        EXPECT_EQ(r.DataVencimento, c.vencimento);
        EXPECT_EQ(CodBarTemVencimento(c.codigo, c.emissao), c.vencimento > 0);
        EXPECT_TRUE(BlocoArrecadacaoConfere(r.linhaDigitavelBloco2, c.modulo));
    }
    const TCodBarFEBRABAN r = DecompoeCodBarFEBRABAN(casos[0].codigo, emissao);
    EXPECT_EQ(r.Valor, rtl::Currency::FromCents(12345));
    EXPECT_FALSE(BlocoArrecadacaoConfere("816200000016", 10));
}

class LeiauteBoletoTest : public ::testing::Test {
protected:
    LeiauteBoletoTest() {
        linha.AddFieldDef("VALOR_DOCUMENTO", db::FieldType::Float);
        linha.AddFieldDef("NOSSO_NUMERO", db::FieldType::String, 20);
        linha.AddFieldDef("FATOR_VENCIMENTO", db::FieldType::String, 4);
        linha.AddFieldDef("CARTEIRA", db::FieldType::String, 3);
        linha.CreateDataSet();
        linha.Append();
        linha.FieldByName("NOSSO_NUMERO").SetAsString("antes");
    }
    db::MemTable linha;
    LeiauteBoleto leiaute{{{"FATOR_VENCIMENTO", "Fator", 6, 4},
                           {"VALOR_DOCUMENTO", "Valor", 10, 10},
                           {"NOSSO_NUMERO", "Nosso Número", 20, 5},
                           {"NOSSO_NUMERO", "Nosso Número", 30, 4},
                           {"CARTEIRA", "Carteira", 42, 3}},
                          44};
};

TEST_F(LeiauteBoletoTest, ACodeSplitsIntoTheLayoutsColumns) {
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
    EXPECT_THROW(DivideCodigoBoleto(semColuna, kCodigoBB, linha), rtl::Exception);
    LeiauteBoleto letras{{{"NOSSO_NUMERO", "N", 20, 5}, {"VALOR_DOCUMENTO", "V", 1, 3}}, 24};
    EXPECT_THROW(DivideCodigoBoleto(letras, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", linha), rtl::Exception);
    EXPECT_EQ(linha.FieldByName("NOSSO_NUMERO").AsString(), "antes");
    EXPECT_TRUE(linha.FieldByName("VALOR_DOCUMENTO").IsNull());
}

TEST_F(LeiauteBoletoTest, TheFieldGridShowsAndTakesBackTheColumns) {
    linha.FieldByName("NOSSO_NUMERO").SetAsString("O'Neil");
    db::MemTable grade;
    const std::vector<CampoGradeBoleto> campos = {
        {"Nosso Número", "NOSSO_NUMERO"}, {"Valor", "VALOR_DOCUMENTO"}, {"Carteira", "CARTEIRA"}};
    payables::MontaGradeBoleto(grade, campos, linha);
    ASSERT_EQ(grade.RecordCount(), 3);
    EXPECT_EQ(grade.FieldByName("VALOR_CAMPO").AsString(), "O'Neil");
    grade.Next();
    EXPECT_EQ(grade.FieldByName("VALOR_CAMPO").AsString(), "0");
    grade.Next();
    EXPECT_EQ(grade.FieldByName("VALOR_CAMPO").AsString(), " ");
    grade.Edit();
    grade.FieldByName("VALOR_CAMPO").SetAsString("109");
    grade.Post();
    GravaGradeBoleto(grade, linha, true);
    EXPECT_EQ(linha.FieldByName("CARTEIRA").AsString(), "109");
    EXPECT_DOUBLE_EQ(linha.FieldByName("VALOR_DOCUMENTO").AsFloat(), 0);
    EXPECT_EQ(linha.FieldByName("NOSSO_NUMERO").AsString(), "O'Neil");
    // A grid naming a column the row lacks: the error, the grid closed.
    EXPECT_THROW(payables::MontaGradeBoleto(grade, {{"Moeda", "MOEDA"}}, linha), rtl::Exception);
    EXPECT_FALSE(grade.Active());
}

}  // namespace

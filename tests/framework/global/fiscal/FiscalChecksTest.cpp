#include <gtest/gtest.h>

#include "framework/global/FiscalChecks.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"

namespace {

using velta::rtl::EncodeDate;
using velta::rtl::Variant;

// The key of a sample NF-e: state 35, August 2018, CNPJ 34128745000152,
// model 55, series 001, number 000047428.
constexpr std::string_view kKey = "35180834128745000152550010000474281920007498";
constexpr std::string_view kIssuer = "34128745000152";

// The data typed for an invoice; each case changes what it tests.
struct Typed {
    std::string_view key = kKey;
    Variant uf = 35;
    std::string_view cnpjCpf = kIssuer;
    std::string_view cnpjCpf2 = "";
    Variant numero = 47428;
    Variant serie = "1";
    Variant modelo = 55;
    velta::rtl::TDateTime emissao = EncodeDate(2018, 8, 15);
};

std::string check(const Typed& t, std::string erros = "") {
    ValidaChaveAcesso(t.key, t.uf, t.cnpjCpf, erros, t.cnpjCpf2, t.numero, t.serie, t.modelo,
                      t.emissao);
    return erros;
}

std::string divergence(std::string_view lines) {
    return "Divergencia entre Chave de Acesso e Informação Digitada na Nota: \r\n" +
           std::string(lines) + "Por Favor Corrija a Informação e Tente Novamente!";
}

TEST(ValidaChaveAcesso, AKeyThatAgreesGivesNoError) {
    EXPECT_EQ(check({}), "");
    // Numbers compare by value, whatever their type.
    EXPECT_EQ(check({.uf = "35", .numero = 47428.0, .serie = 1, .modelo = "55"}), "");
    // A CPF issuer is padded with zeros to the key's 14 positions.
    EXPECT_EQ(check({.key = "35180800012345678909550010000474281920007499",
                     .cnpjCpf = "12345678909",
                     .cnpjCpf2 = "99999999000191"}),
              "");
}

TEST(ValidaChaveAcesso, LengthAndDigitStopTheCheck) {
    // The state is wrong as well, but nothing else is looked at.
    EXPECT_EQ(check({.key = kKey.substr(0, 43), .uf = 41}),
              "Chave de Acesso deve possuir 44 dígitos\r\n");
    EXPECT_EQ(check({.key = "35180834128745000152550010000474281920007497", .uf = 41}),
              "Chave de Acesso Inválida!\r\n");
    EXPECT_EQ(check({.key = "ção"}), "Chave de Acesso deve possuir 44 dígitos\r\n");
    // A wrong last character is a wrong digit; any other non-digit does not convert.
    EXPECT_EQ(check({.key = "3518083412874500015255001000047428192000749X"}),
              "Chave de Acesso Inválida!\r\n");
    EXPECT_THROW(check({.key = "35180834128745000152550010000474281920007A98"}),
                 velta::rtl::EConvertError);
}

TEST(ValidaChaveAcesso, WithoutACnpjOnlyLengthAndDigitCount) {
    EXPECT_EQ(check({.uf = 41, .cnpjCpf = "", .numero = 1, .emissao = EncodeDate(2020, 1, 1)}), "");
}

TEST(ValidaChaveAcesso, EachDivergenceHasItsLine) {
    EXPECT_EQ(check({.uf = 41,
                     .cnpjCpf = "11111111000111",
                     .cnpjCpf2 = "22222222000122",
                     .numero = 47429,
                     .serie = "2",
                     .modelo = 57,
                     .emissao = EncodeDate(2019, 9, 1)}),
              divergence("   Estado inválido\r\n"
                         "   Mês Inválido\r\n"
                         "   Ano Inválido\r\n"
                         "   CNPJ/CPF inválido\r\n"
                         "   Modelo inválido\r\n"
                         "   Série inválida\r\n"
                         "   Número inválido\r\n"));
    EXPECT_EQ(check({.uf = Variant::Null(), .serie = "U"}),
              divergence("   Estado inválido\r\n   Série inválida\r\n"));
    // Lines already in the text stay in front.
    EXPECT_EQ(check({.modelo = 65}, "Antes\r\n"),
              "Antes\r\n" + divergence("   Modelo inválido\r\n"));
}

TEST(ValidaChaveAcesso, TheIssuerNeedsASecondCnpjToBeRefused) {
    const std::string issuerLine = divergence("   CNPJ/CPF inválido\r\n");
    const struct {
        std::string_view key;
        std::string_view second;
        std::string_view series;
        std::string expected;
    } cases[] = {
        {kKey, "", "1", ""},                              // no second CNPJ: no line
        {kKey, "22222222000122", "1", issuerLine},        // neither matches
        {kKey, kIssuer, "1", ""},                         // the second one matches
        {"35180834128745000152558900000474281920007497",  // series 890: never
         "22222222000122", "890", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(check({.key = c.key,
                         .cnpjCpf = "11111111000111",
                         .cnpjCpf2 = c.second,
                         .serie = std::string(c.series)}),
                  c.expected)
            << c.key << " " << c.second;
}

TEST(DigitosCNPJValidos, PublicRegistrations) {
    // Issuers of the sample fiscal documents.
    for (std::string_view cnpj :
         {"75335849000115", "34128745000152", "02427026001207", "76472349000430", "06117473000150",
          "76676436000167", "75277525000178", "78408960000182", "34.128.745/0001-52"})
        EXPECT_TRUE(DigitosCNPJValidos(cnpj)) << cnpj;
    for (std::string_view cnpj : {"34128745000153", "34128745000162", "3412874500015",
                                  "341287450001520", "99.999.999/9999-99", ""})
        EXPECT_FALSE(DigitosCNPJValidos(cnpj)) << cnpj;
}

TEST(DigitosCPFValidos, PublicExample) {
    EXPECT_TRUE(DigitosCPFValidos("111.444.777-35"));
    EXPECT_TRUE(DigitosCPFValidos("12345678909"));
    EXPECT_FALSE(DigitosCPFValidos("111.444.777-36"));
    EXPECT_FALSE(DigitosCPFValidos("111.444.777-45"));
    EXPECT_FALSE(DigitosCPFValidos("1114447773"));
    EXPECT_FALSE(DigitosCPFValidos("34128745000152"));
}

// Numbers of one repeated digit pass the arithmetic of some digits but are
// no registrations.
TEST(DigitosCNPJValidos, UmDigitoRepetidoNaoVale) {
    for (char c = '0'; c <= '9'; ++c) {
        EXPECT_FALSE(DigitosCNPJValidos(std::string(14, c))) << c;
        EXPECT_FALSE(DigitosCPFValidos(std::string(11, c))) << c;
    }
    EXPECT_FALSE(DigitosCNPJValidos("00.000.000/0000-00"));
    EXPECT_FALSE(DigitosCPFValidos("111.111.111-11"));
    EXPECT_FALSE(DigitosCPFValidos("000.000.000-00"));
}

}  // namespace

#include <gtest/gtest.h>

#include "framework/global/Rotinas.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace {

using velta::rtl::EConvertError;

TEST(Rotinas, PaddingCountsTheUntrimmedTextAndCutsNothing) {
    const struct {
        std::string (*pad)(std::string_view, int);
        std::string_view text;
        int width;
        std::string expected;
    } cases[] = {
        {AlinhaDireita, "abc", 5, "  abc"},
        {AlinhaDireita, " 12", 5, "  12"},     // four characters, not five
        {AlinhaDireita, "ação", 6, "  ação"},  // characters, not bytes
        {AlinhaDireita, "123456789012", 10, "123456789012"},
        {AlinhaDireita, " 12 ", 0, "12"},
        {AlinhaDireita, "12", -3, "12"},
        {AlinhaEsquerda, "abc", 5, "abc  "},
        {AlinhaEsquerda, " 12", 5, "12  "},
        {AlinhaEsquerda, "123456789012", 10, "123456789012"},
        {AlinhaEsquerda, "\tab", 4, "ab "},  // the trim takes control characters too
        {AlinhaDireitaZeros, "42", 5, "00042"},
        {AlinhaDireitaZeros, " 42", 5, "0042"},
        {AlinhaDireitaZeros, "", 3, "000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.pad(c.text, c.width), c.expected) << "'" << c.text << "' " << c.width;
}

TEST(Rotinas, BlankTrimmingAndRepetition) {
    EXPECT_EQ(AparaEspacos("  a b \t "), "a b \t");
    EXPECT_EQ(AparaEspacosEsquerda("  a  "), "a  ");
    EXPECT_EQ(AparaEspacosDireita("  a  "), "  a");
    EXPECT_EQ(AparaEspacos("   "), "");
    EXPECT_EQ(AparaEspacos("\na\n"), "\na\n");

    EXPECT_EQ(ReplicaCaracter(U'-', 3), "---");
    EXPECT_EQ(ReplicaCaracter(U'═', 2), "══");
    EXPECT_EQ(ReplicaCaracter(U'-', 0), "");
    EXPECT_EQ(ReplicaCaracter(U'-', -2), "");
    EXPECT_EQ(ReplicaTexto("ab", 3), "ababab");
    EXPECT_EQ(ReplicaTexto("ab", -1), "");
    EXPECT_EQ(Espacos(3), "   ");
    EXPECT_EQ(Espacos(-1), "");
}

TEST(Rotinas, MonthNamesAndDateParts) {
    EXPECT_EQ(MesPorExtenso(1), "Janeiro");
    EXPECT_EQ(MesPorExtenso(3), "Março");
    EXPECT_EQ(MesPorExtenso(12), "Dezembro");
    EXPECT_THROW(MesPorExtenso(0), velta::rtl::Exception);
    EXPECT_THROW(MesPorExtenso(13), velta::rtl::Exception);

    const TPartesDataHora parts =
        DecompoeDataHora(velta::rtl::EncodeDateTime(2024, 2, 29, 13, 45, 30, 250));
    EXPECT_EQ(parts.Ano, 2024);
    EXPECT_EQ(parts.Mes, 2);
    EXPECT_EQ(parts.Dia, 29);
    EXPECT_EQ(parts.Hora, 13);
    EXPECT_EQ(parts.Minuto, 45);
    EXPECT_EQ(parts.Segundo, 30);
    EXPECT_EQ(parts.Milissegundo, 250);

    EXPECT_EQ(PrimeiroDiaMes(velta::rtl::EncodeDateTime(2024, 2, 29, 23, 59, 0, 0)),
              velta::rtl::EncodeDate(2024, 2, 1));
    EXPECT_EQ(PrimeiroDiaMes(velta::rtl::EncodeDate(1899, 12, 30)),
              velta::rtl::EncodeDate(1899, 12, 1));
}

TEST(Rotinas, RetiraAcentosFollowsThePrinterTable) {
    const struct {
        std::string_view text;
        std::string expected;
    } cases[] = {
        {"", ""},
        {"ÀÁÂÃÄÅÆ ¦ªàáâãäåæ", "AAAAAAA aaaaaaaaa"},
        {"Ç¢ç Ð ÈÉÊËèéêë", "Ccc D EEEEeeee"},
        {"¡ÌÍÎÏìíîï Ññ", "IIIIIiiii Nn"},
        {"ÒÓÔÕÖØ§°ºòóôõöø", "OOOOOOooooooooo"},
        {"ÙÚÛµùúû ÝŸ¥ýÿ", "UUUuuuu YYyyy"},
        {"ß Œ œŠ Žž ƒ ²³", "b R SS Zz f 23"},
        {"a\"b'c£¤©¬±¶¼½¾¿Þ÷þ”†‡d", "a b c                d"},
        // Kept as they are.
        {"Üü×ð šÅ", "Üü×ð šA"},
        {"linha 1\r\nlinha|2", "linha 1\r\nlinha|2"},
        {"Pão de açúcar nº 5", "Pao de acucar no 5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RetiraAcentos(c.text), c.expected) << c.text;
}

TEST(Rotinas, AccentedLettersAndSingleCharacters) {
    EXPECT_EQ(TrocaLetrasAcentuadas("ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖØÙÚÛÜÝ"), "AAAAAÅCEEEEIIIINOOOOOØUUUUÝ");
    EXPECT_EQ(TrocaLetrasAcentuadas("àáâãäåçèéêëìíîïñòóôõöøùúûüý"), "aaaaaåceeeeiiiinoooooøuuuuý");
    EXPECT_EQ(TrocaLetrasAcentuadas("ª°\"'ß"), "ª°\"'ß");

    EXPECT_EQ(TrocaCaracter("01/02/2025", U'/', U'-'), "01-02-2025");
    EXPECT_EQ(TrocaCaracter("ação", U'ç', U'c'), "acão");
    EXPECT_EQ(TrocaCaracter("a-b", U'-', U'→'), "a→b");
}

TEST(Rotinas, NumberMasks) {
    EXPECT_EQ(FormataNumero15Digitos("12.345-6"), "000000000123456");
    EXPECT_EQ(FormataNumero15Digitos("0001"), "000000000000001");
    EXPECT_EQ(FormataNumero15Digitos("sem números"), "000000000000000");
    EXPECT_EQ(FormataNumero15Digitos(""), "000000000000000");

    std::string cnpj = "12345678000195";
    EXPECT_EQ(FormataCNPJ(cnpj), "12.345.678/0001-95");
    EXPECT_EQ(cnpj, "12.345.678/0001-95");               // written back
    EXPECT_EQ(FormataCNPJ(cnpj), "12.345.678/0001-95");  // an already masked text
    EXPECT_EQ(FormataCNPJ("1.234"), "00.000.000/0012-34");

    std::string cpf = "11144477735";
    EXPECT_EQ(FormataCPF(cpf), "111.444.777-35");
    EXPECT_EQ(cpf, "111.444.777-35");
    EXPECT_EQ(FormataCPF("123"), "000.000.001-23");

    std::string empty = "../-";
    EXPECT_THROW(FormataCNPJ(empty), EConvertError);
    EXPECT_EQ(empty, "../-");
    EXPECT_THROW(FormataCPF(""), EConvertError);
}

TEST(Rotinas, TextoParaValorDropsThousandsSeparators) {
    EXPECT_DOUBLE_EQ(TextoParaValor("1.234,56", -1), 1234.56);
    EXPECT_DOUBLE_EQ(TextoParaValor("12,5", -1), 12.5);
    EXPECT_DOUBLE_EQ(TextoParaValor("1.000", -1), 1000);
    EXPECT_DOUBLE_EQ(TextoParaValor("abc", -1), -1);
    EXPECT_DOUBLE_EQ(TextoParaValor("", 7), 7);

    auto& settings = velta::rtl::FormatSettings();
    const auto saved = settings;
    settings.DecimalSeparator = '.';
    settings.ThousandSeparator = ',';
    EXPECT_DOUBLE_EQ(TextoParaValor("1,234.56", -1), 1234.56);
    settings = saved;
}

TEST(Rotinas, Rounding) {
    const struct {
        double value;
        int places;
        double expected;
    } decimals[] = {
        {0.125, 2, 0.12}, {0.375, 2, 0.38},    {-0.125, 2, -0.12}, {2.5, 0, 2},
        {3.5, 0, 4},      {1.23456, 3, 1.235}, {1234.5, -1, 1230},
    };
    for (const auto& c : decimals)
        EXPECT_DOUBLE_EQ(ArredondaDecimais(c.value, c.places), c.expected)
            << c.value << " to " << c.places;

    const struct {
        double amount;
        std::int64_t expected;
    } integers[] = {{2.5, 3}, {-2.5, -2}, {2.4999, 2}, {-2.7, -2}, {7, 7}, {0, 0}, {0.5, 1}};
    for (const auto& c : integers)
        EXPECT_EQ(ArredondaInteiro(velta::rtl::Currency::FromDouble(c.amount)), c.expected)
            << c.amount;
}

}  // namespace

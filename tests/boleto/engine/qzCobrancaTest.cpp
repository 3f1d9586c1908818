// The data model, the field formatter, the check digits, the barcode
// number, the typed line and the bars.

#include <gtest/gtest.h>

#include "TituloFixture.h"
#include "boleto/engine/qzCobranca.h"
#include "boleto/engine/qzRegistroBancos.h"
#include "platform/rtl/Exceptions.h"

using velta::rtl::EncodeDate;

namespace {

// Pins exact results of the boleto engine from its small pieces up to the whole: bank codes, the
// field formatter, check digits and the due-date factor, then the 44-digit barcode that joins
// them, and the typed line and bars drawn from it. The title tests fill a title with
// PreencherTitulo, change a few fields and call CodigoBarra, which works through the rule set
// registered for the title's bank code. Refusals are checked by their full text, which Mensagem
// takes from the exception. The bank registry is shared by the tests, and one of them adds a bank
// 998 to it.
TEST(Banco, CodigoDigitoENome) {
    // SetCodigo brings what was typed to three digits: spaces and extra leading zeros go, then
    // zeros fill the left, so " 23 " becomes 023 and 0341 becomes 341. A plain 0 ends up empty,
    // the same as no bank at all.
    const struct {
        const char* valor;
        const char* codigo;
    } casos[] = {{"1", "001"}, {"0341", "341"}, {"", ""}, {"0", ""}, {" 23 ", "023"}};
    for (const auto& c : casos) {
        TqzBanco b;
        b.SetCodigo(c.valor);
        EXPECT_EQ(b.Codigo(), c.codigo) << c.valor;
    }
    // The digits agree with modulo 11 and weights 2, 3, 4 from the right. For 237 the sum is 14 +
    // 9 + 8 = 31, remainder 9, and 11 - 9 = 2. For 104 the remainder is 1, and the resulting 10 is
    // written as 0.
    const struct {
        const char* codigo;
        const char* digito;
    } digitos[] = {{"001", "9"}, {"237", "2"}, {"341", "7"}, {"104", "0"}, {"", ""}};
    for (const auto& d : digitos) {
        TqzBanco b;
        b.SetCodigo(d.codigo);
        EXPECT_EQ(b.Digito(), d.digito) << d.codigo;
    }
    // A bank without a code has no rule set to give a name, so Nome throws, and its message shows
    // the empty code as 000.
    TqzBanco vazio;
    EXPECT_EQ(Mensagem([&] { vazio.Nome(); }), "O banco 000 não está disponível");
    TqzBanco itau;
    itau.SetCodigo("341");
    EXPECT_EQ(itau.Nome(), "Banco Itaú S.A.");
}

TEST(Registro, VinteENoveBancosNaOrdemDeRegistro) {
    const std::vector<std::string> bancos = BancosRegistrados();
    // A fatal check, because the lines below index into the list and would read past its end if it
    // were empty.
    ASSERT_EQ(bancos.size(), 29u);
    EXPECT_EQ(bancos.front(), "TqzBanco707");
    EXPECT_EQ(bancos[1], "TqzBanco237");
    EXPECT_EQ(bancos.back(), "TqzBanco274");
    // An unregistered class name gives a null pointer, not an exception, so a caller must test the
    // result before using it.
    EXPECT_EQ(CriarBanco("TqzBanco229"), nullptr);
}

// 229 gets the same refusal as 999, a code that is likewise unregistered: the message is built
// from the title's bank code, for the barcode and for the digit alike.
TEST(Registro, Banco229NomeadoNasMensagens) {
    TqzTitulo t;
    PreencherTitulo(t, "229");
    EXPECT_EQ(Mensagem([&] { t.CodigoBarra(); }),
              "Os boletos para o banco 229 não estão disponíveis");
    EXPECT_EQ(Mensagem([&] { t.CalcularDigitoNossoNumero(); }),
              "Os boletos para o banco 229 não estão disponíveis");
    PreencherTitulo(t, "999");
    EXPECT_EQ(Mensagem([&] { t.CodigoBarra(); }),
              "Os boletos para o banco 999 não estão disponíveis");
}

// A rule set that publishes only its name.
class TqzBancoSoNome : public TqzBancoSemArquivos {
public:
    // Publica is the gate. The digit and the free field below return usable values, yet the title
    // must refuse both because their names are not published here.
    bool Publica(std::string_view operacao) const override { return operacao == "GetNomeBanco"; }
    std::string CodigoBanco() const override { return "998"; }
    std::string GetNomeBanco() const override { return "Banco de Teste"; }
    std::string CalcularDigitoNossoNumero(const TqzTitulo&) const override { return "0"; }
    std::string GetCampoLivreCodigoBarra(const TqzTitulo&) const override {
        // 25 positions is the width of the free field: the 44 of the barcode less the 19 before
        // it.
        return std::string(25, '0');
    }
    void FormatarBoleto(const TqzTitulo&, TqzTextosBoleto&) const override {}
};

TEST(Registro, OperacaoNaoPublicada) {
    BancosRegistrados();  // the banks first, as at start-up
    // The registered name is TqzBanco followed by the three-digit code; that is how a title of
    // bank 998 reaches this class.
    RegistrarBanco("TqzBanco998", [] { return std::make_unique<TqzBancoSoNome>(); });
    TqzTitulo t;
    PreencherTitulo(t, "998");
    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Nome(), "Banco de Teste");
    EXPECT_EQ(Mensagem([&] { t.CodigoBarra(); }),
              "A geração de código de barras para títulos do banco 998 não está disponível");
    EXPECT_EQ(Mensagem([&] { t.CalcularDigitoNossoNumero(); }),
              "O cálculo do dígito do nosso número para o banco 998 não está disponível");
    TqzCobranca c;
    c.Titulos().Add(t);
    EXPECT_EQ(Mensagem([&] { c.GerarRemessa(); }),
              "A geração de arquivo remessa para o banco 998 não está disponível");
    // 997 has no rule set at all, which is a different refusal from a rule set that does not
    // publish the operation. A second TqzCobranca is needed because c still holds the title of
    // bank 998.
    PreencherTitulo(t, "997");
    TqzCobranca sem;
    sem.Titulos().Add(t);
    EXPECT_EQ(Mensagem([&] { sem.GerarRemessa(); }),
              "Processamento de arquivos remessa / retorno para o banco 997 não está disponível");
}

TEST(FormatarCampo, CasosDoFormatador) {
    // Z fills with zeros on the left, drops accents and turns letters to capitals. A text that is
    // too long loses its left end, so 12345 in three positions leaves 345.
    EXPECT_EQ(Z("ação", 6), "00ACAO");
    EXPECT_EQ(Z("12345", 3), "345");
    // With true the fill goes on the right, with false on the left. The fill passes through the
    // same clean-up as the text: x comes out as X and a hyphen as a space.
    EXPECT_EQ(FormatarCampo("ab", 4, true, 'x'), "ABXX");
    EXPECT_EQ(FormatarCampo("7", 3, false, '-'), "  7");
    EXPECT_EQ(L("São João?", 10), "SAO JOAO  ");
    EXPECT_EQ(RemoverZerosEsquerda("000450"), "450");
    // Nothing is kept when all the characters are zeros, so a caller that needs a number must
    // handle the empty text. The removal stops at the first character that is not a zero, even a
    // sign.
    EXPECT_EQ(RemoverZerosEsquerda("0000"), "");
    EXPECT_EQ(RemoverZerosEsquerda("00-3"), "-3");
    // Each 0 of the mask takes one digit and a backslash makes the next character a literal, so
    // eleven digits fall into groups of 3, 3, 3 and 2.
    EXPECT_EQ(FormatarMascara("!000\\.000\\.000\\-00;0; ", "12345678901"), "123.456.789-01");
    EXPECT_EQ(FormatarMascara("00000-000;0; ", "01310100"), "01310-100");
}

TEST(Digitos, ModulosEFator) {
    // Weights 2 and 1 alternate from the right and two-digit products have their digits added. The
    // sum here is 37, and 40 - 37 = 3.
    EXPECT_EQ(Modulo10("01230067896"), "3");
    EXPECT_EQ(Modulo11("0019373700000001000500940144816060680935031", 9, false), "3");
    // Remainder 0: the standard routine gives 0, the alternative 1.
    EXPECT_EQ(Modulo11("0", 9, false), "0");
    EXPECT_EQ(Modulo11Alternativo("0", 9, false), "1");
    EXPECT_EQ(Modulo11Alternativo("0", 9, true), "0");
    EXPECT_EQ(Modulo10Pesos("000000000000000000003"), "9");
    // 21 digits are accepted above, one more is refused.
    EXPECT_THROW(Modulo10Pesos(std::string(22, '1')), velta::rtl::EConvertError);
    // Anything but digits is an error, even a trailing space: the routines do not trim, so callers
    // have to pass clean digits.
    EXPECT_THROW(Modulo10("12a"), velta::rtl::EConvertError);
    EXPECT_THROW(Modulo11("12 ", 9, false), velta::rtl::EConvertError);

    // The factor counts days from 1997-10-07. It reaches 9999 on 2025-02-21 and goes on at 1000
    // the next day, so from then on a cycle lasts 9000 days: 8999 days later it is 9999, and after
    // 9000 it is 1000 again.
    EXPECT_EQ(CalcularFatorVencimento(EncodeDate(2025, 2, 21)), "9999");
    EXPECT_EQ(CalcularFatorVencimento(EncodeDate(2025, 2, 22)), "1000");
    // The fraction of a date is its time of day, here 18:00, and must not move the factor.
    EXPECT_EQ(CalcularFatorVencimento(EncodeDate(2025, 2, 22) + 0.75), "1000");
    EXPECT_EQ(CalcularFatorVencimento(EncodeDate(2025, 2, 22) + 8999), "9999");
    EXPECT_EQ(CalcularFatorVencimento(EncodeDate(2025, 2, 22) + 9000), "1000");
    EXPECT_EQ(CalcularFatorVencimento(EncodeDate(2049, 10, 14)), "1000");
    // The last restart before this date is 2099-01-25; 341 days later the factor is 1000 + 341 =
    // 1341.
    EXPECT_EQ(CalcularFatorVencimento(EncodeDate(2100, 1, 1)), "1341");
    // The factor comes without leading zeros; filling it to four positions is left to the barcode.
    EXPECT_EQ(CalcularFatorVencimento(EncodeDate(1997, 10, 8)), "1");
}

// Every day from the base date to the end of 2100, counted on a calendar of
// the test's own: the factor grows by one a day and after 9999 starts again
// at 1000.
TEST(Digitos, FatorDeCadaDiaAte2100) {
    static constexpr int kDiasMes[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const auto bissexto = [](int a) { return (a % 4 == 0 && a % 100 != 0) || a % 400 == 0; };
    int ano = 1997, mes = 10, dia = 7, fator = 0, reinicios = 0;
    // n counts the days without ever restarting, unlike fator, so it can be compared with the date
    // serial itself.
    long long n = 0;
    const TDateTime base = EncodeDate(1997, 10, 7);
    while (ano <= 2100) {
        const std::string esperado = std::to_string(fator);
        const std::string obtido = CalcularFatorVencimento(EncodeDate(ano, mes, dia));
        // EncodeDate is checked along with the factor: each calendar day must be exactly one more
        // than the day before, or a wrong date could hide a wrong factor.
        if (obtido != esperado || EncodeDate(ano, mes, dia) != base + static_cast<double>(n)) {
            ADD_FAILURE() << ano << "-" << mes << "-" << dia << ": " << obtido << " em vez de "
                          << esperado;
            // One failure is enough, since the days after it would probably fail too. The year
            // then stays below 2101 and the check after the loop fails as well.
            break;
        }
        const int diasMes = kDiasMes[mes - 1] + (mes == 2 && bissexto(ano) ? 1 : 0);
        if (++dia > diasMes) {
            dia = 1;
            if (++mes > 12) {
                mes = 1;
                ++ano;
            }
        }
        // 9999 is a valid factor and has already been compared for its day; only the following day
        // starts at 1000.
        if (fator == 9999) {
            fator = 1000;
            ++reinicios;
        } else {
            ++fator;
        }
        ++n;
    }
    EXPECT_EQ(ano, 2101);
    EXPECT_EQ(reinicios, 4);  // 2025-02-22, 2049-10-14, 2074-06-05 and 2099-01-25
}

TEST(CodigoBarra, LinhaDigitavelEBarras) {
    TqzCobCodBar barra;
    barra.Codigo = "00193373700000001000500940144816060680935031";
    // The free field is split 5, 10 and 10. 0019 with 05009 and its modulo 10 digit 5 gives
    // 00190.50095; 4014481606 takes 9 and 0680935031 takes 4. Then come the general digit 3, the
    // factor 3737 and the ten-digit amount.
    EXPECT_EQ(barra.LinhaDigitavel(), "00190.50095 40144.816069 06809.350314 3 37370000000100");
    const std::string padrao = barra.GerarBarras();
    // 4 elements of start, 22 pairs of digits with 10 elements each, and 3 of stop: 4 + 220 + 3 =
    // 227. A 1 is a wide element and a 0 a narrow one.
    EXPECT_EQ(padrao.size(), 227u);
    EXPECT_EQ(padrao.substr(0, 4), "0000");
    EXPECT_EQ(padrao.substr(224), "100");
    // 0 and 0: bars 0,0,1,1,0 interleaved with spaces 0,0,1,1,0.
    EXPECT_EQ(padrao.substr(4, 10), "0000111100");
    const TqzImagemBarras imagem = barra.Imagem();
    EXPECT_EQ(imagem.Altura, 50);
    int largura = 0;
    // Wide elements take 3 pixels and narrow ones 1. A pair has 4 wide and 6 narrow, 18 pixels, so
    // the image is 4 + 22 x 18 + 5 = 405 wide, with no margin in it.
    for (char c : padrao)
        largura += c == '1' ? 3 : 1;
    EXPECT_EQ(imagem.Largura, largura);
    EXPECT_EQ(imagem.Png().substr(1, 3), "PNG");

    TqzCobCodBar impar;
    // Digits are drawn in pairs, so an odd count gets a zero in front: 1 is drawn as 01, the bars
    // of 0 interleaved with the spaces of 1.
    impar.Codigo = "1";
    EXPECT_EQ(impar.GerarBarras(), "0000" + std::string("0100101001") + "100");
    TqzCobCodBar errado;
    errado.Codigo = "12x4";
    // A bad code is reported in three ways: GerarBarras returns this word, the image answers
    // through Erro, and the typed line throws.
    EXPECT_EQ(errado.GerarBarras(), "Erro");
    EXPECT_TRUE(errado.Imagem().Erro());
    EXPECT_THROW(errado.LinhaDigitavel(), velta::rtl::EConvertError);
}

TEST(CodigoBarra, LinhaDigitavelSoDe44Digitos) {
    const std::string bom = "00193373700000001000500940144816060680935031";
    // Empty, one digit short, one too many, 44 characters with a letter, and short with a letter:
    // length and content are both checked, and the message quotes the code as it was given.
    for (const std::string& codigo : {std::string(), bom.substr(0, 43), bom + "1",
                                      bom.substr(0, 43) + "x", std::string("12x4")}) {
        TqzCobCodBar barra;
        barra.Codigo = codigo;
        EXPECT_EQ(Mensagem([&] { barra.LinhaDigitavel(); }),
                  "O código de barras '" + codigo +
                      "' não tem 44 dígitos: a linha digitável não pode ser montada")
            << codigo;
        EXPECT_THROW(barra.LinhaDigitavel(), velta::rtl::EConvertError);
    }
}

TEST(CodigoBarra, MontagemEmTornoDoCampoLivre) {
    TqzTitulo t;
    PreencherTitulo(t, "341");
    // The third decimal is rounded, not cut: 123.456 goes into the barcode as 12346 cents.
    t.ValorDocumento = Currency::FromDouble(123.456);
    const auto barra = t.CodigoBarra();
    const std::string& c = barra->Codigo;
    ASSERT_EQ(c.size(), 44u);
    EXPECT_EQ(c.substr(0, 4), "3419");
    EXPECT_EQ(c.substr(5, 4), "1016");  // 2025-03-10
    EXPECT_EQ(c.substr(9, 10), "0000012346");
    EXPECT_EQ(c.substr(19), "0091234567891234678900000");
    // The fifth position holds the general check digit, taken over the other 43. A result of 0 is
    // written there as 1.
    EXPECT_EQ(c.substr(4, 1), Modulo11(c.substr(0, 4) + c.substr(5), 9, false) == "0"
                                  ? "1"
                                  : Modulo11(c.substr(0, 4) + c.substr(5), 9, false));
    // CodigoBarra also writes to the title: for bank 021 it stores the free field in ChaveASBACE,
    // and for 341 it leaves that empty.
    EXPECT_TRUE(t.ChaveASBACE.empty());

    PreencherTitulo(t, "021");
    const auto banestes = t.CodigoBarra();
    EXPECT_EQ(t.ChaveASBACE, banestes->Codigo.substr(19));
}

TEST(CodigoBarra, RecusaValorEVencimentoForaDoLeiaute) {
    TqzTitulo t;
    PreencherTitulo(t, "001");
    t.NossoNumero = "777";
    // The amount has ten positions in cents, so 99.999.999,99 is the largest that fits and one
    // cent more is refused.
    t.ValorDocumento = Currency::FromCents(10000000000LL);
    EXPECT_EQ(Mensagem([&] { t.CodigoBarra(); }),
              "O valor do título (nosso número 777) não cabe no código de barras: 100.000.000,00");
    t.ValorDocumento = Currency::FromCents(9999999999LL);
    EXPECT_EQ(t.CodigoBarra()->Codigo.substr(9, 10), "9999999999");
    // The day before the base date would need a negative factor, so it is refused; the base date
    // itself is valid and gives 0000.
    t.DataVencimento = EncodeDate(1997, 10, 6);
    EXPECT_EQ(Mensagem([&] { t.CodigoBarra(); }),
              "O vencimento do título (nosso número 777) não cabe no código de barras: 06/10/1997");
    t.DataVencimento = EncodeDate(1997, 10, 7);
    EXPECT_EQ(t.CodigoBarra()->Codigo.substr(5, 4), "0000");
    // Past the second restart the factor is 1000 again, never "no due date".
    t.DataVencimento = EncodeDate(2049, 10, 14);
    EXPECT_EQ(t.CodigoBarra()->Codigo.substr(5, 4), "1000");
    t.DataVencimento = EncodeDate(2100, 1, 1);
    EXPECT_EQ(t.CodigoBarra()->Codigo.substr(5, 4), "1341");
    // A title without a nosso número gets no barcode.
    for (const char* nn : {"", "   "}) {
        t.NossoNumero = nn;
        EXPECT_EQ(Mensagem([&] { t.CodigoBarra(); }),
                  std::string("Nosso Número em branco ou Inválido (") + nn + ")!");
    }
}

TEST(Titulo, PadroesECopiaDaLista) {
    // Held by pointer so the original can be destroyed before the copy is read, which shows that
    // the list owns its data.
    auto t = std::make_unique<TqzTitulo>();
    EXPECT_EQ(t->LocalPagamento, "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    EXPECT_EQ(t->EspecieDocumento, TEspecieDocumento::edRecibo);
    EXPECT_EQ(t->TipoIdentificadorBoleto, 4);
    EXPECT_EQ(t->CobrancaRegistrada, 1);
    PreencherTitulo(*t, "237");
    t->Cedente.ContaBancaria.BancoCorrespondente = "320";
    t->Cedente.ContaBancaria.CIP = "130";
    t->Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
    t->Cedente.IdentificacaoEmpresa = "X";
    t->ChaveASBACE = "K";
    t->Instrucoes.Add("Não receber após o vencimento");
    TqzTituloList lista;
    EXPECT_EQ(lista.Add(*t), 0);
    t.reset();
    const TqzTitulo& copia = lista[0];
    EXPECT_EQ(copia.NossoNumero, "12345678");
    EXPECT_EQ(copia.Cedente.ContaBancaria.Banco.Codigo(), "237");
    EXPECT_EQ(copia.Instrucoes[0], "Não receber após o vencimento");
    // These fields were filled above and do not travel with the copy. Code that needs them on a
    // listed title has to set them there after Add.
    EXPECT_TRUE(copia.Cedente.ContaBancaria.BancoCorrespondente.empty());
    EXPECT_TRUE(copia.Cedente.ContaBancaria.CIP.empty());
    EXPECT_EQ(copia.Cedente.ContaBancaria.ImprimirDigitoBoleto, 0);
    EXPECT_TRUE(copia.Cedente.IdentificacaoEmpresa.empty());
    EXPECT_TRUE(copia.ChaveASBACE.empty());
    EXPECT_TRUE(copia.DataJuliana.empty());
    // The search is by address, so it takes the list's own title and not an equal one.
    EXPECT_EQ(lista.IndexOf(&copia), 0);
    lista.Remove(&copia);
    EXPECT_EQ(lista.Count(), 0);
}

}  // namespace

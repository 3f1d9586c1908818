#include "boleto/engine/qzArquivos.h"

#include <cstdio>

#include "boleto/engine/qzRegistroBancos.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrUtils.h"

namespace qzarquivos {
namespace {

long long Numero(std::string_view texto) {
    const std::string t = velta::rtl::Trim(texto);
    if (t.empty())
        throw velta::rtl::EConvertError("'" + std::string(texto) +
                                        "' is not a valid integer value");
    long long valor = 0;
    for (char c : t) {
        if (c < '0' || c > '9')
            throw velta::rtl::EConvertError("'" + t + "' is not a valid integer value");
        valor = valor * 10 + (c - '0');
    }
    return valor;
}

}  // namespace

std::string Valor(Currency valor, int digitos) {
    return Z(std::to_string(valor.Cents()), digitos);
}

std::string Data(TDateTime data, const char* formato) {
    // The three layouts' patterns are written directly; others go through
    // FormatDateTime.
    const std::string_view f(formato);
    char texto[16];
    if (f == "ddmmyy" || f == "ddmmyyyy") {
        const velta::rtl::DateParts d = velta::rtl::DecodeDate(data);
        if (f == "ddmmyy")
            std::snprintf(texto, sizeof texto, "%02d%02d%02d", d.day, d.month, d.year % 100);
        else
            std::snprintf(texto, sizeof texto, "%02d%02d%04d", d.day, d.month, d.year);
        return texto;
    }
    if (f == "hhnnss") {
        const velta::rtl::TimeParts t = velta::rtl::DecodeTime(data);
        std::snprintf(texto, sizeof texto, "%02d%02d%02d", t.hour, t.minute, t.second);
        return texto;
    }
    return velta::rtl::FormatDateTime(formato, data);
}

std::string Inscricao2(TTipoInscricao tipo) {
    switch (tipo) {
        case TTipoInscricao::tiPessoaFisica:
            return "01";
        case TTipoInscricao::tiPessoaJuridica:
            return "02";
        default:
            return "03";
    }
}

TTipoInscricao InscricaoDe2(std::string_view codigo) {
    if (codigo == "01")
        return TTipoInscricao::tiPessoaFisica;
    if (codigo == "02")
        return TTipoInscricao::tiPessoaJuridica;
    return TTipoInscricao::tiOutro;
}

void LimparRetorno(TqzCobranca& ACobranca, const velta::rtl::TStringList& Retorno) {
    ACobranca.Titulos().Clear();
    if (Retorno.Count() == 0)
        throw velta::rtl::Exception("O retorno está vazio. Não há dados para processar");
}

std::string Campo(std::string_view linha, int inicio, int fim) {
    const std::size_t a = static_cast<std::size_t>(inicio - 1);
    if (a >= linha.size())
        return {};
    return std::string(linha.substr(a, static_cast<std::size_t>(fim - inicio + 1)));
}

int Inteiro(std::string_view linha, int inicio, int fim) {
    return static_cast<int>(Numero(Campo(linha, inicio, fim)));
}

Currency Dinheiro(std::string_view linha, int inicio, int fim) {
    return Currency::FromCents(Numero(Campo(linha, inicio, fim)));
}

TDateTime DataDe(std::string_view linha, int dia, int mes, int ano, int digitosAno) {
    const std::string d = Campo(linha, dia, dia + 1);
    const std::string m = Campo(linha, mes, mes + 1);
    const std::string a = Campo(linha, ano, ano + digitosAno - 1);
    // A date the bank leaves blank or zero is no date.
    const std::string junto = velta::rtl::Trim(d + m + a);
    if (junto.empty() || junto.find_first_not_of('0') == std::string::npos)
        return 0;
    int year = static_cast<int>(Numero(a));
    if (digitosAno == 2)
        year += year > 69 ? 1900 : 2000;
    return velta::rtl::EncodeDate(year, static_cast<int>(Numero(m)), static_cast<int>(Numero(d)));
}

void OcorrenciaInvalida(const TqzTitulo& t) {
    throw velta::rtl::Exception(
        FormatarMensagem("Ocorrência inválida em remessa - Nosso número: %s / Seu número: %s",
                         {t.NossoNumero, t.SeuNumero}));
}

std::string EnderecoLinha(const TqzEndereco& e) {
    return e.Rua + " " + e.Numero + " " + e.Complemento;
}

std::string Cep8(const TqzEndereco& e) {
    return FormatarCampo(e.CEP, 8, true, '0');
}

std::string Estado2(const TqzEndereco& e) {
    return S(e.Estado, 2);
}

std::string InicioDetalhe400(const TqzTitulo& t) {
    return "1" + Inscricao2(t.Cedente.TipoInscricao) + Z(t.Cedente.NumeroCPFCGC, 14) +
           Z(t.Cedente.ContaBancaria.CodigoAgencia, 4);
}

std::string VencimentoValor400(const TqzTitulo& t) {
    return Data(t.DataVencimento, "ddmmyy") + Valor(t.ValorDocumento, 13) +
           Z(t.Cedente.ContaBancaria.Banco.Codigo(), 3) + "00000";
}

std::string EnderecoSacado400(const TqzEndereco& e) {
    return L(EnderecoLinha(e), 40) + L(e.Bairro, 12) + Cep8(e) + L(e.Cidade, 15) + Estado2(e);
}

std::string TrailerRemessa400(int titulos) {
    return "9" + std::string(393, ' ') + Z(std::to_string(titulos + 2), 6);
}

void ConfereBanco400(const TqzTitulo& t, std::string_view banco, std::string_view nomeBanco) {
    if (Z(t.Cedente.ContaBancaria.Banco.Codigo(), 3) != banco)
        throw velta::rtl::Exception(
            FormatarMensagem("Titulo não pertence ao banco %s - %s", {banco, nomeBanco}));
}

std::string CabecalhoRetorno400(TqzCobranca& ACobranca, std::string_view h, std::string_view banco,
                                std::string_view nomeBanco, std::string_view layout) {
    if (Campo(h, 1, 19) != "02RETORNO01COBRANCA")
        throw velta::rtl::Exception(ACobranca.NomeArquivo +
                                    " não é um arquivo de retorno de cobrança" +
                                    std::string(layout));
    if (Campo(h, 77, 79) != banco)
        throw velta::rtl::Exception(FormatarMensagem(
            "Este não é um retorno de cobrança do banco %s - %s", {banco, nomeBanco}));
    ACobranca.DataArquivo = DataDe(h, 95, 97, 99, 2);
    return velta::rtl::Trim(Campo(h, 47, 76));
}

void DetalheRetorno400(std::string_view d, TqzTitulo& t) {
    t.Cedente.TipoInscricao = InscricaoDe2(Campo(d, 2, 3));
    t.Cedente.NumeroCPFCGC = Campo(d, 4, 17);
    t.Cedente.ContaBancaria.CodigoAgencia = Campo(d, 18, 21);
    t.SeuNumero = Campo(d, 38, 62);
    t.ValorDocumento = Dinheiro(d, 153, 165);
    t.ValorDespesaCobranca = Dinheiro(d, 176, 188);
    t.ValorIOF = Dinheiro(d, 215, 227);
    t.ValorAbatimento = Dinheiro(d, 228, 240);
    t.ValorDesconto = Dinheiro(d, 241, 253);
    t.ValorMoraJuros = Dinheiro(d, 267, 279);
    t.ValorOutrosCreditos = Dinheiro(d, 280, 292);
    t.Sacado.Nome = Campo(d, 325, 354);
}

}  // namespace qzarquivos

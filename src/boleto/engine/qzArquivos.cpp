/*
 * Formats and parses the fixed-position fields that the bank layouts share. On the writing side,
 * small functions return padded pieces that are concatenated into a line. On the reading side,
 * Campo cuts out the text, Numero checks it, and a bad field raises ECampoRetorno. TLeituraRetorno
 * turns that exception into a refusal of the whole file when raised inside Cabecalho, or into a
 * note when raised inside Registro. Concluir must come after the last record, since it alone
 * reports the notes.
 */
#include "boleto/engine/qzArquivos.h"

#include <algorithm>
#include <cstdio>

#include "boleto/engine/qzRegistroBancos.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrUtils.h"

namespace qzarquivos {
namespace {

// The message quotes the raw text, blanks included. The exception type matters: Cabecalho and
// Registro catch only ECampoRetorno.
[[noreturn]] void CampoInvalido(std::string_view linha, int inicio, int fim, const char* nome) {
    throw ECampoRetorno("campo " + std::string(nome) + " (posições " + std::to_string(inicio) +
                        " a " + std::to_string(fim) + ") inválido: '" + Campo(linha, inicio, fim) +
                        "'");
}

// The digits of the field, blanks around them allowed; -1 when it holds
// anything else or nothing.
long long Numero(std::string_view texto) {
    const std::string t = velta::rtl::Trim(texto);
    // Eighteen digits always fit a long long, so the loop below cannot overflow.
    if (t.empty() || t.size() > 18)
        return -1;
    long long valor = 0;
    for (char c : t) {
        // Signs, separators and inner blanks are refused: " 0123 " gives 123, but "12 3" gives -1.
        // No valid field can yield a negative number, which leaves -1 free to mark failure.
        if (c < '0' || c > '9')
            return -1;
        valor = valor * 10 + (c - '0');
    }
    return valor;
}

// A blank field is an error here, not zero.
long long NumeroDoCampo(std::string_view linha, int inicio, int fim, const char* nome) {
    const long long valor = Numero(Campo(linha, inicio, fim));
    if (valor < 0)
        CampoInvalido(linha, inicio, fim, nome);
    return valor;
}

}  // namespace

// The decimal separator is implied: 1234.56 in 13 digits becomes "0000000123456".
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
        // Only the last two digits of the year are kept, so 5 March 2024 gives "050324".
        if (f == "ddmmyy")
            std::snprintf(texto, sizeof texto, "%02d%02d%02d", d.day, d.month, d.year % 100);
        else
            std::snprintf(texto, sizeof texto, "%02d%02d%04d", d.day, d.month, d.year);
        return texto;
    }
    // In this pattern "nn" stands for minutes, since "mm" is the month.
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

// The inverse of Inscricao2. An unknown or blank code becomes tiOutro without an error, and would
// be written back as "03".
TTipoInscricao InscricaoDe2(std::string_view codigo) {
    if (codigo == "01")
        return TTipoInscricao::tiPessoaFisica;
    if (codigo == "02")
        return TTipoInscricao::tiPessoaJuridica;
    return TTipoInscricao::tiOutro;
}

void LimparRetorno(TqzCobranca& ACobranca, const velta::rtl::TStringList& Retorno) {
    // Cleared before the check, so a refused empty return does not leave the titles of an earlier
    // reading in the batch.
    ACobranca.Titulos().Clear();
    if (Retorno.Count() == 0)
        throw velta::rtl::Exception("O retorno está vazio. Não há dados para processar");
}

// Tolerates short lines: positions 5 to 8 of "ABCDEF" give "EF", and a field wholly past the end
// gives empty text. Callers that need the full width must check the line's length first, as
// TLeituraRetorno::Linha does.
std::string Campo(std::string_view linha, int inicio, int fim) {
    const std::size_t a = static_cast<std::size_t>(inicio - 1);
    if (a >= linha.size())
        return {};
    return std::string(linha.substr(a, static_cast<std::size_t>(fim - inicio + 1)));
}

// Leading blanks are kept, since they belong to the field's text.
std::string Texto(std::string_view linha, int inicio, int fim) {
    return velta::rtl::TrimRight(Campo(linha, inicio, fim));
}

// Meant for fields of up to nine digits, which always fit an int.
int Inteiro(std::string_view linha, int inicio, int fim, const char* nome) {
    return static_cast<int>(NumeroDoCampo(linha, inicio, fim, nome));
}

Currency Dinheiro(std::string_view linha, int inicio, int fim, const char* nome) {
    return Currency::FromCents(NumeroDoCampo(linha, inicio, fim, nome));
}

// The three parts may stand in any order in the line, because each has its own start position.
TDateTime DataDe(std::string_view linha, int dia, int mes, int ano, int digitosAno,
                 const char* nome) {
    const std::string d = Campo(linha, dia, dia + 1);
    const std::string m = Campo(linha, mes, mes + 1);
    const std::string a = Campo(linha, ano, ano + digitosAno - 1);
    // A date the bank leaves blank or zero is no date.
    const std::string junto = velta::rtl::Trim(d + m + a);
    if (junto.empty() || junto.find_first_not_of('0') == std::string::npos)
        return 0;
    // The span from the first to the last part, used only in the error message: starts 95, 97 and
    // 99 with a two-digit year give 95 to 100.
    const int inicio = std::min({dia, mes, ano});
    const int fim = std::max({dia + 1, mes + 1, ano + digitosAno - 1});
    const long long year = Numero(a), month = Numero(m), day = Numero(d);
    TDateTime data = 0;
    // The parts are checked for -1 before encoding, and TryEncodeDate refuses impossible dates
    // such as 31 February. Two-digit years 70 to 99 become 1970 to 1999, and 00 to 69 become 2000
    // to 2069.
    if (year < 0 || month < 0 || day < 0 ||
        !velta::rtl::TryEncodeDate(
            static_cast<int>(digitosAno == 2 ? year + (year > 69 ? 1900 : 2000) : year),
            static_cast<int>(month), static_cast<int>(day), data))
        CampoInvalido(linha, inicio, fim, nome);
    return data;
}

const std::string& TLeituraRetorno::Linha(int indice) {
    // Recorded before the length check, so that a line that is too short is reported under its own
    // number.
    atual_ = indice;
    const std::string& linha = retorno_[indice];
    if (linha.size() < tamanho_)
        throw ECampoRetorno("registro incompleto: " + std::to_string(linha.size()) + " de " +
                            std::to_string(tamanho_) + " caracteres");
    return linha;
}

void TLeituraRetorno::RecusarArquivo(const std::string& motivo) const {
    throw velta::rtl::Exception("O retorno " + cobranca_.NomeArquivo +
                                " não pôde ser lido. Linha " + std::to_string(atual_ + 1) + ": " +
                                motivo);
}

void TLeituraRetorno::Anotar(const std::string& motivo) {
    // Each note begins with its own line break, so the notes can be appended directly to the
    // heading in Concluir.
    falhas_ += "\r\nLinha " + std::to_string(atual_ + 1) + ": " + motivo;
}

// Titles already read stay in the batch when this raises; the exception reports the records left
// out and does not undo the rest.
void TLeituraRetorno::Concluir() const {
    if (!falhas_.empty())
        throw velta::rtl::Exception("O retorno " + cobranca_.NomeArquivo +
                                    " tem registros que não puderam ser lidos (os demais foram "
                                    "lidos):" +
                                    falhas_);
}

void OcorrenciaInvalida(const TqzTitulo& t) {
    throw velta::rtl::Exception(
        FormatarMensagem("Ocorrência inválida em remessa - Nosso número: %s / Seu número: %s",
                         {t.NossoNumero, t.SeuNumero}));
}

// Both blanks are written even when a part is empty, so a street alone ends in two blanks.
std::string EnderecoLinha(const TqzEndereco& e) {
    return e.Rua + " " + e.Numero + " " + e.Complemento;
}

std::string Cep8(const TqzEndereco& e) {
    std::string digitos;
    for (char c : e.CEP)
        if (c >= '0' && c <= '9')
            digitos += c;
    // Counted after the punctuation is removed, so "12345-678" passes as eight digits.
    if (digitos.size() > 8)
        CampoNaoCabe("CEP do sacado", e.CEP, 8);
    return FormatarCampo(digitos, 8, true, '0');
}

std::string Estado2(const TqzEndereco& e) {
    return S(e.Estado, 2);
}

// 1 + 2 + 14 + 4 characters, which fill positions 1 to 21.
std::string InicioDetalhe400(const TqzTitulo& t) {
    return "1" + Inscricao2(t.Cedente.TipoInscricao) +
           Z(t.Cedente.NumeroCPFCGC, 14, "CPF/CNPJ do cedente") +
           Z(t.Cedente.ContaBancaria.CodigoAgencia, 4, "agência");
}

// 6 + 13 + 3 + 5 characters, 27 in all.
std::string VencimentoValor400(const TqzTitulo& t) {
    return Data(t.DataVencimento, "ddmmyy") + Valor(t.ValorDocumento, 13) +
           Z(t.Cedente.ContaBancaria.Banco.Codigo(), 3) + "00000";
}

std::string EnderecoSacado400(const TqzEndereco& e) {
    return L(EnderecoLinha(e), 40) + L(e.Bairro, 12) + Cep8(e) + L(e.Cidade, 15) + Estado2(e);
}

// The last field counts the lines of the file, header and trailer included: 3 titles give
// "000005". 1 + 393 + 6 makes 400 characters.
std::string TrailerRemessa400(int titulos) {
    return "9" + std::string(393, ' ') + Z(std::to_string(titulos + 2), 6);
}

void ConfereBanco400(const TqzTitulo& t, std::string_view banco, std::string_view nomeBanco) {
    // The title's code is zero-filled before comparing, so `banco` must be given with its three
    // digits, such as "001".
    if (Z(t.Cedente.ContaBancaria.Banco.Codigo(), 3) != banco)
        throw velta::rtl::Exception(
            FormatarMensagem("Titulo não pertence ao banco %s - %s", {banco, nomeBanco}));
}

std::string CabecalhoRetorno400(TqzCobranca& ACobranca, TLeituraRetorno& leitura,
                                const std::string& h, std::string_view banco,
                                std::string_view nomeBanco, std::string_view layout) {
    // These two checks work on a line of any length, so a foreign or cut-off file gets a message
    // about its kind or bank, not about a field.
    if (Campo(h, 1, 19) != "02RETORNO01COBRANCA")
        throw velta::rtl::Exception(ACobranca.NomeArquivo +
                                    " não é um arquivo de retorno de cobrança" +
                                    std::string(layout));
    if (Campo(h, 77, 79) != banco)
        throw velta::rtl::Exception(FormatarMensagem(
            "Este não é um retorno de cobrança do banco %s - %s", {banco, nomeBanco}));
    leitura.Cabecalho([&] {
        leitura.Linha(0);
        ACobranca.DataArquivo = DataDe(h, 95, 97, 99, 2, "DataArquivo");
    });
    return velta::rtl::Trim(Campo(h, 47, 76));
}

// Call it inside TLeituraRetorno::Registro, so that an unreadable amount leaves out only this
// record. The fields read before the failure remain set in t.
void DetalheRetorno400(std::string_view d, TqzTitulo& t) {
    t.Cedente.TipoInscricao = InscricaoDe2(Campo(d, 2, 3));
    t.Cedente.NumeroCPFCGC = Campo(d, 4, 17);
    t.Cedente.ContaBancaria.CodigoAgencia = Campo(d, 18, 21);
    t.SeuNumero = Texto(d, 38, 62);
    t.ValorDocumento = Dinheiro(d, 153, 165, "ValorDocumento");
    t.ValorDespesaCobranca = Dinheiro(d, 176, 188, "ValorDespesaCobranca");
    t.ValorIOF = Dinheiro(d, 215, 227, "ValorIOF");
    t.ValorAbatimento = Dinheiro(d, 228, 240, "ValorAbatimento");
    t.ValorDesconto = Dinheiro(d, 241, 253, "ValorDesconto");
    t.ValorMoraJuros = Dinheiro(d, 267, 279, "ValorMoraJuros");
    t.ValorOutrosCreditos = Dinheiro(d, 280, 292, "ValorOutrosCreditos");
    t.Sacado.Nome = Texto(d, 325, 354);
}

}  // namespace qzarquivos

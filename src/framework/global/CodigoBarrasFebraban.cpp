/*
 * Validates payment codes given as 44-digit barcodes or as typed lines, and converts between the
 * two forms. ConfereCodigoPagamento picks the family by a leading 8 and, where the entry allows
 * both, the form by the caller's flag; it then returns the barcode or throws a refusal worded for
 * the user. The slip conversions read shared tables of stretches and fields, so both directions
 * follow one layout. DecompoeCodBarFEBRABAN runs the same validation before it slices the code,
 * which lets it rely on 44 digits.
 */
#include "framework/global/CodigoBarrasFebraban.h"

#include "framework/global/CheckDigits.h"
#include "platform/rtl/Utf8.h"

namespace {

using Recusa = ERecusaCodBarFEBRABAN;

constexpr const char* kQuantidadeLinha =
    "Atenção! Quantidade de dígitos da Linha Digitável Incorreta!";
constexpr const char* kQuantidadeBarra =
    "Atenção! Quantidade de dígitos do Código de Barra Incorreta!";
constexpr const char* kLinhaIncorreta = "Atenção! Linha Digitável Incorreta!";

std::string Digitos(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " dígito" : " dígitos");
}

// A slip's typed line: its three field digits, then the general digit of
// the barcode it stands for.
std::string ConfereLinhaBoleto(std::string_view linha) {
    // The length is tested first so that a missing digit is reported as a wrong count and not as
    // failed check digits. ConfereDigitos has already run, so the size in bytes is the number of
    // digits.
    if (linha.size() != 47)
        throw Recusa(std::string(kQuantidadeLinha) +
                     "\nA linha digitável de um boleto tem 47 dígitos; a informada tem " +
                     Digitos(linha.size()) + ".");
    if (!ValidaLinhaDigitavel(linha))
        throw Recusa(std::string(kLinhaIncorreta) + "\nDac´s da Linha Digitável não conferem!");
    // The general digit is computed over the barcode's order of digits, not the line's, so the
    // barcode has to be rebuilt before it can be tested.
    std::string codigo = LinhaDigitavelParaCodBarra(linha);
    if (!ValidaCodigoBarras(codigo))
        throw Recusa(std::string(kLinhaIncorreta) +
                     "\nO dígito verificador geral (posição 33) não confere!");
    return codigo;
}

// A barcode has 44 digits; a typed line's length adds where it goes.
void ConfereTamanhoBarra(std::string_view codigo, const char* linhaNoutroLugar) {
    if (codigo.size() != 44)
        throw Recusa(std::string(kQuantidadeBarra) +
                     "\nO código de barras tem 44 dígitos; o informado tem " +
                     Digitos(codigo.size()) + "." +
                     (codigo.size() == 47 || codigo.size() == 48 ? linhaNoutroLugar : ""));
}

std::string ConfereBarraBoleto(std::string_view codigo, const char* linhaNoutroLugar) {
    ConfereTamanhoBarra(codigo, linhaNoutroLugar);
    if (!ValidaCodigoBarras(codigo))
        throw Recusa(
            "Atenção! Código de Barra Incorreto!\nDígito verificador do Código de Barras não "
            "confere!");
    return std::string(codigo);
}

// The general digit of a utility or tax barcode (position 4) by the
// modulus of its value reference.
void ConfereGeralArrecadacao(std::string_view codigo) {
    // The indexing here has no length test of its own: callers must pass 44 digits, which one
    // ensures by ConfereTamanhoBarra and the other by joining four pieces of eleven.
    const char identificador = codigo[2];
    if (identificador < '6' || identificador > '9')
        throw Recusa(
            "Atenção! Identificador de valor inválido!\nO terceiro dígito de uma conta ou "
            "tributo é 6 ou 7 (módulo 10), 8 ou 9 (módulo 11).");
    const int modulo = ModuloArrecadacao(codigo);
    // Removes the check digit itself (index 3), leaving the 43 digits it is computed from.
    const std::string outros = std::string(codigo.substr(0, 3)) + std::string(codigo.substr(4));
    if (codigo[3] != static_cast<char>('0' + DigitoVerificadorModulo(outros, modulo)))
        throw Recusa("Atenção! Dígito Verificador não confere!");
}

std::string ConfereBarraArrecadacao(std::string_view codigo, const char* linhaNoutroLugar) {
    ConfereTamanhoBarra(codigo, linhaNoutroLugar);
    ConfereGeralArrecadacao(codigo);
    return std::string(codigo);
}

// A utility or tax typed line: four blocks of eleven digits and their own
// digit, then the general digit of the barcode they make.
std::string ConfereLinhaArrecadacao(std::string_view linha) {
    // The exact length is what allows the block slices below to go without bounds tests.
    if (linha.size() != 48)
        throw Recusa(std::string(kQuantidadeLinha) +
                     "\nA linha digitável de uma conta ou tributo tem 48 dígitos (quatro blocos de "
                     "12); a informada tem " +
                     Digitos(linha.size()) + ".");
    std::string codigo;
    // Skips the twelfth digit of each block, its own check digit: 4 * 11 gives the 44 digits of
    // the barcode, and the second block starts at offset 12.
    for (std::size_t b = 0; b < 4; ++b)
        codigo += linha.substr(12 * b, 11);
    // The value reference chooses the modulus of the blocks as of the code.
    ConfereGeralArrecadacao(codigo);
    // The identifier is known to be 6 to 9 by now, so the modulus of 11 can only stand for 8 or 9.
    const int modulo = ModuloArrecadacao(codigo);
    for (std::size_t b = 0; b < 4; ++b)
        if (!BlocoArrecadacaoConfere(linha.substr(12 * b, 12), modulo))
            throw Recusa("Atenção! Dígito Verificardo não confere!\nBloco " +
                         std::to_string(b + 1) + " da Linha Digitável.");
    return codigo;
}

bool SoDigitos(std::string_view texto) {
    // An empty text also answers true, so callers test the length or emptiness as well.
    return texto.find_first_not_of("0123456789") == std::string_view::npos;
}

// 1-based piece, cut at the end of the text.
std::string_view Pedaco(std::string_view texto, std::size_t inicio, std::size_t tamanho) {
    // Gives an empty piece where substr would throw for a start beyond the end; inicio must be at
    // least 1.
    if (inicio > texto.size())
        return {};
    return texto.substr(inicio - 1, tamanho);
}

}  // namespace

std::string CodBarParaLinhaDigitavel(std::string_view codigo) {
    // Only the length and the characters are tested: a barcode whose general digit is wrong is
    // still converted.
    if (codigo.size() != 44 || !SoDigitos(codigo))
        throw velta::rtl::EConvertError("O código de barras '" + std::string(codigo) +
                                        "' não tem 44 dígitos: a linha digitável não pode ser "
                                        "montada");
    // Filling all 47 places first lets the stretches be written by position in whatever order the
    // table lists them.
    std::string linha(47, '0');
    for (const TrechoLinhaDigitavel& t : kTrechosLinhaDigitavel)
        linha.replace(t.linha - 1, t.tamanho, codigo.substr(t.codigo - 1, t.tamanho));
    // Has to follow the copying, because each check digit is computed from digits just put in
    // place.
    for (const CampoLinhaDigitavel& c : kCamposLinhaDigitavel) {
        const std::string_view campo =
            std::string_view(linha).substr(c.inicio - 1, c.fim - c.inicio + 1);
        // The 1-based end of the field is also the 0-based index of the place after it: a field
        // ending at position 9 gets its digit at position 10.
        linha[c.fim] = static_cast<char>('0' + DigitoVerificadorModulo(campo, 10));
    }
    return linha;
}

std::string LinhaDigitavelParaCodBarra(std::string_view linha) {
    // In barcode order: the stretches sorted by their barcode position.
    std::string codigo;
    // Each pass looks for the stretch that starts at posicao and advances by its length. When none
    // starts there the loop ends instead of repeating forever. A short line yields shorter pieces
    // with no padding, so the result can have fewer than 44 digits.
    for (int posicao = 1; posicao <= 44;) {
        bool achou = false;
        for (const TrechoLinhaDigitavel& t : kTrechosLinhaDigitavel)
            if (t.codigo == posicao) {
                codigo += Pedaco(linha, t.linha, t.tamanho);
                posicao += t.tamanho;
                achou = true;
                break;
            }
        if (!achou)
            break;
    }
    return codigo;
}

int ModuloArrecadacao(std::string_view codigo) {
    // A code without a third digit gets a blank identifier and so falls to modulus 11.
    const char identificador = codigo.size() >= 3 ? codigo[2] : ' ';
    return identificador == '6' || identificador == '7' ? 10 : 11;
}

velta::rtl::TDateTime VencimentoArrecadacao(std::string_view codigo,
                                            velta::rtl::TDateTime emissao) {
    // The date starts at position 24 when the second digit is 6, otherwise at 20, counted from 1
    // as Pedaco expects.
    const std::size_t inicio = codigo.size() >= 2 && codigo[1] == '6' ? 24 : 20;
    const std::string_view data = Pedaco(codigo, inicio, 8);
    // These positions need not hold a date, so a piece that is cut short or not numeric means no
    // due date and is no error.
    if (data.size() != 8 || !SoDigitos(data))
        return 0;
    const auto numero = [&data](std::size_t de, std::size_t n) {
        // Reads at most four digits, which cannot overflow an int.
        int v = 0;
        for (char c : data.substr(de, n))
            v = v * 10 + (c - '0');
        return v;
    };
    velta::rtl::TDateTime vencimento = 0;
    // Eight digits may still name no calendar day, such as month 13; that also counts as no due
    // date.
    if (!velta::rtl::TryEncodeDate(numero(0, 4), numero(4, 2), numero(6, 2), vencimento))
        return 0;
    // A due date before the issue date is discarded; one on the same day is kept.
    return vencimento < emissao ? 0 : vencimento;
}

bool CodBarTemVencimento(std::string_view codigo, velta::rtl::TDateTime emissao) {
    // Zero is how VencimentoArrecadacao reports no due date, hence the comparison.
    return velta::rtl::Utf8Length(codigo) == 44 && VencimentoArrecadacao(codigo, emissao) > 0;
}

std::string ConfereCodigoPagamento(std::string_view texto, EntradaCodigoPagamento entrada,
                                   bool linhaDigitavel) {
    using E = EntradaCodigoPagamento;
    // A character that is no digit raises EConvertError here, before any refusal. From this point
    // sizes in bytes are counts of digits.
    ConfereDigitos(texto);
    // An empty text passes ConfereDigitos, and front() below needs at least one character.
    if (texto.empty())
        throw Recusa(std::string(linhaDigitavel ? kQuantidadeLinha : kQuantidadeBarra));
    const bool arrecadacao = texto.front() == '8';
    if (entrada == E::Boleto && arrecadacao)
        throw Recusa(
            "Atenção! Este código começa com 8: é de uma conta de consumo ou tributo, não de um "
            "boleto bancário!\nInforme-o na página \"Contas e Tributos com Código de Barras\".");
    if (entrada == E::ContaTributo && !arrecadacao)
        throw Recusa(
            "Atenção! Este código não começa com 8: é de um boleto bancário, não de uma conta de "
            "consumo ou tributo!\nInforme-o na página do boleto do banco.");
    if (entrada == E::Qualquer) {
        // This entry takes barcodes only and ignores linhaDigitavel. Lengths 47 and 48 get their
        // own message here, so the calls below pass an empty hint; other wrong lengths are refused
        // by ConfereTamanhoBarra.
        if (texto.size() == 47 || texto.size() == 48)
            throw Recusa(std::string(kQuantidadeBarra) +
                         "\nO código de barras tem 44 dígitos; "
                         "o informado tem " +
                         Digitos(texto.size()) +
                         ", o de uma linha digitável: informe-a na página do banco, com a entrada "
                         "\"Linha Digitável\".");
        return arrecadacao ? ConfereBarraArrecadacao(texto, "") : ConfereBarraBoleto(texto, "");
    }
    constexpr const char* kLinhaNaOutraEntrada =
        " Para a linha digitável, escolha a entrada \"Linha Digitável\".";
    // Both forms end in the same 44-digit barcode: the line routine rebuilds it from the blocks,
    // the barcode routine returns its input.
    if (arrecadacao)
        return linhaDigitavel ? ConfereLinhaArrecadacao(texto)
                              : ConfereBarraArrecadacao(texto, kLinhaNaOutraEntrada);
    return linhaDigitavel ? ConfereLinhaBoleto(texto)
                          : ConfereBarraBoleto(texto, kLinhaNaOutraEntrada);
}

TCodBarFEBRABAN DecompoeCodBarFEBRABAN(std::string_view codigo, velta::rtl::TDateTime emissao) {
    TCodBarFEBRABAN r;
    // Throws unless the code is a valid utility or tax barcode. The returned text is not needed,
    // since for a barcode it equals the input.
    ConfereCodigoPagamento(codigo, EntradaCodigoPagamento::ContaTributo, false);
    r.codigoBarra = std::string(codigo);
    std::string* blocos[] = {&r.linhaDigitavelBloco1, &r.linhaDigitavelBloco2,
                             &r.linhaDigitavelBloco3, &r.linhaDigitavelBloco4};
    // The blocks start at positions 1, 12, 23 and 34 and hold eleven digits each for now.
    for (int b = 0; b < 4; ++b)
        *blocos[b] = std::string(Pedaco(codigo, 1 + 11 * b, 11));
    const std::string_view valor = Pedaco(codigo, 5, 11);
    // The eleven digits are an amount in cents: 00000012345 becomes 123.45. They fit easily in a
    // long long.
    if (!valor.empty() && SoDigitos(valor))
        r.Valor = velta::rtl::Currency::FromCents(std::stoll(std::string(valor)));
    r.DataVencimento = VencimentoArrecadacao(codigo, emissao);
    const int modulo = ModuloArrecadacao(codigo);
    // Each digit is computed over the eleven already in its block and then appended, giving the
    // twelve that BlocoArrecadacaoConfere expects.
    for (std::string* bloco : blocos)
        *bloco += static_cast<char>('0' + DigitoVerificadorModulo(*bloco, modulo));
    return r;
}

bool BlocoArrecadacaoConfere(std::string_view bloco, int modulo) {
    // The length test guards the access to index 11; a block of another size is false, not an
    // error.
    return bloco.size() == 12 &&
           bloco[11] ==
               static_cast<char>('0' + DigitoVerificadorModulo(bloco.substr(0, 11), modulo));
}
